#!/usr/bin/env bash
# Recall against the compiler on real trees, with nothing but the native built-in
# configuration, INCLUDE and -S -DR: a subset of the kernel (from the linux-source package,
# extracted into a temporary directory) and googletest (from libgtest-dev). Every header the
# compiler lists must be in Ardvex's list, and every include the compiler follows must
# resolve to the same file. .ci/run installs the packages; a missing one is skipped here.
#
#   bash tests/consumers/real_trees.sh build/src/ardvex
set -euo pipefail
ardvex="$(realpath "${1:?the ardvex program}")"
here="$(cd "$(dirname "$0")" && pwd)"
jobs="$(nproc)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

tarball="$(ls /usr/src/linux-source-*.tar.xz 2>/dev/null | sort -V | tail -n 1 || true)"
if [ -n "$tarball" ]; then
  top="$(basename "$tarball" .tar.xz)"
  # The include directories of an x86 build and three source directories (C, assembler and
  # linker scripts among them).
  tar -xJf "$tarball" -C "$work" --wildcards "$top/include/*" "$top/arch/x86/include/*" \
      "$top/fs/ext4/*" "$top/kernel/sched/*" "$top/arch/x86/kernel/*"
  for subdir in fs/ext4 kernel/sched arch/x86/kernel; do
    echo "== kernel $subdir"
    python3 "$here/gcc_compare.py" --ardvex "$ardvex" --kernel "$work/$top" "$subdir" \
        --builtin --check-resolution --strict --jobs "$jobs"
  done
else
  echo "== kernel: skipped (no /usr/src/linux-source-*.tar.xz; apt-get install linux-source)"
fi

if [ -d /usr/src/googletest/googletest/src ]; then
  # #include_next (libstdc++'s <cstdlib> and <climits>, gcc's <limits.h>) needs the pattern
  # kind of its own; where the program has none, what only it reaches is reported and
  # tolerated, nothing else.
  probe="$work/next"
  mkdir -p "$probe/a" "$probe/b"
  printf '#include <x.h>\n' > "$probe/m.c"
  printf '#include_next <x.h>\n' > "$probe/a/x.h"
  : > "$probe/b/x.h"
  next_flag=""
  if ! (cd "$probe" && env -i ARDVEXSTYLE=native INCLUDE='a;b' "$ardvex" -Q -S -DR m.c) | grep -q 'b/x.h'; then
    next_flag="--allow-next-misses"
    echo "== googletest: #include_next is not followed by this program; its misses are tolerated"
  fi
  echo "== googletest"
  python3 "$here/gcc_compare.py" --ardvex "$ardvex" --googletest /usr/src/googletest \
      --builtin --check-resolution --strict --jobs "$jobs" $next_flag
else
  echo "== googletest: skipped (no /usr/src/googletest; apt-get install libgtest-dev)"
fi
