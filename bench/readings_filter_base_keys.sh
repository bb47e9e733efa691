#!/usr/bin/env bash
# The filter's throughput with the JSON keys it had before the byte orders and fixed point were
# added: builds bitlens from a copy of this tree with those two rows taken out of the table of
# readings, then runs readings_filter_benchmark.py on it with that line's targets.
# Usage: bench/readings_filter_base_keys.sh [BENCHMARK_ARGUMENTS...]
#   e.g. --baseline ../shared/bench/readings_baseline.py --junk-mib 8
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

git -C "$root" ls-files -z | (cd "$root" && tar --null -T - -cf -) | tar -xf - -C "$work"
table="$work/readings/reading_table.cpp"
before=$(wc -l <"$table")
sed -i -e '/^ *{"orders", /d' -e '/^ *{"fixed", /d' "$table"
if [ $(("$before" - $(wc -l <"$table"))) -ne 2 ]; then
  echo "readings_filter_base_keys.sh: the rows of orders and fixed were not found" >&2
  exit 1
fi

cmake -S "$work" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBITLENS_BUILD_UI=OFF \
  -DBITLENS_BUILD_TESTS=OFF -DBITLENS_BUILD_BENCHMARKS=OFF >/dev/null
ninja -C "$work/build" app/bitlens >/dev/null
bitlens="$work/build/app/bitlens"
if "$bitlens" --json 1 | grep -q -e '"orders"' -e '"fixed"'; then
  echo "readings_filter_base_keys.sh: the line still has orders or fixed" >&2
  exit 1
fi
python3 "$root/bench/readings_filter_benchmark.py" --bitlens "$bitlens" --keys base "$@"
