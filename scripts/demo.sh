#!/usr/bin/env bash
# Builds Ardvex and runs it on the example shipped in examples/.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DARDVEX_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target ardvex >/dev/null
./build/src/ardvex -H
