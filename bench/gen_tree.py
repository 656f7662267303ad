#!/usr/bin/env python3
"""Generate a deterministic synthetic C tree for the benchmark.

Layout (all paths relative to the output directory):

  src/dNNN/sNNNNNN.c        sources, spread over several directories
  src/dNNN/local.h          one per source directory, same name in every directory
  src/dNNN/config.h         included by local.h with a quoted include (same directory)
  include/gNN/hNNNNNN.h     layered headers, reached through the search path as <gNN/...>
  arch/include/asm/aNNNNN.h a second search directory
  include/common/dNN.h      "diamond" headers shared by headers of every layer
  project.gen               the search paths for Ardvex
  incdirs.lst               the same search paths, one a line (for -I)
  sources.lst               every source, one a line
  manifest.txt              the parameters and the counts

Headers are arranged in `depth` layers. A source includes `fanout` headers, mostly from the
first layer; a header of layer k includes `hfanout` headers of later layers and, with
probability `diamond_p`, one of the diamond headers, so many paths meet in the same files.
Every header has an include guard, so a preprocessor reads the tree as valid C.

The same parameters always give the same bytes: the random numbers come from a fixed
64-bit generator, not from the language's library.
"""

import argparse
import os
import sys

PRESETS = {
    # total files about 1,000 / 10,000 / 100,000; about 3 KB a file
    "1k": dict(sources=600, headers=360, src_dirs=6, hdr_dirs=4),
    "10k": dict(sources=6000, headers=3600, src_dirs=60, hdr_dirs=16),
    "100k": dict(sources=60000, headers=36000, src_dirs=600, hdr_dirs=64),
}

DEFAULTS = dict(fanout=6, hfanout=2, depth=5, diamonds=16, diamond_p=0.35,
                arch_share=0.1, filler=55, quoted_cross=0.0, seed=1)


class Rng:
    """splitmix64: small, fast enough, and the same on every host."""

    def __init__(self, seed):
        self.state = (seed * 0x9E3779B97F4A7C15 + 0x1234567) & 0xFFFFFFFFFFFFFFFF

    def next64(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & 0xFFFFFFFFFFFFFFFF
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & 0xFFFFFFFFFFFFFFFF
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & 0xFFFFFFFFFFFFFFFF
        return z ^ (z >> 31)

    def below(self, n):
        return self.next64() % n

    def chance(self, p):
        return self.next64() < int(p * 18446744073709551616.0)


WORDS = ["count", "index", "buffer", "state", "flags", "offset", "length", "value",
         "result", "entry", "node", "queue", "table", "limit", "cursor", "handle"]


def filler_lines(rng, tag, n):
    """Plain C text that holds no include line: declarations, comments, a function."""
    out = []
    for i in range(n):
        w = WORDS[rng.below(len(WORDS))]
        k = rng.below(4)
        if k == 0:
            out.append("/* %s %d: the %s of this unit is kept here */" % (tag, i, w))
        elif k == 1:
            out.append("extern int %s_%s_%d(int %s, const char *name);" % (tag, w, i, w))
        elif k == 2:
            out.append("#define %s_%s_%d (%d << %d)" % (tag.upper(), w.upper(), i,
                                                         rng.below(1000), rng.below(16)))
        else:
            out.append("static inline int %s_get_%s_%d(int x) { return x + %d; }"
                       % (tag, w, i, rng.below(100000)))
    return out


def write_file(path, lines):
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(lines))
        f.write("\n")
    return os.path.getsize(path)


