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

# start SCALE [ENV...]: runs the program and sets $window to its top-level window.
start() {
  local scale=$1
  shift
  env QT_SCALE_FACTOR="$scale" "$@" "$program" &
  pid=$!
  if ! timeout 20 xdotool search --sync --pid "$pid" --onlyvisible --name 'Dorrins Tessarin' \
    >/dev/null; then
    echo "FAIL: no window appeared at scale $scale" >&2
    exit 1
  fi
  # With native controls every control matches too; the top-level is the root's child.
  window=$(xwininfo -root -children | awk '/"Dorrins Tessarin/ { print $1; exit }')
  if [[ -z $window ]]; then
    echo "FAIL: no top-level window at scale $scale" >&2
    exit 1
  fi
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
  # A value that fills every field, the character field with letters outside ASCII: typed into
  # the 32-bit value field and committed; then the focus goes to the Hex option, where no caret
  # blinks between pictures.
  start "$scale"
  xdotool windowfocus --sync "$window"
  click "$scale" 246 251
  xdotool key ctrl+a
  xdotool type --delay 20 42f6e979
  xdotool key Return
  click "$scale" 60 17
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
