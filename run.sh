#!/usr/bin/env bash
# Installs what is missing, builds bitlens in Release and starts it.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DBITLENS_BUILD_TESTS=OFF -DBITLENS_BUILD_BENCHMARKS=OFF
cmake --build build/release --target bitlens
exec build/release/app/bitlens "$@"