def build(p, out):
    rng = Rng(p["seed"])
    depth = p["depth"]
    n_hdr = p["headers"]
    n_arch = max(1, int(n_hdr * p["arch_share"]))
    n_layered = max(depth, n_hdr - n_arch - p["diamonds"])

    # Layered headers: (search-relative name, path, layer). Layer sizes shrink with depth
    # so that the upper layers, included by sources, are the widest.
    weights = [depth - k + 1 for k in range(depth)]
    total_w = sum(weights)
    layers = []
    headers = []
    for k in range(depth):
        count = max(1, n_layered * weights[k] // total_w)
        layer = []
        for _ in range(count):
            i = len(headers)
            g = i % p["hdr_dirs"]
            name = "g%02d/h%06d.h" % (g, i)
            headers.append((name, os.path.join("include", name), k))
            layer.append(i)
        layers.append(layer)
    arch = []
    for i in range(n_arch):
        name = "asm/a%05d.h" % i
        arch.append((name, os.path.join("arch", "include", name)))
    diamonds = []
    for i in range(p["diamonds"]):
        name = "common/d%02d.h" % i
        diamonds.append((name, os.path.join("include", name)))

    dirs = set()
    for _, path, _ in headers:
        dirs.add(os.path.dirname(path))
    for _, path in arch + diamonds:
        dirs.add(os.path.dirname(path))
    for d in range(p["src_dirs"]):
        dirs.add(os.path.join("src", "d%03d" % d))
    for d in sorted(dirs):
        os.makedirs(os.path.join(out, d), exist_ok=True)

    total_bytes = 0
    files = 0

    def guard(name):
        return "".join(c.upper() if c.isalnum() else "_" for c in name)

    # Diamond headers include nothing but each other in a fixed chain of two.
    for i, (name, path) in enumerate(diamonds):
        lines = ["#ifndef %s" % guard(name), "#define %s" % guard(name)]
        if i + 1 < len(diamonds) and i % 2 == 0:
            lines.append("#include <%s>" % diamonds[i + 1][0])
        lines += filler_lines(rng, "d%02d" % i, p["filler"] // 2)
        lines.append("#endif")
        total_bytes += write_file(os.path.join(out, path), lines)
        files += 1

    for i, (name, path) in enumerate(arch):
        lines = ["#ifndef %s" % guard(name), "#define %s" % guard(name)]
        if rng.chance(0.5):
            lines.append("#include <%s>" % diamonds[rng.below(len(diamonds))][0])
        lines += filler_lines(rng, "a%05d" % i, p["filler"] // 2)
        lines.append("#endif")
        total_bytes += write_file(os.path.join(out, path), lines)
        files += 1

    for i, (name, path, k) in enumerate(headers):
        lines = ["#ifndef %s" % guard(name), "#define %s" % guard(name), ""]
        if k + 1 < depth:
            for _ in range(p["hfanout"]):
                target_layer = layers[k + 1 + rng.below(min(2, depth - k - 1))]
                j = target_layer[rng.below(len(target_layer))]
                tname, tpath, _ = headers[j]
                if os.path.dirname(tpath) == os.path.dirname(path):
                    lines.append('#include "%s"' % os.path.basename(tname))
                elif rng.chance(p["quoted_cross"]):
                    lines.append('#include "%s"' % tname)
                else:
                    lines.append("#include <%s>" % tname)
        if rng.chance(p["diamond_p"]):
            lines.append("#include <%s>" % diamonds[rng.below(len(diamonds))][0])
        if rng.chance(p["arch_share"]):
            lines.append("#include <%s>" % arch[rng.below(len(arch))][0])
        lines.append("")
        lines += filler_lines(rng, "h%06d" % i, p["filler"])
        lines.append("#endif")
        total_bytes += write_file(os.path.join(out, path), lines)
        files += 1

    sources = []
    for d in range(p["src_dirs"]):
        sdir = os.path.join("src", "d%03d" % d)
        lines = ["#ifndef LOCAL_H", "#define LOCAL_H", '#include "config.h"',
                 "#include <%s>" % headers[layers[0][d % len(layers[0])]][0]]
        lines += filler_lines(rng, "local%03d" % d, p["filler"] // 2)
        lines.append("#endif")
        total_bytes += write_file(os.path.join(out, sdir, "local.h"), lines)
        lines = ["#ifndef CONFIG_H", "#define CONFIG_H",
                 "#include <%s>" % diamonds[d % len(diamonds)][0]]
        lines += filler_lines(rng, "config%03d" % d, p["filler"] // 4)
        lines.append("#endif")
        total_bytes += write_file(os.path.join(out, sdir, "config.h"), lines)
        files += 2

    first = layers[0] + (layers[1] if depth > 1 else [])
    for i in range(p["sources"]):
        d = i % p["src_dirs"]
        path = os.path.join("src", "d%03d" % d, "s%06d.c" % i)
        lines = ['#include "local.h"']
        for _ in range(p["fanout"]):
            if rng.chance(0.1):
                lines.append("#include <%s>" % arch[rng.below(len(arch))][0])
            else:
                lines.append("#include <%s>" % headers[first[rng.below(len(first))]][0])
        lines.append("")
        lines += filler_lines(rng, "s%06d" % i, p["filler"])
        lines.append("int s%06d_main(void) { return %d; }" % (i, rng.below(1000)))
        total_bytes += write_file(os.path.join(out, path), lines)
        files += 1
        sources.append(path)

    incdirs = ["include", "arch/include"]
    with open(os.path.join(out, "incdirs.lst"), "w") as f:
        f.write("\n".join(incdirs) + "\n")
    with open(os.path.join(out, "project.gen"), "w") as f:
        f.write(".PATH.h=%s\n" % ";".join(incdirs))
        f.write(".PATH.c=%s\n" % ";".join(incdirs))
    with open(os.path.join(out, "sources.lst"), "w") as f:
        f.write("\n".join(sources) + "\n")
    with open(os.path.join(out, "manifest.txt"), "w") as f:
        for key in sorted(p):
            f.write("%s=%s\n" % (key, p[key]))
        f.write("files=%d\nbytes=%d\n" % (files, total_bytes))
    return files, total_bytes


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("out", help="directory to create (must not exist, unless --force)")
    ap.add_argument("--preset", choices=sorted(PRESETS), default="1k")
    ap.add_argument("--force", action="store_true", help="write into an existing directory")
    helps = {
        "sources": "number of .c files", "headers": "number of headers",
        "src_dirs": "source directories", "hdr_dirs": "header directories under include/",
        "fanout": "includes per source", "hfanout": "includes per layered header",
        "depth": "layers of headers", "diamonds": "shared headers in include/common",
        "diamond_p": "chance that a header includes a shared one",
        "arch_share": "share of headers in arch/include (the second search directory)",
        "filler": "lines of plain C per file", "seed": "random seed",
        "quoted_cross": "chance that a header includes another directory's header in quotes "
                        "(found only through the search path)",
    }
    for key, value in list(PRESETS["1k"].items()) + list(DEFAULTS.items()):
        ap.add_argument("--" + key.replace("_", "-"), type=type(value), default=None,
                        help="%s (default %s)" % (helps[key], value)
                        if key in DEFAULTS else "%s (default: from the preset)" % helps[key])
    args = ap.parse_args()
    params = dict(DEFAULTS)
    params.update(PRESETS[args.preset])
    for key in params:
        value = getattr(args, key)
        if value is not None:
            params[key] = value
    if os.path.exists(args.out) and not args.force:
        sys.exit("gen_tree: %s exists (use --force)" % args.out)
    os.makedirs(args.out, exist_ok=True)
    files, size = build(params, args.out)
    print("gen_tree: %s: %d files, %.1f MB" % (args.out, files, size / 1e6))


if __name__ == "__main__":
    main()
