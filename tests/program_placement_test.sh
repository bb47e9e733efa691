#!/usr/bin/env bash
# The program as a user starts it under a window manager, at scale 1 and 2, with and without a
# register layout: once the window and the Register Fields panel have painted and the manager has
# done what they asked of it, each frame lies within the screen's available area, the panel covers
# no more of the window than the least it could (nothing where the area has room beside, above or
# below), and the window has the focus.
# Usage: tests/with_x_server.sh --openbox tests/program_placement_test.sh PROGRAM LAYOUT
# Exits 77 (skipped) when a tool it needs is missing.
set -uo pipefail
program=$1
layout=$2

for tool in xdotool xwininfo xprop xmessage import identify; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed" >&2
    exit 77
  fi
done

pid=
sync=
cleanup() {
  for each in $pid $sync; do kill "$each" 2>/dev/null && wait "$each" 2>/dev/null; done
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Waits until `$@` succeeds, polling; gives up after 600 tries (a minute or more) with status 1.
wait_until() {
  local tries=600
  until "$@"; do
    ((--tries)) || return 1
    sleep 0.1
  done
}

# The program's shown windows, the main one first (its title names the program).
shown_windows() {
  local all each
  all=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null)
  for each in $all; do
    [[ $(xdotool getwindowname "$each") == 'Dorrins Tessarin'* ]] && echo "$each"
  done
  for each in $all; do
    [[ $(xdotool getwindowname "$each") != 'Dorrins Tessarin'* ]] && echo "$each"
  done
}

has_windows() { (($(shown_windows | wc -l) == $1)); }

# Whether the window has painted: a window not yet painted shows one or two colours (what lay
# beneath it), a painted one its text in many.
painted() { (($(import -window "$1" png:- 2>/dev/null | identify -format '%k' -) > 16)); }

# A round trip through the window manager: it frames a new window only once it has handled every
# request that reached it before, among them the program's moves. The window is mapped iconic, so
# that it takes no focus.
manager_caught_up() {
  local name=bitlens-sync-$RANDOM
  xmessage -iconic -name "$name" "$name" 2>/dev/null &
  sync=$!
  wait_until eval "xprop -name $name WM_STATE 2>/dev/null | grep -q Iconic"
  local status=$?
  kill "$sync" 2>/dev/null && wait "$sync" 2>/dev/null
  sync=
  return "$status"
}

# frame WINDOW: prints the window's frame as "LEFT TOP RIGHT BOTTOM", right and bottom exclusive,
# in the screen's pixels: where the window's inside is, grown by the frame the manager tells.
frame() {
  local x y width height extents
  x=$(xwininfo -id "$1" | awk '/Absolute upper-left X/ { print $NF }')
  y=$(xwininfo -id "$1" | awk '/Absolute upper-left Y/ { print $NF }')
  width=$(xwininfo -id "$1" | awk '/Width:/ { print $NF }')
  height=$(xwininfo -id "$1" | awk '/Height:/ { print $NF }')
  # left, right, top, bottom
  read -r -a extents <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
  echo "$((x - extents[0])) $((y - extents[2])) $((x + width + extents[1])) \
$((y + height + extents[3]))"
}

# overlap L1 T1 R1 B1 L2 T2 R2 B2: the area two rectangles share.
overlap() {
  local across=$((($3 < $7 ? $3 : $7) - ($1 > $5 ? $1 : $5)))
  local down=$((($4 < $8 ? $4 : $8) - ($2 > $6 ? $2 : $6)))
  echo $((across > 0 && down > 0 ? across * down : 0))
}

# The area without the manager's panels: left, top, width, height.
read -r -a area <<<"$(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g')"
area_right=$((area[0] + area[2]))
area_bottom=$((area[1] + area[3]))

# within_area WHAT FRAME: the frame lies within the available area.
within_area() {
  local -a f
  read -r -a f <<<"$2"
  ((f[0] >= area[0] && f[1] >= area[1] && f[2] <= area_right && f[3] <= area_bottom)) ||
    fail "$1: the frame ${f[*]} reaches beyond the area ${area[*]}"
}

# covers_least WHAT PANEL WINDOW: the panel's frame covers no more of the window's than it would
# in the least covering corner of the area. Where the area has room beside, above or below, some
# corner covers nothing.
covers_least() {
  local -a p w
  read -r -a p <<<"$2"
  read -r -a w <<<"$3"
  local width=$((p[2] - p[0])) height=$((p[3] - p[1])) least='' x y covered
  for x in "${area[0]}" $((area_right - width)); do
    for y in "${area[1]}" $((area_bottom - height)); do
      covered=$(overlap "$x" "$y" $((x + width)) $((y + height)) "${w[@]}")
      if [[ -z $least ]] || ((covered < least)); then least=$covered; fi
    done
  done
  covered=$(overlap "${p[@]}" "${w[@]}")
  ((covered <= least)) ||
    fail "$1: the panel ${p[*]} covers $covered pixels of the window ${w[*]}, where $least would do"
}

for scale in 1 2; do
  for arguments in "" "--layout $layout 0x8000001B"; do
    what="scale $scale${arguments:+ with $arguments}"
    windows=$([[ -n $arguments ]] && echo 2 || echo 1)
    # shellcheck disable=SC2086  # the arguments are words
    QT_SCALE_FACTOR=$scale "$program" $arguments &
    pid=$!
    if ! wait_until has_windows "$windows"; then
      fail "$what: $windows window(s) never showed"
    else
      mapfile -t shown < <(shown_windows)
      for each in "${shown[@]}"; do
        wait_until painted "$each" || fail "$what: window $each never painted"
      done
      manager_caught_up || fail "$what: the window manager never framed a window"
      main=${shown[0]}
      main_frame=$(frame "$main")
      within_area "$what, the window" "$main_frame"
      if ((windows == 2)); then
        panel_frame=$(frame "${shown[1]}")
        within_area "$what, the panel" "$panel_frame"
        covers_least "$what" "$panel_frame" "$main_frame"
      fi
      active=$(xdotool getactivewindow 2>/dev/null)
      ((active == main)) || fail "$what: the focus is in window $active, not in the window $main"
      echo "$what: window ${main_frame}${panel_frame:+, panel $panel_frame}, area ${area[*]:0:4}"
    fi
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    pid=
    panel_frame=
  done
done
((failures == 0))
