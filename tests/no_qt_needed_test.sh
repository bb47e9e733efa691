#!/usr/bin/env bash
# bitlens names no Qt library among the shared libraries it needs (its ELF NEEDED entries), so a
# call that wants no window never loads Qt. The window program, which does need Qt, shows that
# the entries are read and the names match.
# Usage: tests/no_qt_needed_test.sh PROGRAM [WINDOW_PROGRAM]
set -uo pipefail
program=${1:?usage: no_qt_needed_test.sh PROGRAM [WINDOW_PROGRAM]}
window_program=${2:-}
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

needed() {
  readelf --dynamic --wide "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p'
}

command -v readelf >/dev/null || fail "readelf is missing (binutils; tools/install-deps.sh installs it)"
libraries=$(needed "$program") || fail "readelf cannot read $program"
[[ -n $libraries ]] || fail "$program lists no shared libraries at all: $(readelf -d "$program")"
qt=$(grep -i 'qt' <<<"$libraries") && fail "bitlens needs Qt: $qt"
if [[ -n $window_program ]]; then
  needed "$window_program" | grep -q '^libQt6Widgets\.so' ||
    fail "the window program's NEEDED entries do not name libQt6Widgets: $(needed "$window_program")"
fi
echo "bitlens needs: $(paste -sd ' ' <<<"$libraries")"
