#!/usr/bin/env bash
# bitlens decides on the window before it opens any file, and starts the window program with the
# layout's file unread: the window program alone reads it. The layout and SVD files here are
# named pipes without a writer, so an open of one for reading would block the run until its time
# limit. The window program is a stand-in beside a copy of bitlens (where bitlens looks first),
# which notes its arguments; without one, a refused value is refused as it stands. With the real
# window program, the refusals bitlens no longer makes come from it, with bitlens's messages and
# status.
# Usage: tests/window_start_test.sh PROGRAM DATA_DIR [WINDOW_PROGRAM]
set -uo pipefail
program=${1:?usage: window_start_test.sh PROGRAM DATA_DIR [WINDOW_PROGRAM]}
data=${2:?usage: window_start_test.sh PROGRAM DATA_DIR [WINDOW_PROGRAM]}
window_program=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

cp "$program" "$work/bitlens"
cat >"$work/bitlens-window" <<'STAND_IN'
#!/bin/sh
printf '%s\n' "$@" >"$(dirname "$0")/started"
STAND_IN
chmod +x "$work/bitlens-window"
mkfifo "$work/gpio.layout" "$work/chip.svd"

# Each row: the arguments, then the key and text the form must hand the window program.
rows=(
  "--layout $work/gpio.layout|layout $work/gpio.layout"
  "--layout $work/gpio.layout --field 3:0 0x1F|layout $work/gpio.layout"
  "--svd $work/chip.svd --register gpioa.moder|svd $work/chip.svd"
  "--svd $work/chip.svd --register gpioa.moder -mode signed -- -1|svd $work/chip.svd"
  # A value refused: the window program says so, unless the layout's refusal comes first.
  "--layout $work/gpio.layout zz|refused bitlens: cannot read \"zz\": not a number"
  "--svd $work/chip.svd --register a.b 1 2|refused bitlens: the window shows one value; to see several, use --print"
)
for row in "${rows[@]}"; do
  arguments=${row%%|*}
  expected=${row#*|}
  rm -f "$work/started"
  # shellcheck disable=SC2086 # each row is split into its arguments
  env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$work/bitlens" $arguments >/dev/null 2>"$work/err"
  status=$?
  if ((status == 124)); then
    fail "'$arguments': bitlens opened the layout's file (it blocked on the pipe)"
  elif ((status != 0)) || [[ ! -f $work/started ]]; then
    fail "'$arguments': the window program was not started (status $status): $(cat "$work/err")"
  elif ! paste -sd ' ' "$work/started" | grep -qF -- "$expected"; then
    fail "'$arguments': the window program was not handed '$expected': $(paste -sd ' ' "$work/started")"
  fi
done

# Without a window program to read the layout, a refused value is refused as it stands.
mkdir "$work/alone"
cp "$program" "$work/alone/bitlens"
env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$work/alone/bitlens" --layout "$work/gpio.layout" zz \
  >/dev/null 2>"$work/err"
status=$?
if ((status != 2)) || ! grep -q '^bitlens: cannot read "zz": not a number$' "$work/err"; then
  fail "a refused value without the window program: status $status: $(cat "$work/err")"
fi

# The pipe does block a reader: printing reads the layout in bitlens.
env -u DISPLAY -u WAYLAND_DISPLAY timeout 2 "$work/bitlens" --layout "$work/gpio.layout" --print 1 \
  >/dev/null 2>&1
status=$?
((status == 124)) || fail "--print with the layout on a pipe ended with status $status, not blocked"

if [[ -n $window_program ]]; then
  # The refusals as the user sees them, now said by the real window program: the layout's first.
  # Runs bitlens, which must refuse with status 2 and standard error matching the glob `pattern`.
  expect_refusal() {
    local pattern=$1
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 20 "$program" "$@" \
      >/dev/null 2>"$work/err"
    local status=$?
    local errors
    errors=$(cat "$work/err")
    # shellcheck disable=SC2053 # the pattern is a glob
    if ((status != 2)) || [[ $errors != $pattern ]]; then
      fail "'$*': status $status, stderr: $errors"
    fi
  }
  expect_refusal "bitlens: $work/no-such.layout: cannot open: No such file or directory" \
    --layout "$work/no-such.layout" zz
  expect_refusal $'bitlens: cannot read "zz": not a number\nTry \'bitlens --help\' for more.' \
    --layout "$data/gpio.layout" zz
  expect_refusal 'bitlens: *basic.svd*no register is named "no.such"*' \
    --svd "$data/svd/basic.svd" --register no.such 1
fi

((failures == 0)) || exit 1
echo "window start: no file opened by bitlens, the layout's refusals from the window program"
