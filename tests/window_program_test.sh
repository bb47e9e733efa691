#!/usr/bin/env bash
# The window program, bitlens-window: started by itself it refuses in one line, without a window;
# and it links no option parser, nor <iostream>'s start-up, which would build the C++ locale and
# cost resident memory at every start (bench/startup_compare.sh measures it).
# Usage: tests/window_program_test.sh WINDOW_PROGRAM
set -uo pipefail
program=${1:?usage: window_program_test.sh WINDOW_PROGRAM}
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

for arguments in "" "0x3F800000" "--help"; do
  # shellcheck disable=SC2086 # each row is split into its arguments
  errors=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen timeout 20 \
    "$program" $arguments 2>&1 >/dev/null)
  status=$?
  ((status == 2)) || fail "'$arguments': exit status $status, expected 2"
  [[ $errors == "bitlens-window: this program is started by bitlens; run bitlens instead" ]] ||
    fail "'$arguments': expected the one-line refusal, got: $errors"
done

if ! command -v nm >/dev/null; then
  echo "nm is missing; the symbols are not checked"
  exit 0
fi
symbols=$(nm -C "$program" 2>/dev/null)
if [[ -z $symbols ]]; then
  echo "the program has no symbol table; the symbols are not checked"
  exit 0
fi
grep -q 'CLI::' <<<"$symbols" && fail "the window program links the option parser (CLI::)"
grep -q 'std::ios_base::Init::Init' <<<"$symbols" &&
  fail "the window program has <iostream>'s static initialiser"
echo "ok: the window program's refusal and symbols"
