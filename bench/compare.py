#!/usr/bin/env python3
"""Compare the dependency lists that bench/run left behind, source by source.

  bench/compare.py [--work DIR] WORKLOAD [--top N]

Reads DIR/out/WORKLOAD/{sources.lst,ardvex.out,gcc.out,makedepend.out} (whatever is there) and
prints, for each other tool against Ardvex: how many sources both listed, how many names the other
tool lists that Ardvex does not (and the other way round), split into names of existing files and
names of no file (headers neither tool found: gcc -MG writes them as included, Ardvex in the
directory of the including file), the most frequent of them with one source each, and any name
Ardvex lists twice for one target.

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


def compare(name, other, mine, sources, top, tree):
    both = [s for s in sources if s in other]
    exists = {}

    def is_file(n):
        if n not in exists:
            exists[n] = os.path.isfile(os.path.join(tree, n))
        return exists[n]

    print("%s against Ardvex: %d sources listed by %s" % (name, len(both), name))
    total_other = sum(len(set(other[s])) for s in both)
    total_mine = sum(len(set(mine.get(s, []))) for s in both)
    print("  names: %s %d (%.1f per source), Ardvex %d (%.1f per source)"
          % (name, total_other, total_other / max(1, len(both)), total_mine,
             total_mine / max(1, len(both))))
    for title, a_of, b_of in (("listed by %s, not by Ardvex" % name, other.get, mine.get),
                              ("listed by Ardvex, not by %s" % name, mine.get, other.get)):
        for kind, want in (("existing files", True), ("names of no file", False)):
            counts, at, affected = collections.Counter(), {}, set()
            for s in both:
                for n in set(a_of(s, [])) - set(b_of(s, [])):
                    if is_file(n) == want:
                        counts[n] += 1
                        at.setdefault(n, s)
                        affected.add(s)
            print("  %s, %s: %d names, %d distinct, in %d sources"
                  % (title, kind, sum(counts.values()), len(counts), len(affected)))
            for n, c in counts.most_common(top):
                print("    %6d  %s   (e.g. %s)" % (c, n, at[n]))
    print()


def guess_tree(work, workload):
    """The tree of a bench/run output directory: kernel-md-200 -> kernel, syn-10k -> syn-10k."""
    name = workload
    head, _, tail = name.rpartition("-")
    if head and tail.isdigit():
        name = head  # a --limit run
    for suffix in ("-md", "-wide"):
        if name.endswith(suffix):
            name = name[:-len(suffix)]
    return os.path.join(work, name)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("workload")
    ap.add_argument("--work", default=os.environ.get("ARDVEX_BENCH_WORK", "/tmp/ardvex-bench"))
    ap.add_argument("--top", type=int, default=12)
    ap.add_argument("--tree", help="the tree the names are relative to (default: guessed)")
    args = ap.parse_args()
    d = os.path.join(args.work, "out", args.workload)
    sources = [l.strip() for l in open(os.path.join(d, "sources.lst")) if l.strip()]
    tree = args.tree or guess_tree(args.work, args.workload)
    mine, dups = read_ardvex(os.path.join(d, "ardvex.out"), sources)
    print("%s: %d sources; Ardvex records for %d; %d names listed twice for one target"
          % (args.workload, len(sources), len(mine), len(dups)))
    for s, n in dups[:args.top]:
        print("    twice: %s in the list of %s" % (n, s))
    print()
    gcc = os.path.join(d, "gcc.out")
    if os.path.exists(gcc):
        compare("gcc -MM", read_gcc(gcc), mine, sources, args.top, tree)
    md = os.path.join(d, "makedepend.out")
    if os.path.exists(md):
        compare("makedepend", read_makedepend(md, sources), mine, sources, args.top, tree)


if __name__ == "__main__":
    sys.exit(main())
