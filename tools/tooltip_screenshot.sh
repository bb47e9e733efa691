#!/usr/bin/env bash
# Pictures the window with the float field's tool tip showing, for the user guide: under a private
# X server 0.1 is typed into the float field, the mouse rests on it, and the window and the tip
# are saved together as a PNG.
# Usage: tools/tooltip_screenshot.sh [PROGRAM [OUTPUT]]
#   PROGRAM  the built program (default: build/release/app/bitlens)
#   OUTPUT   the picture to write (default: docs/tooltip.png)
# Needs xvfb-run (xvfb, xauth), xdotool and ImageMagick's import.
set -euo pipefail
source "$(dirname "$0")/xvfb_session.sh"
cd "$(dirname "$0")/.."
program=${1:-build/release/app/bitlens}
output=${2:-docs/tooltip.png}

xvfb_session 1024x768 -wr -- "$program" "$output"
xvfb_start "$program"

# The float field's middle, in the window's coordinates.
field_x=400
field_y=252
xdotool mousemove --window "$xvfb_window" "$field_x" "$field_y" click 1
xdotool key ctrl+a
xdotool type --delay 50 '0.1'
xdotool key Return
# A small move starts the tool tip's wait anew; the tip comes after 0.7 seconds of rest.
xdotool mousemove --window "$xvfb_window" $((field_x + 2)) $((field_y + 2))
xdotool sleep 1.5

# The tip is a window of its own, of the program's class.
shown=$(xdotool search --onlyvisible --classname "$(basename "$program")")
if [[ $(wc -w <<<"$shown") -lt 2 ]]; then
  echo "no tool tip appeared" >&2
  exit 1
fi
xvfb_picture "$output" $shown
