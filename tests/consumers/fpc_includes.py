#!/usr/bin/env python3
"""Checks Ardvex's resolution of Free Pascal include directives ({$I name} and {$i name}).

A project file types .pp, .pas and .inc files (and every longer extension key the files
have, such as .collections.pas), gives them one search list and an include pattern that
accepts both spellings of the directive. Ardvex runs in native style with
nesting off, so each file's list holds exactly what its own directives name, resolved as
the compiler resolves them: in the directory of the file holding the directive, then along
the search list.

The reference is a plain reading of the same files that follows the compiler's rules: the
first word of the directive is the name ('quotes' removed); a name starting with "%" is a
compile-time text, not a file; the name is looked for as written, in lower case and in upper
case, in the file's own directory and then in the search list, and a name without an
extension is also tried with .inc, .pp and .pas appended.

Printed figures: files read, include directives (one per file and name), compile-time
texts, directives that name an existing file, how many of them Ardvex resolves to that
file, and every unresolved one with the reason; then the directives that name no file
(sources of other targets, or paths a build's own settings add).

Modes:
  --fpcsrc [DIR]  the Free Pascal sources (default /usr/share/fpcsrc/<version>), on demand
  --fixture       the small committed tree under fixtures/pascal (run by ctest)
  --root DIR --search DIR...   any tree
"""

import argparse
import glob
import os
import re
import sys
import tempfile

sys.dont_write_bytecode = True  # nothing is written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import consumers_common as cc  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
EXTENSIONS = (".pp", ".pas", ".inc")

# The include directories of a Linux x86_64 build of the compiler and its run-time library
# (the compiler's own -Fi settings for them); the packages find their includes next to
# their sources or through relative names.
FPCSRC_SEARCH = ["rtl/inc", "rtl/x86_64", "rtl/unix", "rtl/linux", "rtl/linux/x86_64",
                 "rtl/objpas", "rtl/objpas/sysutils", "rtl/objpas/classes", "compiler",
                 "compiler/x86", "compiler/x86_64", "compiler/systems"]

# The directive as the compiler reads it: "{$I" or "{$i", white space, then the text up to
# the closing brace.
DIRECTIVE = re.compile(r"\{\$[Ii][ \t]+([^}\n]*)")

# Ardvex's pattern: the name runs up to a blank, a tab or the closing brace.
ARDVEX_PATTERN = r"\{\$[Ii][ \t][ \t]*@[^ \t}]*@"


def first_word(text):
    """The compiler's first word of the directive text; a quoted word loses its quotes."""
    text = text.strip()
    if text.startswith("'"):
        end = text.find("'", 1)
        return (text[1:end] if end > 0 else text[1:]), True
    return (text.split()[0] if text.split() else ""), False


def find_like_compiler(root, directory, name, search):
    """The file the compiler opens for name, as a path relative to root, or None."""
    name = name.replace("\\", "/")
    candidates = [name]
    if "." not in os.path.basename(name):
        candidates += [name + ext for ext in (".inc", ".pp", ".pas")]
    dirs = [directory] + list(search)
    if name.startswith("/"):
        dirs = [""]
    for candidate in candidates:
        for d in dirs:
            for variant in (candidate, candidate.lower(), candidate.upper()):
                path = os.path.normpath(os.path.join(d, variant)) if d else variant
                if os.path.isfile(os.path.join(root, path)):
                    return path
    return None


def read_directives(root, path):
    """Every include directive of a file: (name, quoted, earlier directives on its line)."""
    with open(os.path.join(root, path), "rb") as f:
        data = f.read()
    data = data.split(b"\x1a")[0]  # Ctrl-Z ends a text file
    found = []
    for line in data.decode("latin-1").split("\n"):
        for position, match in enumerate(DIRECTIVE.finditer(line)):
            name, quoted = first_word(match.group(1))
            if name:
                found.append((name, quoted, position))
    return found


def write_project_file(path, root, search, files):
    """Attributes are looked up under the name from its first dot (generics.collections.pas
    has the key .collections.pas), so every key the files have gets the type, the search
    list and the pattern. The search list holds absolute directories: every run starts in
    the directory of its files (see ardvex_lists)."""
    keys = set(EXTENSIONS)
    for f in files:
        k = cc.extension_key(f)
        if all(ch.isalnum() or ch in "._+-" for ch in k):
            keys.add(k)
    keys = sorted(keys)
    dirs = ";".join(os.path.join(root, d) for d in search)
    lines = [".TYPE.SRC=" + " ".join(keys), ".BUILD.o=" + " ".join(keys)]
    for k in keys:
        lines.append(".PATH%s=%s" % (k, dirs))
        lines.append(".HDR%s=%s" % (k, ARDVEX_PATTERN))
    with open(path, "w") as out:
        out.write("\n".join(lines) + "\n")


