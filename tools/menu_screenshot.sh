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
source "$(dirname "$0")/xvfb_session.sh"
cd "$(dirname "$0")/.."
submenu=${1:?usage: tools/menu_screenshot.sh copy-as|byte-order [PROGRAM [OUTPUT]]}
program=${2:-build/release/app/bitlens}
output=${3:-docs/$submenu-menu.png}
case $submenu in
  copy-as) value=0x3DCCCCCD downs=2 ;;     # Paste Value, Copy As
  byte-order) value=0x00003F80 downs=4 ;;  # Paste Value, Copy As, Copy All Readings, Byte Order
  *) echo "no such submenu: $submenu" >&2; exit 2 ;;
esac

xvfb_session 1280x800 -wr -- "$submenu" "$program" "$output"
xvfb_start "$program" "$value"

# Bit 8's number, above its box in the bit row, in the window's coordinates.
xdotool mousemove --window "$xvfb_window" 250 50 click 3
xdotool sleep 0.5
for ((n = 0; n < downs; ++n)); do xdotool key Down; done
xdotool key Right
xdotool sleep 0.7

# The menus are windows of their own.
xvfb_picture "$output" $(xdotool search --onlyvisible --pid "$xvfb_pid")
