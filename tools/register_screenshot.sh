#!/usr/bin/env bash
# Pictures the window with a register decoded, for the user guide: under a private X server the
# program opens a value with the layout tests/data/gpio.layout, and the window and its Register
# Fields panel are saved together as a PNG.
# Usage: tools/register_screenshot.sh [PROGRAM [OUTPUT]]
#   PROGRAM  the built program (default: build/release/app/bitlens)
#   OUTPUT   the picture to write (default: docs/register-fields.png)
# Needs xvfb-run (xvfb, xauth), xdotool and ImageMagick's import.
set -euo pipefail
source "$(dirname "$0")/xvfb_session.sh"
cd "$(dirname "$0")/.."
program=${1:-build/release/app/bitlens}
output=${2:-docs/register-fields.png}

# A screen wide enough for the panel to stand beside the window.
xvfb_session 1600x900 -wr -- "$program" "$output"
xvfb_start "$program" --layout tests/data/gpio.layout 0x8000001B
# The panel opens once the window has its place.
xdotool sleep 0.5

# The window and the panel are windows of their own.
xvfb_picture "$output" $(xdotool search --onlyvisible --pid "$xvfb_pid")
