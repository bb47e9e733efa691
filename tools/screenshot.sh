#!/usr/bin/env bash
# Renders the window at its initial size under a private X server and saves it as a PNG.
# Usage: tools/screenshot.sh [PROGRAM [OUTPUT]]
#   PROGRAM  the built program (default: build/release/app/bitlens)
#   OUTPUT   the picture to write (default: docs/screenshot.png)
# Needs xvfb-run (xvfb, xauth), xdotool and ImageMagick's import.
set -euo pipefail
source "$(dirname "$0")/xvfb_session.sh"
cd "$(dirname "$0")/.."
program=${1:-build/release/app/bitlens}
output=${2:-docs/screenshot.png}

xvfb_session 1024x768 -- "$program" "$output"
xvfb_start "$program"
xvfb_picture "$output" "$xvfb_window"
