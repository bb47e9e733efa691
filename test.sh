#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test three ways: as released; under
# AddressSanitizer and UndefinedBehaviorSanitizer, where any report fails its test; and the fuzz
# targets' short runs, built with clang.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
jobs=$(nproc)

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBITLENS_WERROR=ON
cmake --build build/test
ctest --test-dir build/test --output-on-failure --parallel "$jobs"

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBITLENS_SANITIZE=ON \
  -DBITLENS_BUILD_BENCHMARKS=OFF -DBITLENS_WERROR=ON
cmake --build build/asan
ASAN_OPTIONS=check_initialization_order=1:detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/asan --output-on-failure --parallel "$jobs"

cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBITLENS_FUZZ=ON -DBITLENS_BUILD_UI=OFF -DBITLENS_BUILD_TESTS=OFF \
  -DBITLENS_BUILD_BENCHMARKS=OFF -DBITLENS_WERROR=ON
cmake --build build/fuzz
ctest --test-dir build/fuzz --output-on-failure --parallel "$jobs"
