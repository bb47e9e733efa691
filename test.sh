#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test three ways: as released; under
# AddressSanitizer and UndefinedBehaviorSanitizer, where any report fails its test; and the fuzz
# targets' short runs, built with clang. A failing stage does not keep the later ones from
# running; the script fails at the end if any did.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
jobs=$(nproc)
failed=()
run_stage() {
  local stage=$1
  shift
  "$@" || failed+=("$stage")
}

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBITLENS_WERROR=ON
cmake --build build/test
run_stage tests ctest --test-dir build/test --output-on-failure --parallel "$jobs"

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBITLENS_SANITIZE=ON \
  -DBITLENS_BUILD_BENCHMARKS=OFF -DBITLENS_WERROR=ON
cmake --build build/asan
run_stage sanitized env ASAN_OPTIONS=check_initialization_order=1:detect_leaks=1 \
  UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build/asan --output-on-failure --parallel "$jobs"

cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBITLENS_FUZZ=ON -DBITLENS_BUILD_UI=OFF -DBITLENS_BUILD_TESTS=OFF \
  -DBITLENS_BUILD_BENCHMARKS=OFF -DBITLENS_WERROR=ON
cmake --build build/fuzz
run_stage fuzz ctest --test-dir build/fuzz --output-on-failure --parallel "$jobs"

if ((${#failed[@]})); then
  echo "Failed: ${failed[*]}" >&2
  exit 1
fi
