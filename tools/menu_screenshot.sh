#!/usr/bin/env bash
# Pictures the window with one of its menus open, for the user guide: under a private X server the
# program opens with a value, a right click on a bit's number opens the window's menu, and the
# keys open the submenu named. The window and its menus are saved together as a PNG.
# Usage: tools/menu_screenshot.sh SUBMENU [PROGRAM [OUTPUT]]
#   SUBMENU  copy-as or byte-order
#   PROGRAM  the built program (default: build/release/app/bitlens)
#   OUTPUT   the picture to write (default: docs/SUBMENU-menu.png)
# Needs xvfb-run (xvfb, xauth), xdotool and ImageMagick's import.
set -euo pipefail
cd "$(dirname "$0")/.."
submenu=${1:?usage: tools/menu_screenshot.sh copy-as|byte-order [PROGRAM [OUTPUT]]}
program=${2:-build/release/app/bitlens}
output=${3:-docs/$submenu-menu.png}
case $submenu in
  copy-as) value=0x3DCCCCCD downs=2 ;;     # Paste Value, Copy As
  byte-order) value=0x00003F80 downs=4 ;;  # Paste Value, Copy As, Copy All Readings, Byte Order
  *) echo "no such submenu: $submenu" >&2; exit 2 ;;
esac

if [[ ${INSIDE_XVFB:-} != 1 ]]; then
  # 96 dots per inch, the resolution the form's sizes assume; no window manager, so the picture
  # is the window's inside without a frame.
  INSIDE_XVFB=1 exec xvfb-run --auto-servernum --server-args="-screen 0 1280x800x24 -dpi 96 -wr" \
    "$0" "$submenu" "$program" "$output"
fi

export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$program" "$value" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
window=$(xdotool search --sync --pid "$pid" --onlyvisible --name 'Dorrins Tessarin')
xdotool sleep 0.5

# Bit 8's number, above its box in the bit row, in the window's coordinates.
xdotool mousemove --window "$window" 250 50 click 3
xdotool sleep 0.5
for ((n = 0; n < downs; ++n)); do xdotool key Down; done
xdotool key Right
xdotool sleep 0.7

# The menus are windows of their own: picture the screen and keep what holds them all.
shown=$(xdotool search --onlyvisible --pid "$pid")
left=1280 top=800 right=0 bottom=0
for each in $shown; do
  eval "$(xdotool getwindowgeometry --shell "$each")"  # sets X, Y, WIDTH and HEIGHT
  ((WIDTH > 1 && HEIGHT > 1)) || continue
  left=$((X < left ? X : left))
  top=$((Y < top ? Y : top))
  right=$((X + WIDTH > right ? X + WIDTH : right))
  bottom=$((Y + HEIGHT > bottom ? Y + HEIGHT : bottom))
done
import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$output"
echo "wrote $output"
