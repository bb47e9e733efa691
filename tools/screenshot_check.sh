#!/usr/bin/env bash
# Checks the window on a high-density screen. Under a private X server the program runs at
# QT_SCALE_FACTOR=1 and =2; a value is typed in, both windows are pictured, and
# tools/screenshot_compare.py checks that at 2x every control has twice its place and size and
# shows the same contents, nothing cut. The 2x picture is kept.
# Usage: tools/screenshot_check.sh [PROGRAM [OUTPUT]]
#   PROGRAM  the built program (default: build/release/app/bitlens)
#   OUTPUT   the 2x picture to write (default: docs/screenshot-2x.png)
# Needs xvfb-run (xvfb, xauth), xdotool, xwininfo (x11-utils), ImageMagick and python3; exits 77
# (skipped) when one is missing.
set -euo pipefail
tools=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "${1:-$tools/../build/release/app/bitlens}")
output=$(realpath -m "${2:-$tools/../docs/screenshot-2x.png}")

for tool in xvfb-run xauth xdotool xwininfo import convert python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed" >&2
    exit 77
  fi
done

if [[ ${INSIDE_XVFB:-} != 1 ]]; then
  # 96 dots per inch, the resolution the form's sizes assume; a screen large enough for the 2x
  # window at its opening place, since parts off the screen would picture as garbage. No window
  # manager, so a picture is the window's inside without a frame.
  INSIDE_XVFB=1 exec xvfb-run --auto-servernum --server-args="-screen 0 2560x1600x24 -dpi 96" \
    "$0" "$program" "$output"
fi

# The program goes to this X server whatever platform the caller's environment names (offscreen,
# wayland): the pictures are taken from it.
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
work=$(mktemp -d)
# Qt wants a private runtime directory and warns on every start without one.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
pid=
cleanup() {
  if [[ -n $pid ]]; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# start SCALE [ENV...] [-- ARGUMENT...]: runs the program with the ARGUMENTs and sets $window to
# its top-level window.
start() {
  local scale=$1 environment=() found
  shift
  while (($#)) && [[ $1 != -- ]]; do
    environment+=("$1")
    shift
  done
  (($#)) && shift
  env QT_SCALE_FACTOR="$scale" "${environment[@]}" "$program" "$@" &
  pid=$!
  if ! found=$(timeout 20 xdotool search --sync --pid "$pid" --onlyvisible \
    --name 'Dorrins Tessarin'); then
    echo "FAIL: no window appeared at scale $scale" >&2
    exit 1
  fi
  # With native controls every control matches too; the top-level is the root's child. The
  # server may still hold the window of the program run before, so it is told by its process.
  window=
  for each in $(xwininfo -root -children | awk '/"Dorrins Tessarin/ { print $1 }'); do
    if grep -qx "$((each))" <<<"$found"; then
      window=$each
      break
    fi
  done
  if [[ -z $window ]]; then
    echo "FAIL: no top-level window at scale $scale" >&2
    exit 1
  fi
}

# The server time of the last key or mouse press the program has handled, which Qt writes on its
# window as _NET_WM_USER_TIME ("found." before the first).
user_time() {
  xprop -id "$window" _NET_WM_USER_TIME | awk '{ print $NF }'
}

# wait_handled TIME: waits until the program has handled a press after the one at TIME, and with
# it every event sent before that press.
wait_handled() {
  while [[ $(user_time) == "$1" ]]; do xdotool sleep 0.05; done
}

stop() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=
}

# picture FILE: waits until two pictures in a row agree, so every repaint is in, and keeps it.
picture() {
  import -window "$window" "$work/previous.png"
  for _ in {1..20}; do
    xdotool sleep 0.2
    import -window "$window" "$1"
    if [[ $(compare -metric AE "$work/previous.png" "$1" null: 2>&1) == 0 ]]; then return; fi
    mv "$1" "$work/previous.png"
  done
  echo "FAIL: the window at $1 never stopped changing" >&2
  exit 1
}

# click SCALE X Y: clicks the point X, Y of the 1x window, wherever the scale puts it.
click() {
  xdotool mousemove --window "$window" $(($2 * $1)) $(($3 * $1)) click 1
}

for scale in 1 2; do
  # A value that fills every field, the character field with letters outside ASCII, given on the
  # command line. A click takes the focus to the Hex option, where no caret blinks between
  # pictures; then the pointer leaves the window, so that no tool tip opens over it, and a press
  # of Shift, which changes nothing, tells when the program has seen it go. Each step waits for
  # the program to have handled it: on a busy machine it may lag behind by seconds.
  start "$scale" -- 0x42f6e979
  xdotool windowfocus --sync "$window"
  handled=$(user_time)
  click "$scale" 60 17
  wait_handled "$handled"
  handled=$(user_time)
  xdotool mousemove 0 0 key shift
  wait_handled "$handled"
  picture "$work/shot-$scale.png"
  stop

  start "$scale" QT_USE_NATIVE_WINDOWS=1
  xwininfo -tree -stats -id "$window" >"$work/tree-$scale.txt"
  stop
done

python3 "$tools/screenshot_compare.py" "$work/shot-1.png" "$work/shot-2.png" \
  "$work/tree-1.txt" "$work/tree-2.txt"
mkdir -p "$(dirname "$output")"
cp "$work/shot-2.png" "$output"
echo "wrote $output"
