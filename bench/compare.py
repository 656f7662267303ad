#!/usr/bin/env python3
"""Compare the dependency lists that bench/run left behind, source by source.

  bench/compare.py [--work DIR] WORKLOAD [--top N]

Reads DIR/out/WORKLOAD/{sources.lst,ardvex.out,gcc.out,makedepend.out} (whatever is there) and
prints, for each other tool against Ardvex: how many sources both listed, how many names the other
tool lists that Ardvex does not (and the other way round), the most frequent of them with one
source each, and any name Ardvex lists twice for one target.

Ardvex's targets carry no directory (the object name is built from the base name), so its records
are matched to the sources by order: one record per source that has at least one dependency, in
the order of the source list. gcc -MM names the source as its first prerequisite; makedepend
writes the object with the source's directory.
"""

import argparse
import collections
import os
import sys


def logical_lines(text):
    return text.replace("\\\n", " ").split("\n")


def split_names(rest):
    names, word, i = [], [], 0
    while i < len(rest):
        c = rest[i]
        if c == "\\" and i + 1 < len(rest) and rest[i + 1] in " #:":
            word.append(rest[i + 1])
            i += 2
            continue
        if c == "$" and rest[i:i + 2] == "$$":
            word.append("$")
            i += 2
            continue
        if c in " \t":
            if word:
                names.append("".join(word))
                word = []
        else:
            word.append(c)
        i += 1
    if word:
        names.append("".join(word))
    return names


def target_split(line):
    """Split a dependency line at the first colon that is not escaped."""
    i = 0
    while i < len(line):
        if line[i] == "\\":
            i += 2
            continue
        if line[i] == ":":
            return line[:i], line[i + 1:]
        i += 1
    return None, None


def stem(path):
    base = os.path.basename(path)
    return base.split(".", 1)[0] if "." in base else base


def read_ardvex(path, sources):
    text = open(path, errors="replace").read()
    if "#UPDATE#" in text:
        text = text.split("#UPDATE#", 1)[1].split("#ENDUPDATE#", 1)[0]
    records = []
    for line in logical_lines(text):
        target, rest = target_split(line)
        if target is not None:
            records.append((target.strip(), split_names(rest)))
    result, dups = {}, []
    i = 0
    for src in sources:
        if i < len(records) and stem(records[i][0]) == stem(src):
            names = records[i][1]
            seen = set()
            for n in names:
                if n in seen:
                    dups.append((src, n))
                seen.add(n)
            result[src] = [os.path.normpath(n) for n in names]
            i += 1
    if i != len(records):
        print("compare: %d Ardvex records not matched to sources" % (len(records) - i))
    return result, dups


def read_gcc(path):
    result = {}
    for line in logical_lines(open(path, errors="replace").read()):
        target, rest = target_split(line)
        if target is None:
            continue
        names = [os.path.normpath(n) for n in split_names(rest)]
        if names:
            result[names[0]] = names[1:]
    return result


def read_makedepend(path, sources):
    by_stem = {}
    for s in sources:
        by_stem[os.path.splitext(s)[0]] = s
    result = collections.defaultdict(list)
    for line in logical_lines(open(path, errors="replace").read()):
        if line.startswith("#"):
            continue
        target, rest = target_split(line)
        if target is None:
            continue
        src = by_stem.get(os.path.splitext(target.strip())[0])
        if src is None:
            continue
        for n in split_names(rest):
            n = os.path.normpath(n)
            if n not in result[src]:
                result[src].append(n)
    return dict(result)


def compare(name, other, mine, sources, top):
    common = [s for s in sources if s in other]
    both = common
    missing, extra = collections.Counter(), collections.Counter()
    missing_at, extra_at = {}, {}
    miss_pairs = extra_pairs = 0
    for s in both:
        a = set(mine.get(s, []))
        b = set(other[s])
        for n in b - a:
            missing[n] += 1
            missing_at.setdefault(n, s)
            miss_pairs += 1
        for n in a - b:
            extra[n] += 1
            extra_at.setdefault(n, s)
            extra_pairs += 1
    total_other = sum(len(set(other[s])) for s in both)
    total_mine = sum(len(set(mine.get(s, []))) for s in both)
    print("%s against Ardvex: %d sources listed by %s" % (name, len(both), name))
    print("  names: %s %d (%.1f per source), Ardvex %d (%.1f per source)"
          % (name, total_other, total_other / max(1, len(both)), total_mine,
             total_mine / max(1, len(both))))
    print("  listed by %s, not by Ardvex: %d names, %d distinct; sources affected: %d"
          % (name, miss_pairs, len(missing),
             sum(1 for s in both if set(other[s]) - set(mine.get(s, [])))))
    for n, c in missing.most_common(top):
        print("    %6d  %s   (e.g. %s)" % (c, n, missing_at[n]))
    print("  listed by Ardvex, not by %s: %d names, %d distinct" % (name, extra_pairs, len(extra)))
    for n, c in extra.most_common(top):
        print("    %6d  %s   (e.g. %s)" % (c, n, extra_at[n]))
    print()


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("workload")
    ap.add_argument("--work", default=os.environ.get("ARDVEX_BENCH_WORK", "/tmp/ardvex-bench"))
    ap.add_argument("--top", type=int, default=12)
    args = ap.parse_args()
    d = os.path.join(args.work, "out", args.workload)
    sources = [l.strip() for l in open(os.path.join(d, "sources.lst")) if l.strip()]
    mine, dups = read_ardvex(os.path.join(d, "ardvex.out"), sources)
    print("%s: %d sources; Ardvex records for %d; %d names listed twice for one target"
          % (args.workload, len(sources), len(mine), len(dups)))
    for s, n in dups[:args.top]:
        print("    twice: %s in the list of %s" % (n, s))
    print()
    gcc = os.path.join(d, "gcc.out")
    if os.path.exists(gcc):
        compare("gcc -MM", read_gcc(gcc), mine, sources, args.top)
    md = os.path.join(d, "makedepend.out")
    if os.path.exists(md):
        compare("makedepend", read_makedepend(md, sources), mine, sources, args.top)


if __name__ == "__main__":
    sys.exit(main())
