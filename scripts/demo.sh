#!/usr/bin/env bash
# Builds Ardvex and runs it on the example project in examples/demo: a copy of the project
# is made in build/demo, its makefile's dependency block is updated, and the makefile shown.
set -euo pipefail
cd "$(dirname "$0")/.."
# A build folder made before (by the test command, with its tests) keeps its own options.
if [ -f build/CMakeCache.txt ]; then
  cmake -S . -B build >/dev/null
else
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DARDVEX_TESTS=OFF >/dev/null
fi
cmake --build build -j"$(nproc)" --target ardvex >/dev/null
rm -rf build/demo
cp -r examples/demo build/demo
cd build/demo
env -i PATH="$PATH" INCLUDE=inc ../src/ardvex -Fmakefile '*.c' 'lib\*.c' start.asm shapes.pas
echo "--- makefile after the run:"
cat makefile
