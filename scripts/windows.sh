#!/usr/bin/env bash
# The Windows build: cross-builds ardvex.exe and its unit tests with mingw-w64 and runs them
# under Wine in a fresh prefix: the unit tests (ctest), the demo project (its makefile must
# come out byte for byte as the POSIX build writes it), and the end-to-end cases that apply
# to Windows. Needs the packages g++-mingw-w64-x86-64-posix, wine and wine64, and the POSIX
# build with its tests in build/ (scripts/test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${ARDVEX_JOBS:-$(nproc)}"

cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DARDVEX_TESTS=ON >/dev/null
cmake --build build-win -j"$jobs"

# Wine, headless, in a prefix of its own. The server is started first with its standard
# error on /dev/null: every later Wine process connects to it, and none of them leaves a
# server holding a pipe that a test reads.
WINEPREFIX="$(mktemp -d /tmp/ardvex-wine.XXXXXX)"
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
finish() {
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX"
}
trap finish EXIT
wineserver -p 2>/dev/null
wine cmd /c exit >/dev/null 2>&1  # makes the prefix

echo "--- Windows unit tests under Wine"
ctest --test-dir build-win --output-on-failure -j"$jobs"

echo "--- the demo project under Wine"
bash scripts/demo.sh >/dev/null
rm -rf build-win/demo
cp -r examples/demo build-win/demo
(cd build-win/demo && env -i PATH="$PATH" HOME="${HOME:-/root}" WINEPREFIX="$WINEPREFIX" \
  WINEDEBUG=-all INCLUDE=inc wine ../src/ardvex.exe -Fmakefile '*.c' 'lib\*.c' start.asm shapes.pas)
if ! cmp build/demo/makefile build-win/demo/makefile; then
  diff build/demo/makefile build-win/demo/makefile || true
  echo "the demo makefile differs from the POSIX build's" >&2
  exit 1
fi
echo "demo makefile identical to the POSIX build's"

echo "--- end-to-end cases against ardvex.exe under Wine"
ARDVEX_E2E_WINDOWS="$PWD/build-win/src/ardvex.exe" \
  ctest --test-dir build -R '^Cases/' --output-on-failure -j"$jobs"
