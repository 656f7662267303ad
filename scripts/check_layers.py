#!/usr/bin/env python3
"""Checks the layering of src/: every folder includes only itself and the folders below it.

The folders stand in one strict order, lowest first (ORDER). The script reads the #include
"folder/..." lines of every file under src/ and fails, naming the file and line, on an
include that runs upward, on a cycle between folders, and when ARCHITECTURE.md's "may call"
column does not list exactly the folders below each folder.

Usage: check_layers.py [repository root]   (default: the folder above this script)
"""

import os
import re
import sys

ORDER = ["diag", "platform", "regex", "vm", "core", "exec", "rqs", "deps", "describe", "driver"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/[^"]+"')


def includes(src):
    """(folder, included folder, file, line number) for every include of another folder."""
    for folder in sorted(os.listdir(src)):
        path = os.path.join(src, folder)
        if not os.path.isdir(path):
            continue
        for name in sorted(os.listdir(path)):
            file_path = os.path.join(path, name)
            with open(file_path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if m and m.group(1) != folder:
                        yield folder, m.group(1), os.path.relpath(file_path, src), number


def find_cycle(edges):
    """One cycle of the folder graph as a list of folders, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = 1
        stack.append(node)
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == 1:
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = 2
        return None

    for node in sorted(edges):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def architecture_rows(path):
    """folder -> set of folders in its "may call" column."""
    rows = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            if len(cells) != 3 or not cells[0].endswith("/"):
                continue
            may = set(re.findall(r"[a-z]+", cells[2])) & set(ORDER)
            rows[cells[0].rstrip("/")] = may
    return rows


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    src = os.path.join(root, "src")
    rank = {folder: i for i, folder in enumerate(ORDER)}
    faults = []
    edges = {}
    folders = {f for f in os.listdir(src) if os.path.isdir(os.path.join(src, f))}
    for unknown in sorted(folders - set(ORDER)):
        faults.append("src/%s/ is not in the order of folders" % unknown)
    for folder, target, file_name, number in includes(src):
        edges.setdefault(folder, set()).add(target)
        if target not in rank or folder not in rank:
            continue
        if rank[target] > rank[folder]:
            faults.append("src/%s:%d: %s/ includes %s/, which stands above it" %
                          (file_name, number, folder, target))
    cycle = find_cycle(edges)
    if cycle:
        faults.append("a cycle between folders: " + " -> ".join(cycle))
    rows = architecture_rows(os.path.join(root, "ARCHITECTURE.md"))
    for folder in ORDER:
        below = set(ORDER[:rank[folder]])
        if folder not in rows:
            faults.append("ARCHITECTURE.md has no row for %s/" % folder)
        elif rows[folder] != below:
            faults.append("ARCHITECTURE.md: %s/ may call %s, the order says %s" %
                          (folder, ", ".join(sorted(rows[folder])) or "nothing",
                           ", ".join(o for o in ORDER if o in below) or "nothing"))
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print("layers in order: " + " < ".join(ORDER))
    return 0


if __name__ == "__main__":
    sys.exit(main())