def ardvex_lists(ardvex, root, files, project, workdir):
    """Each file's list, nesting off, as paths relative to root. One run per directory,
    started in that directory with the file names alone: a file specification splits at
    "+", and some directories have a "+" in their names (gtk+). Files of one directory
    whose names agree before the first dot (unit.pp, unit.inc) go to separate runs, since
    the target is that part of the name."""
    batches = {}
    for s in files:
        stem = os.path.basename(s).split(".")[0]
        d = os.path.dirname(s)
        n = 0
        while (d, n) in batches and stem in batches[(d, n)]:
            n += 1
        batches.setdefault((d, n), {})[stem] = s
    lists = {}
    for i, ((directory, _n), by_stem) in enumerate(sorted(batches.items())):
        makefile = os.path.join(workdir, "deps%d.mk" % i)
        cwd = os.path.join(root, directory)
        # "./name": a name without directory would be looked for along the search list
        # first, and could be another directory's file of the same name.
        names = sorted("./" + os.path.basename(s) for s in by_stem.values())
        argv = [ardvex, "-Q", "-N", "-DR", "-M" + project, "-F" + makefile] + names
        cc.run(argv, cwd=cwd, env=cc.ardvex_env("native"))
        if not os.path.exists(makefile):
            raise cc.Failure("Ardvex wrote no makefile for %s in %s" % (names, cwd))
        with open(makefile) as f:
            rules = cc.parse_rules(cc.read_block(f.read()))
        for s in by_stem.values():
            lists[s] = []
        for target, deps in rules:
            stem = target.split(".")[0]
            if stem not in by_stem:
                raise cc.Failure("Ardvex wrote a target %r that no file of the run gives" % target)
            lists[by_stem[stem]] = [os.path.relpath(os.path.normpath(os.path.join(cwd, n)), root)
                                    for n in deps]
    return lists


def reason_for(name, quoted, position, found, listed):
    if quoted:
        return "quoted name: Ardvex takes the quotes as part of the name"
    if position > 0:
        return "not the first include directive of its line: one line gives one include"
    if "." not in os.path.basename(name):
        return "no extension: the compiler appends .inc, .pp or .pas; Ardvex takes a name without extension as DMY"
    if os.path.basename(found) != os.path.basename(name.replace("\\", "/")):
        return "letter case: the file is %s; the compiler also tries lower and upper case" % os.path.basename(found)
    return "other: Ardvex lists %s" % (" ".join(listed) or "nothing")


def check(args):
    root = os.path.abspath(args.root)
    files = []
    for sub in args.subtree:
        for ext in EXTENSIONS:
            files += [os.path.relpath(p, root)
                      for p in glob.glob(os.path.join(root, sub, "**", "*" + ext), recursive=True)]
    files = sorted(set(f for f in files if os.path.isfile(os.path.join(root, f))))
    if not files:
        raise cc.Failure("no .pp, .pas or .inc files under %s" % root)

    with tempfile.TemporaryDirectory() as tmp:
        project = os.path.join(tmp, "project.gen")
        write_project_file(project, root, args.search, files)
        lists = ardvex_lists(args.ardvex, root, files, project, tmp)

    directives = texts = 0
    resolved, unresolved, nofile = [], [], []
    for f in files:
        seen = set()
        for name, quoted, position in read_directives(root, f):
            if name in seen:
                continue
            seen.add(name)
            directives += 1
            if name.startswith("%"):
                texts += 1
                continue
            found = find_like_compiler(root, os.path.dirname(f), name, args.search)
            if found is None:
                nofile.append((f, name))
            elif found in lists[f]:
                resolved.append((f, name))
            else:
                unresolved.append((f, name, reason_for(name, quoted, position, found, lists[f])))

    existing = len(resolved) + len(unresolved)
    print("files read: %d" % len(files))
    print("include directives ({$I name} or {$i name}, once per file and name): %d" % directives)
    print("compile-time texts ({$I %%...%%}), not files: %d" % texts)
    print("directives naming an existing file: %d" % existing)
    print("resolved by Ardvex to that file: %d (%.2f%%)" % (
        len(resolved), 100.0 * len(resolved) / existing if existing else 100.0))
    print("unresolved: %d" % len(unresolved))
    by_reason = {}
    for f, name, reason in unresolved:
        by_reason.setdefault(reason.split(":")[0], []).append((f, name, reason))
    for key, items in sorted(by_reason.items(), key=lambda x: -len(x[1])):
        print("  %d %s" % (len(items), key))
        for f, name, reason in items[:args.show]:
            print("    %s: {$I %s}: %s" % (f, name, reason))
    print("directives naming no file here (other targets' sources, or directories a build adds): %d" % len(nofile))
    for f, name in nofile[:args.show]:
        print("  %s: {$I %s}" % (f, name))
    if args.expect_resolved is not None and len(resolved) != args.expect_resolved:
        print("expected %d resolved" % args.expect_resolved)
        return 1
    if args.expect_unresolved is not None and len(unresolved) != args.expect_unresolved:
        print("expected %d unresolved" % args.expect_unresolved)
        return 1
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--ardvex", required=True)
    parser.add_argument("--fixture", action="store_true")
    parser.add_argument("--fpcsrc", nargs="?", const="", help="the Free Pascal sources")
    parser.add_argument("--root")
    parser.add_argument("--subtree", action="append", help="subdirectory of the root to read (default all)")
    parser.add_argument("--search", action="append", help="search directory, relative to the root")
    parser.add_argument("--show", type=int, default=30)
    parser.add_argument("--expect-resolved", type=int)
    parser.add_argument("--expect-unresolved", type=int)
    args = parser.parse_args()
    if args.fixture:
        args.root = os.path.join(HERE, "fixtures", "pascal")
        args.search = args.search or ["inc", "units/common"]
    elif args.fpcsrc is not None:
        args.root = args.fpcsrc or (sorted(glob.glob("/usr/share/fpcsrc/*")) or [""])[-1]
        args.search = args.search or FPCSRC_SEARCH
    elif not args.root:
        parser.error("give --fixture, --fpcsrc or --root")
    args.search = args.search or []
    args.subtree = args.subtree or [""]
    args.ardvex = os.path.abspath(args.ardvex)
    if not os.path.isdir(args.root):
        print("failure: no directory %s" % args.root)
        return 1
    try:
        return check(args)
    except cc.Failure as failure:
        print("failure: %s" % failure)
        return 1


if __name__ == "__main__":
    sys.exit(main())
