#!/usr/bin/env bash
# Pictures the window with the float field's tool tip showing, for the user guide: under a private
# X server 0.1 is typed into the float field, the mouse rests on it, and the window and the tip
# are saved together as a PNG.
# Usage: tools/tooltip_screenshot.sh [PROGRAM [OUTPUT]]
#   PROGRAM  the built program (default: build/release/app/bitlens)
#   OUTPUT   the picture to write (default: docs/tooltip.png)
# Needs xvfb-run (xvfb, xauth), xdotool and ImageMagick's import.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/release/app/bitlens}
output=${2:-docs/tooltip.png}

if [[ ${INSIDE_XVFB:-} != 1 ]]; then
  # 96 dots per inch, the resolution the form's sizes assume; no window manager, so the picture
  # is the window's inside without a frame. A white screen shows around the tip as the page does.
  INSIDE_XVFB=1 exec xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24 -dpi 96 -wr" \
    "$0" "$program" "$output"
fi

# The program goes to this X server whatever platform the caller's environment names.
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
work=$(mktemp -d)
# Qt wants a private runtime directory and warns on every start without one.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
window=$(xdotool search --sync --pid "$pid" --onlyvisible --name 'Dorrins Tessarin')
xdotool sleep 0.5

# The float field's middle, in the window's coordinates.
field_x=400
field_y=252
xdotool mousemove --window "$window" "$field_x" "$field_y" click 1
xdotool key ctrl+a
xdotool type --delay 50 '0.1'
xdotool key Return
# A small move starts the tool tip's wait anew; the tip comes after 0.7 seconds of rest.
xdotool mousemove --window "$window" $((field_x + 2)) $((field_y + 2))
xdotool sleep 1.5

# The tip is a window of its own, of the program's class: picture the screen and keep what holds
# the window and the tip.
shown=$(xdotool search --onlyvisible --classname "$(basename "$program")")
if [[ $(wc -w <<<"$shown") -lt 2 ]]; then
  echo "no tool tip appeared" >&2
  exit 1
fi
left=1024 top=768 right=0 bottom=0
for each in $shown; do
  eval "$(xdotool getwindowgeometry --shell "$each")"  # sets X, Y, WIDTH and HEIGHT
  left=$((X < left ? X : left))
  top=$((Y < top ? Y : top))
  right=$((X + WIDTH > right ? X + WIDTH : right))
  bottom=$((Y + HEIGHT > bottom ? Y + HEIGHT : bottom))
done
import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$output"
echo "wrote $output"
