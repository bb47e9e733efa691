#!/usr/bin/env bash
# Renders the window at its initial size under a private X server and saves it as a PNG.
# Usage: tools/screenshot.sh [PROGRAM [OUTPUT]]
#   PROGRAM  the built program (default: build/release/app/bitlens)
#   OUTPUT   the picture to write (default: docs/screenshot.png)
# Needs xvfb-run (xvfb, xauth), xdotool and ImageMagick's import.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/release/app/bitlens}
output=${2:-docs/screenshot.png}

if [[ ${INSIDE_XVFB:-} != 1 ]]; then
  # 96 dots per inch, the resolution the form's sizes assume; no window manager, so the picture
  # is the window's inside without a frame.
  INSIDE_XVFB=1 exec xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24 -dpi 96" \
    "$0" "$program" "$output"
fi

# The program goes to this X server whatever platform the caller's environment names (offscreen,
# wayland): the pictures are taken from it.
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
window=$(xdotool search --sync --pid "$pid" --onlyvisible --name 'Dorrins Tessarin')
# The first paint follows the map at once; wait until the program has handled every event.
xdotool sleep 0.5
import -window "$window" "$output"
echo "wrote $output"
