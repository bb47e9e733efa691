#!/usr/bin/env bash
# Runs the built program from the command line, for what only the real program shows (the
# option logic is tested in-process, in command_line_parser_test): --print and --json on a few
# values (valid JSON with the documented keys), a refused value and option (status 2, nothing
# printed, no window), the filter of standard input with a bad line (status 1, the other lines
# printed), a closed output pipe, output to a full device, a value opening the window offscreen
# (the window program, started by bitlens), --help, --help-all and --version. Nothing here needs
# a display.
# Usage: tests/command_line_test.sh PROGRAM
set -uo pipefail
program=${1:?usage: command_line_test.sh PROGRAM}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Runs the program without a display, so that nothing here can open a window: a run that tried
# would fail to connect. A window that opened anyway would never end, so every run has a limit.
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 20 "$program" "$@" \
    >"$work/out" 2>"$work/err"
  status=$?
}

expect_status() {
  local expected=$1
  shift
  ((status == expected)) || fail "$* gave status $status, not $expected; stderr: $(cat "$work/err")"
}

# --- --print: the text block ---
run --print 0x40490FDB -1
expect_status 0 "--print 0x40490FDB -1"
grep -q '^0x40490FDB$' "$work/out" || fail "--print does not start a block with 0x40490FDB"
grep -q '^0xFFFFFFFF$' "$work/out" || fail "--print -1 does not print 0xFFFFFFFF"
grep -q '^  float                 3.14159274101257$' "$work/out" ||
  fail "--print does not show the window's float text"
grep -q '^  float exact           3.1415927410125732421875$' "$work/out" ||
  fail "--print does not show the exact float"
[[ $(grep -c '^$' "$work/out") == 1 ]] || fail "two blocks are not split by one blank line"
[[ -s $work/err ]] && fail "--print wrote to stderr: $(cat "$work/err")"

# --- --json: one object a line, the documented keys, the right readings ---
run --print --json 0x3F800000 -2147483648 4294967295 0x0 0b1 1.5f -0.0 nan -inf \
  3.40282346638529E+38 1.40129846432482E-45 0x225C0A01
expect_status 0 "--print --json"
python3 - "$work/out" <<'PYTHON' || fail "the JSON lines are wrong"
import json
import sys

expected_hex = ["3F800000", "80000000", "FFFFFFFF", "00000000", "00000001", "3FC00000",
                "80000000", "7FC00000", "FF800000", "7F7FFFFF", "00000001", "225C0A01"]
lines = open(sys.argv[1], encoding="utf-8").read().splitlines()
assert len(lines) == len(expected_hex), lines
# The keys are the table's (readings_report_test) and documented (docs_test): here, every line
# has the same ones, in the same order.
keys = list(json.loads(lines[0]))
for line, hex_digits in zip(lines, expected_hex):
    reading = json.loads(line)
    assert list(reading) == keys, f"{hex_digits}: {list(reading)}"
    assert reading["hex"] == hex_digits, (reading["hex"], hex_digits)
    value = int(hex_digits, 16)
    assert reading["unsigned"] == value
    assert reading["signed"] == (value - (1 << 32) if value >> 31 else value)
    assert int(reading["octal"], 8) == value and int(reading["binary"], 2) == value
    assert reading["bytes"] == list(value.to_bytes(4, "little"))
    assert reading["words"] == [value & 0xFFFF, value >> 16]
    assert reading["reversed"] == "%08X" % int.from_bytes(value.to_bytes(4, "little"), "big")
    assert len(reading["half"]) == 2 and len(reading["bfloat16"]) == 2
    assert list(reading["orders"]) == ["abcd", "badc", "cdab", "dcba"]
    assert reading["orders"]["abcd"]["hex"] == hex_digits
    assert reading["orders"]["dcba"]["hex"] == reading["reversed"]
    assert list(reading["fixed"]) == ["q31", "q16_16", "uq16_16", "q15"]
first = json.loads(lines[0])
assert first["float"] == "1" and first["float_class"] == "normal", first
assert json.loads(lines[5])["float_shortest"] == "1.5"
assert json.loads(lines[9])["float"] == "3.40282346638529E+38"
assert json.loads(lines[10])["float_class"] == "subnormal"
assert json.loads(lines[11])["ascii"] == '\x01\n\\"', json.loads(lines[11])["ascii"]
PYTHON

# --- Negative values reach the program as values ---
run --print --json -1 -- -inf
expect_status 0 "--print --json -1 -- -inf"
[[ $(grep -o '^{"hex":"[0-9A-F]*"' "$work/out" | tr -d '\n') == '{"hex":"FFFFFFFF"{"hex":"FF800000"' ]] ||
  fail "--print --json -1 -- -inf printed: $(cat "$work/out")"

