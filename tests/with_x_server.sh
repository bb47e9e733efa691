#!/usr/bin/env bash
# Runs a command on the xcb platform under a private X server: a 1280x800 screen at 96 dots per
# inch, with openbox managing its windows when asked. Exits 77 (skipped) when the server or the
# window manager cannot be started; otherwise with the command's status.
# Usage: tests/with_x_server.sh [--openbox] COMMAND [ARGUMENT...]
set -uo pipefail

window_manager=
if [[ ${1:-} == --openbox ]]; then
  window_manager=openbox
  shift
fi
(($#)) || {
  echo "usage: with_x_server.sh [--openbox] COMMAND [ARGUMENT...]" >&2
  exit 2
}

skip() {
  echo "skipped: $*" >&2
  exit 77
}
for tool in Xvfb ${window_manager:+openbox xprop}; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done

work=$(mktemp -d)
server=
manager=
cleanup() {
  if [[ -n $manager ]]; then kill "$manager" 2>/dev/null && wait "$manager" 2>/dev/null; fi
  if [[ -n $server ]]; then kill "$server" 2>/dev/null && wait "$server" 2>/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT

# The server picks a free display itself and writes its number once it takes connections.
Xvfb -displayfd 3 -screen 0 1280x800x24 -dpi 96 -nolisten tcp 3>"$work/display" \
  >"$work/server.log" 2>&1 &
server=$!
for _ in {1..100}; do
  [[ -s $work/display ]] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.1
done
[[ -s $work/display ]] || skip "Xvfb did not start: $(tail -n 3 "$work/server.log")"
export DISPLAY=:$(<"$work/display")

if [[ -n $window_manager ]]; then
  # Windows mapped before the manager runs would go unframed: wait until it names itself on the
  # root window.
  openbox --sm-disable >"$work/manager.log" 2>&1 &
  manager=$!
  for _ in {1..100}; do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 "$manager" 2>/dev/null || break
    sleep 0.1
  done
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
    skip "openbox did not start: $(tail -n 3 "$work/manager.log")"
fi

# Whatever the caller's session: the xcb platform with the generic theme, whose key scheme is
# X11's rather than a desktop's, and a private runtime directory, without which Qt warns.
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION
unset GNOME_DESKTOP_SESSION_ID QT_QPA_PLATFORMTHEME
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# No session bus either: the caller's belongs to another display, and without an address libdbus
# looks for one through this display, and leaks as it gives up.
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus
"$@"
status=$?
exit "$status"
