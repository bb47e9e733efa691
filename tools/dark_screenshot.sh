#!/usr/bin/env bash
# Pictures the window under a dark desktop theme, for the user guide: under a private X server the
# program opens with a value, its palette read by Qt from a KDE dark colour scheme (Qt reads
# kdeglobals itself, no KDE needed), and the window is saved as a PNG.
# Usage: tools/dark_screenshot.sh [PROGRAM [OUTPUT]]
#   PROGRAM  the built program (default: build/release/app/bitlens)
#   OUTPUT   the picture to write (default: docs/dark-theme.png)
# Needs xvfb-run (xvfb, xauth), xdotool and ImageMagick's import.
set -euo pipefail
source "$(dirname "$0")/xvfb_session.sh"
cd "$(dirname "$0")/.."
program=${1:-build/release/app/bitlens}
output=${2:-docs/dark-theme.png}

xvfb_session 1024x768 -- "$program" "$output"

# Light text on dark grounds, as a dark theme hands them to Qt; the window's own fields keep theirs.
export XDG_CONFIG_HOME=$xvfb_work/config
mkdir "$XDG_CONFIG_HOME"
cat >"$XDG_CONFIG_HOME/kdeglobals" <<'SCHEME'
[Colors:Window]
BackgroundNormal=36,36,36
ForegroundNormal=238,238,238

[Colors:View]
BackgroundNormal=30,30,30
BackgroundAlternate=40,40,40
ForegroundNormal=255,255,255

[Colors:Button]
BackgroundNormal=48,48,48
ForegroundNormal=238,238,238

[Colors:Selection]
BackgroundNormal=53,132,228
ForegroundNormal=255,255,255

[Colors:Tooltip]
BackgroundNormal=48,48,48
ForegroundNormal=238,238,238
SCHEME
export QT_QPA_PLATFORMTHEME=kde KDE_SESSION_VERSION=5
# Without a session bus the theme only says it will not follow later changes.
export QT_LOGGING_RULES=qt.qpa.theme.dbus=false

xvfb_start "$program" 0x3DCCCCCD
xvfb_picture "$output" "$xvfb_window"