# --- Refused values and options: status 2, the reason and the pointer to --help, nothing else ---
for arguments in "-- xyz" "--print -- xyz" "--mode octal 1" "--no-such-option" "1 2" \
  "--print 1 xyz 2"; do
  # shellcheck disable=SC2086
  run $arguments
  expect_status 2 "$arguments"
  [[ -s $work/out ]] && fail "$arguments printed: $(cat "$work/out")"
  [[ $(wc -l <"$work/err") == 2 && $(head -n 1 "$work/err") == bitlens:* &&
    $(tail -n 1 "$work/err") == "Try 'bitlens --help' for more." ]] ||
    fail "$arguments: not the reason and the pointer to --help: $(cat "$work/err")"
done
grep -qF 'cannot read "xyz": not a number' "$work/err" ||
  fail "--print 1 xyz 2: the message does not name the value and why: $(cat "$work/err")"

# --- The filter: blank lines skipped, a bad line reported, the rest printed, status 1 ---
printf '0x1\n\n  \nbad line "\\\n-1\n%s\n2.5\n' "$(head -c 5000 /dev/zero | tr '\0' 7)" |
  env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$program" --print --json >"$work/out" 2>"$work/err"
status=$?
expect_status 1 "the filter with bad lines"
[[ $(grep -c '"hex"' "$work/out") == 3 ]] || fail "the filter did not print the 3 good lines"
grep -qF 'line 4: cannot read "bad line \"\\": not a number' "$work/err" ||
  fail "the filter's message for line 4: $(cat "$work/err")"
grep -q '^bitlens: line 6: cannot read "7*"\.\.\.: longer than 4096 bytes$' "$work/err" ||
  fail "no message, or not the shape of the others, for the long line 6: $(cat "$work/err")"
[[ $(wc -l <"$work/err") == 2 ]] || fail "the filter wrote other messages: $(cat "$work/err")"

# "-" reads standard input among values on the command line.
printf '2\n' | timeout 20 "$program" --print --json 1 - 3 >"$work/out" 2>"$work/err"
# Each line's first key: the orders hold a "hex" of their own.
[[ $(grep -o '^{"hex":"0000000[0-9]"' "$work/out" | tr -d '\n') == \
  '{"hex":"00000001"{"hex":"00000002"{"hex":"00000003"' ]] ||
  fail "1 - 3 did not print 1, standard input and 3 in order: $(cat "$work/out")"

# --- A closed output pipe ends the program quietly ---
yes 0x12345678 | head -n 2000000 | timeout 60 "$program" --print 2>"$work/err" | head -n 1 >/dev/null
statuses=("${PIPESTATUS[@]}")
((statuses[2] == 0)) || fail "after the reader went away the status was ${statuses[2]}"
[[ -s $work/err ]] && fail "after the reader went away: $(cat "$work/err")"
# With more bad lines than get a message: theirs, and nothing after the reader went away.
{
  yes bad | head -n 150
  yes 1 | head -n 2000000
} | timeout 60 "$program" --print 2>"$work/err" | head -n 1 >/dev/null
[[ $(wc -l <"$work/err") == 100 ]] && ! grep -q 'more lines' "$work/err" ||
  fail "after the reader went away with bad lines: $(tail -n 2 "$work/err")"

# --- Output to a full device: the reason on stderr and status 1, for every kind of output ---
for arguments in "--print 1" "--json 1" "--help" "--help-all" "--version"; do
  # shellcheck disable=SC2086
  timeout 20 "$program" $arguments >/dev/full 2>"$work/err"
  status=$?
  expect_status 1 "$arguments >/dev/full"
  grep -qx 'bitlens: cannot write the output: No space left on device' "$work/err" ||
    fail "$arguments >/dev/full said: $(cat "$work/err")"
done

# --- --format, --order, --q: the exact lines, and the rounding note on stderr ---
expect_output() {
  local expected=$1
  shift
  run "$@"
  expect_status 0 "$*"
  [[ $(cat "$work/out") == "$expected" ]] || fail "$* printed '$(cat "$work/out")', not '$expected'"
}
expect_output $'0x3FC00000\t1.5f' --format c,c-float 1.5
expect_output '1.0f' --order cdab --format c-float 0x00003F80
expect_output '0x00018000' --q 16.16 --format c 1.5
expect_output '0x80000000' --q 1.31 --format c -1
expect_output '0x0000199A' --q 16.16 --format c 0.1
[[ $(cat "$work/err") == 'bitlens: 0.1 is 0.100006103515625 in Q16.16' ]] ||
  fail "--q 16.16 0.1 noted: $(cat "$work/err")"
