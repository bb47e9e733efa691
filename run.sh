#!/usr/bin/env bash
# Installs what is missing, builds bitlens in Release and starts it.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DBITLENS_BUILD_TESTS=OFF -DBITLENS_BUILD_BENCHMARKS=OFF
# bitlens and the window program it starts for the window.
cmake --build build/release --target bitlens bitlens-window
exec build/release/app/bitlens "$@"
