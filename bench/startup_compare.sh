#!/usr/bin/env bash
# Start-up time and memory of bitlens beside the bare Qt window, the bare window holding bitlens's
# form (form_window: the form's widgets without any of bitlens's code) and a peer, started in turn
# under a private X server by the start-up benchmark in bench/startup/; the ratios are to the bare
# window. bitlens starts its window program by exec, so the measured process is the same.
# Usage (as root): bench/startup_compare.sh [BUILD_DIR [BENCH_SH [ROUNDS]]]
#   BUILD_DIR  a build with bitlens, bare_window and form_window (default: build/release)
#   BENCH_SH   the start-up benchmark (default: bench/startup/bench.sh)
#   ROUNDS     counted rounds (default 15)
#   BENCH_DISPLAY  the private X server's display, if :92 is taken (environment)
# Peers that are not installed are left out. The summary goes to standard output; every run
# stays in the directory it names.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build/release}")
bench=$(realpath "${2:-$root/bench/startup/bench.sh}")
rounds=${3:-15}

programs=$(mktemp)
trap 'rm -f "$programs"' EXIT
{
  printf 'bare-qt\t^Bare Qt window$\t%s\n' "$build/bench/bare_window"
  printf 'form-only\t^Form window$\t%s\n' "$build/bench/form_window"
  printf 'bitlens\t^Dorrins Tessarin\t%s\n' "$build/app/bitlens"
  if command -v galculator >/dev/null; then printf 'galculator\t^galculator$\tgalculator\n'; fi
} >"$programs"
"$bench" --display "${BENCH_DISPLAY:-:92}" --rounds "$rounds" "$programs"
