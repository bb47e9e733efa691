#!/usr/bin/env bash
# Pictures the Register Fields panel with a field's list of value names open: under a private X
# server the program opens a value with the layout tests/data/gpio.layout, a double click edits
# PULL's value name and Down opens its list. The window, the panel
# and the list are saved together as a PNG.
# Usage: tools/panel_list_screenshot.sh [SCALE [PROGRAM [OUTPUT]]]
#   SCALE    QT_SCALE_FACTOR, 1 or 2 (default: 1)
#   PROGRAM  the built program (default: build/release/app/bitlens)
#   OUTPUT   the picture to write (default: panel-list-scaleSCALE.png)
# Needs xvfb-run (xvfb, xauth), xdotool and ImageMagick's import.
set -euo pipefail
source "$(dirname "$0")/xvfb_session.sh"
cd "$(dirname "$0")/.."
scale=${1:-1}
program=${2:-build/release/app/bitlens}
output=${3:-panel-list-scale$scale.png}

# Room for the window and the panel beside it at either scale.
xvfb_session 2560x1600 -wr -- "$scale" "$program" "$output"
export QT_SCALE_FACTOR=$scale
xvfb_start "$program" --layout tests/data/gpio.layout 0x8000001B
panel=$(xdotool search --all --sync --onlyvisible --pid "$xvfb_pid" --name '^gpio\.layout$' | head -1)
# PULL's value name, in the panel's coordinates at scale 1: a double click edits it, Down opens
# the list at the value's own name.
eval "$(xdotool getwindowgeometry --shell "$panel")"  # sets X, Y among others
xdotool mousemove $((X + 182 * scale)) $((Y + 66 * scale)) click --repeat 2 --delay 100 1
xdotool sleep 0.5
xdotool key Down
xdotool sleep 0.7

# The window, the panel and the list are windows of their own.
xvfb_picture "$output" $(xdotool search --onlyvisible --pid "$xvfb_pid")