# A value in brackets is one value, with or without "--".
expect_output '3DCCCCCD' --format hex -- '[205, 204, 204, 61]'
expect_output '3DCCCCCD' --format HEX '[0xCD,0xCC,0xCC,0x3D]'
for arguments in "--format nope 1" "--format c --json 1" "--order abdc 1" "--q 16.15 1" \
  "--q u32.0 --print -- -0.26" "--order cdab --order dcba 1" "--format hex [256,0,0,0]" \
  "--format hex []"; do
  # shellcheck disable=SC2086
  run $arguments
  expect_status 2 "$arguments"
  [[ -s $work/out ]] && fail "$arguments printed: $(cat "$work/out")"
done

# --- The filter with --format and --json: a line out for every line in, and few messages ---
printf '1\nxyz\n\n0x3F800000\n' | env -u DISPLAY "$program" --format c-float >"$work/out" 2>"$work/err"
status=$?
expect_status 1 "the --format filter"
[[ $(cat "$work/out") == $'1e-45f\n\n1.0f' ]] || fail "the --format filter printed: $(cat "$work/out")"
printf 'xyz\n2\n' | env -u DISPLAY "$program" --json >"$work/out" 2>"$work/err"
python3 -c '
import json, sys
lines = [json.loads(line) for line in open(sys.argv[1], encoding="utf-8")]
assert lines[0] == {"line": 1, "input": "xyz", "error": "not a number"}, lines[0]
assert lines[1]["hex"] == "00000002", lines[1]
' "$work/out" || fail "the --json filter's refused line is wrong"
head -c 30000000 /dev/urandom | env -u DISPLAY "$program" --json >/dev/null 2>"$work/err"
# 100 messages of at most 60 escaped bytes each, and the count.
(($(wc -c <"$work/err") < 40000)) || fail "a large bad input wrote $(wc -c <"$work/err") bytes to stderr"
grep -q '^bitlens: and [0-9]* more lines could not be read$' "$work/err" ||
  fail "a large bad input does not count the lines it did not report"

# --- Register layouts: the bit fields in --print and --json, --svd --list ---
data=$(dirname "$0")/data
run --layout "$data/gpio.layout" --print 0x8000001B
expect_status 0 "--layout --print"
grep -q '^  MODE    1:0  0x3  3  analog$' "$work/out" || fail "--layout --print lacks MODE: $(cat "$work/out")"
run --svd "$data/svd/basic.svd" --register gpioa.moder --json 1
expect_status 0 "--svd --register --json"
python3 -c '
import json, sys
fields = json.load(open(sys.argv[1], encoding="utf-8"))["fields"]
assert [f["name"] for f in fields] == ["LOCK", "SPEED", "MODE1", "MODE0"], fields
assert fields[3]["unsigned"] == 1, fields[3]
' "$work/out" || fail "--svd --register --json: $(cat "$work/out")"
run --svd "$data/svd/basic.svd" --list
expect_status 0 "--svd --list"
grep -q $'^GPIOA.MODER\t0x48000000\t0xABFFFFFF\t' "$work/out" || fail "--svd --list: $(cat "$work/out")"
# A register refused on its own is left out of the list, and standard error says why.
run --svd "$data/svd/vendor.svd" --list
expect_status 0 "--svd --list with registers refused"
grep -q $'^PORT.LAST\t' "$work/out" && ! grep -q 'WIDE' "$work/out" &&
  grep -q '^bitlens: .*vendor.svd:110:9: PORT.WIDE has a resetValue of 0x100000000' "$work/err" ||
  fail "--svd --list with registers refused: $(cat "$work/out" "$work/err")"
run --layout "$data/no-such.layout" 1
expect_status 2 "--layout of a missing file"

# --- A value opens the window (offscreen), by the window program: it starts and stays open ---
QT_QPA_PLATFORM=offscreen timeout 5 "$program" --mode unsigned -- -1.5 >"$work/out" 2>"$work/err"
status=$?
((status == 124)) || fail "bitlens --mode unsigned -- -1.5 ended with status $status: $(cat "$work/err")"

# --- Help and version, without a display: none of them opens the window ---
run --help
expect_status 0 "--help"
for word in --print --json --mode value; do
  grep -q -- "$word" "$work/out" || fail "--help does not mention $word"
done
grep -q -- -platform "$work/out" && fail "--help lists Qt's options"
run --help-all
expect_status 0 "--help-all"
grep -q -- "-platform <name>" "$work/out" || fail "--help-all does not list Qt's options"
run --version
expect_status 0 "--version"
grep -q '^bitlens [0-9]' "$work/out" || fail "--version printed: $(cat "$work/out")"

((failures == 0)) || exit 1
echo "command line: --print, --json, --format, --order, --q, layouts, refused values, the filter," \
  "a closed pipe, a full device, the window, --help"
