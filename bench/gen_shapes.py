#!/usr/bin/env python3
"""Include-graph shapes that are hard for a scanner, written as small C trees.

  cycles   guarded headers split over two include directories (inc1, inc2), each including
           --fanout others by quoted name, found along the search list; --sources sources in
           src/ each include three of them. Most headers end up on include cycles that cross
           the two directories.
  chain    one source including h0.h, h0.h including h1.h, and so on --headers deep.

Each tree gets project.gen (the search list inc1;inc2 for Ardvex), incdirs.lst (the same for
-I) and sources.lst. Deterministic for a given --seed.
"""

import argparse
import os
import random


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def header_text(name, includes):
    guard = name.upper().replace(".", "_")
    lines = ["#ifndef %s" % guard, "#define %s" % guard]
    lines += ['#include "%s"' % inc for inc in includes]
    lines += ["int %s_value;" % name.split(".")[0], "#endif", ""]
    return "\n".join(lines)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("out")
    ap.add_argument("--shape", choices=["cycles", "chain"], default="cycles")
    ap.add_argument("--headers", type=int, default=100)
    ap.add_argument("--sources", type=int, default=8)
    ap.add_argument("--fanout", type=int, default=3)
    ap.add_argument("--seed", type=int, default=1)
    args = ap.parse_args()
    rnd = random.Random(args.seed)
    dirs = ["inc1", "inc2"]
    sources = []
    if args.shape == "cycles":
        for i in range(args.headers):
            includes = ["h%d.h" % rnd.randrange(args.headers) for _ in range(args.fanout)]
            write(os.path.join(args.out, dirs[i % 2], "h%d.h" % i), header_text("h%d.h" % i, includes))
        for s in range(args.sources):
            includes = ["h%d.h" % rnd.randrange(args.headers) for _ in range(3)]
            name = "src/s%d.c" % s
            write(os.path.join(args.out, name), header_text("s%d.c" % s, includes))
            sources.append(name)
    else:
        for i in range(args.headers):
            includes = ["h%d.h" % (i + 1)] if i + 1 < args.headers else []
            write(os.path.join(args.out, dirs[i % 2], "h%d.h" % i), header_text("h%d.h" % i, includes))
        write(os.path.join(args.out, "src/s0.c"), header_text("s0.c", ["h0.h"]))
        sources.append("src/s0.c")
    write(os.path.join(args.out, "incdirs.lst"), "\n".join(dirs) + "\n")
    write(os.path.join(args.out, "project.gen"),
          ".PATH.h=%s\n.PATH.c=%s\n" % (";".join(dirs), ";".join(dirs)))
    write(os.path.join(args.out, "sources.lst"), "\n".join(sources) + "\n")


if __name__ == "__main__":
    main()
