#!/usr/bin/env bash
# Started without a display, the program ends with one line on stderr and a failure status, not
# with Qt's page of advice and an abort.
# Usage: tests/no_display_test.sh PROGRAM
set -uo pipefail
program=${1:?usage: no_display_test.sh PROGRAM}

errors=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" 2>&1 >/dev/null)
status=$?
lines=$(printf '%s\n' "$errors" | wc -l)

if ((status != 1)); then
  echo "FAIL: exit status $status, expected 1" >&2
  exit 1
fi
if ((lines != 1)) || [[ $errors != bitlens:* ]]; then
  echo "FAIL: expected one line starting 'bitlens:', got:" >&2
  printf '%s\n' "$errors" >&2
  exit 1
fi
echo "$errors"
