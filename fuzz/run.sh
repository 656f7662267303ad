#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, address and undefined-behaviour sanitizers)
# and runs each for the given number of seconds (default 20) from its seed corpus.
#
#   fuzz/run.sh [seconds] [target...]
#
# New inputs go to <build>/corpus/<target>, never into the seeds; a finding (a crash, a
# sanitizer report, a broken invariant, a timeout) is written to <build>/findings/<target>/
# and makes the script fail. Add every finding to fuzz/corpus/<target>/ as a seed once it
# is understood. The build directory is $ARDVEX_FUZZ_BUILD or build-fuzz beside fuzz/.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
seconds=${1:-20}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(describe conditions regex arguments makefile_rewrite)
build=${ARDVEX_FUZZ_BUILD:-$here/../build-fuzz}
jobs=${ARDVEX_FUZZ_JOBS:-2}

command -v clang++ >/dev/null || { echo "fuzz/run.sh: clang++ is needed" >&2; exit 2; }
CC=clang CXX=clang++ cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$jobs"

failed=()
for target in "${targets[@]}"; do
  work="$build/corpus/$target"
  findings="$build/findings/$target"
  mkdir -p "$work" "$findings"
  echo "== fuzzing $target for ${seconds}s"
  if ! ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} \
       "$build/${target}_fuzzer" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2560 \
       -max_len=8192 -close_fd_mask=3 -print_final_stats=1 \
       -artifact_prefix="$findings/" "$work" "$here/corpus/$target" </dev/null; then
    failed+=("$target")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz/run.sh: findings in: ${failed[*]} (see $build/findings/)" >&2
  exit 1
fi
echo "fuzz/run.sh: no findings"
