#!/usr/bin/env bash
# Pictures the window with a register decoded, for the user guide: under a private X server the
# program opens a value with the layout tests/data/gpio.layout, and the window and its Register
# Fields panel are saved together as a PNG.
# Usage: tools/register_screenshot.sh [PROGRAM [OUTPUT]]
#   PROGRAM  the built program (default: build/release/app/bitlens)
#   OUTPUT   the picture to write (default: docs/register-fields.png)
# Needs xvfb-run (xvfb, xauth), xdotool and ImageMagick's import.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/release/app/bitlens}
output=${2:-docs/register-fields.png}

if [[ ${INSIDE_XVFB:-} != 1 ]]; then
  # A screen wide enough for the panel to stand beside the window.
  INSIDE_XVFB=1 exec xvfb-run --auto-servernum --server-args="-screen 0 1600x900x24 -dpi 96 -wr" \
    "$0" "$program" "$output"
fi

export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$program" --layout tests/data/gpio.layout 0x8000001B &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
xdotool search --sync --pid "$pid" --onlyvisible --name 'Dorrins Tessarin' >/dev/null
xdotool sleep 1

# The window and the panel are windows of their own: picture what holds them both.
left=1600 top=900 right=0 bottom=0
for each in $(xdotool search --onlyvisible --pid "$pid"); do
  eval "$(xdotool getwindowgeometry --shell "$each")"  # sets X, Y, WIDTH and HEIGHT
  ((WIDTH > 1 && HEIGHT > 1)) || continue
  left=$((X < left ? X : left))
  top=$((Y < top ? Y : top))
  right=$((X + WIDTH > right ? X + WIDTH : right))
  bottom=$((Y + HEIGHT > bottom ? Y + HEIGHT : bottom))
done
import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$output"
echo "wrote $output"
