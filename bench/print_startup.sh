#!/usr/bin/env bash
# How fast one `bitlens --print VALUE` starts and ends, beside `printf '%x\n' 1`, the smallest
# tool there is: both are started in turn (interleaved, so a drift of the machine's speed hits
# both alike) by posix_spawn, their output to /dev/null, and timed from the start to the end of
# the process. Then the peak resident memory of each, as GNU time reports it.
# Usage: bench/print_startup.sh [PROGRAM [CALLS]]
#   PROGRAM  the bitlens to measure (default: build/release/app/bitlens)
#   CALLS    calls of each (default 20); one uncounted call of each first
# The aim: bitlens's median within 2 x printf's, and its peak under 5 MiB.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$root/build/release/app/bitlens}")
calls=${2:-20}
printf_program=/usr/bin/printf

python3 - "$program" "$printf_program" "$calls" <<'PYTHON'
import os
import statistics
import sys
import time

program, printf_program, calls = sys.argv[1], sys.argv[2], int(sys.argv[3])
commands = {
    "printf": [printf_program, "%x\n", "1"],
    "bitlens --print": [program, "--print", "0x40490FDB"],
}
null = [(os.POSIX_SPAWN_OPEN, 1, "/dev/null", os.O_WRONLY, 0)]


def once(command):
    start = time.perf_counter_ns()
    pid = os.posix_spawn(command[0], command, os.environ, file_actions=null)
    _, status = os.waitpid(pid, 0)
    elapsed = time.perf_counter_ns() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{command} failed")
    return elapsed / 1e6


times = {name: [] for name in commands}
for name, command in commands.items():
    once(command)  # warm-up
for _ in range(calls):
    for name, command in commands.items():
        times[name].append(once(command))
ratios = [b / a for a, b in zip(times["printf"], times["bitlens --print"])]
for name, values in times.items():
    print(f"{name:16} median {statistics.median(values):6.2f} ms  "
          f"[{min(values):.2f}-{max(values):.2f}]  ({calls} calls)")
print(f"ratio            median {statistics.median(ratios):6.2f}  (per-call pairs; aim: <= 2)")
PYTHON

peak() {  # NAME COMMAND...: the peak resident memory of one run, in KiB and MiB
  local name=$1 kib
  shift
  kib=$(/usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1)
  awk -v name="$name" -v kib="$kib" \
    'BEGIN { printf "%-16s peak RSS %d KiB (%.2f MiB)\n", name, kib, kib / 1024 }'
}
peak printf "$printf_program" '%x\n' 1
peak "bitlens --print" "$program" --print 0x40490FDB
echo "(aim: bitlens's peak under 5 MiB)"
printf 'shared libraries of bitlens: %s\n' "$(ldd "$program" | grep -c '=>')"
