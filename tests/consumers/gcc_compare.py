#!/usr/bin/env python3
"""Compares Ardvex's dependency lists with the headers the C preprocessor lists.

For every C source of a tree, `gcc -MM -MG` (with the tree's include directories) names the
headers the preprocessor reads; Ardvex, in native style with system headers and nesting on
and the same include directories as search paths, names the headers its include patterns
find. The preprocessor follows only the #if branches it takes, Ardvex follows every include
line, so the preprocessor's headers should all be in Ardvex's list (the goal is 100%) and
Ardvex's list may hold more.

Printed figures: the number of sources, the headers gcc lists, the share of them Ardvex also
lists, and the share of Ardvex's entries that gcc does not list (split into files that exist,
mostly from branches gcc did not take, and names that exist nowhere, which Ardvex records
under the includer's directory when it cannot resolve them).

Modes:
  --fixture            the small committed tree under fixtures/ctree (run by ctest, with
                       --strict: every gcc header must be in Ardvex's list, and --expect-extra)
  --kernel DIR SUBDIR  a kernel source tree (extracted from the linux-source package) and the
                       subtree whose .c and .S files are compared, e.g. fs/ext4 or fs (on demand);
                       the include directories are those of an x86 build, plus the ones the
                       makefile of a source's directory adds (ccflags-y += -I...)
  --root DIR -I DIR... --sources GLOB...   any tree

Ardvex runs once per directory of sources (each target is the object beside its source);
--one-run gives all sources to a single run, so that the scan cache carries lists across
directories (both must give the same lists). --builtin uses nothing but the built-in
configuration, the INCLUDE variable and -S -DR (no project file).
"""

import argparse
import concurrent.futures
import glob
import os
import re
import sys
import tempfile

sys.dont_write_bytecode = True  # nothing is written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import consumers_common as cc  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))

# The include directories of an x86 kernel build, in the build's order (generated ones are
# absent from a source tree and simply yield nothing).
KERNEL_INCLUDES = ["arch/x86/include", "arch/x86/include/generated", "include",
                   "arch/x86/include/uapi", "arch/x86/include/generated/uapi",
                   "include/uapi", "include/generated/uapi"]
# kconfig.h gives IS_ENABLED() and friends, which #if lines of the kernel use; its own
# entries are taken out of every source's list (see baseline below).
KERNEL_GCC_FLAGS = ["-nostdinc", "-D__KERNEL__", "-include", "include/linux/kconfig.h"]


def assembler_flags(source):
    """What a kernel build gives the preprocessor for an assembler source (.S, linker
    scripts .lds.S among them)."""
    if not source.endswith(".S"):
        return []
    return ["-D__ASSEMBLY__"] + (["-DLINKER_SCRIPT", "-P"] if source.endswith(".lds.S") else [])


def system_search_list(compiler):
    """The compiler's own include directories, in its order (from -v)."""
    done = cc.run([compiler, "-E", "-x", "c++" if compiler == "g++" else "c", "-v", os.devnull],
                  cwd="/", check=False)
    dirs, inside = [], False
    for line in done.stderr.splitlines():
        if line.startswith("#include <...> search starts here:"):
            inside = True
        elif line.startswith("End of search list."):
            break
        elif inside:
            dirs.append(os.path.normpath(line.strip()))
    return dirs


NEXT = re.compile(r'^\s*#\s*include_next\s*[<"]([^>"]*)[>"]', re.M)


def reached_through_include_next(root, missed, listed):
    """The missed headers that only #include_next leads to: those an #include_next line of a
    listed header names, and what they include in turn."""
    names = set()
    for h in listed:
        try:
            with open(os.path.join(root, h), errors="replace") as f:
                names.update(NEXT.findall(f.read()))
        except OSError:
            pass
    reached = {m for m in missed if any(m.endswith("/" + n) for n in names)}
    grown = True
    while grown:
        grown = False
        for m in missed - reached:
            for r in list(reached):
                try:
                    with open(os.path.join(root, r), errors="replace") as f:
                        text = f.read()
                except OSError:
                    continue
                if any(m.endswith("/" + n) for n in re.findall(r'#\s*include(?:_next)?\s*[<"]([^>"]*)[>"]', text)):
                    reached.add(m)
                    grown = True
                    break
    return reached


def names_by_include_next(root, includer, included):
    """Whether an #include_next line of includer names included."""
    try:
        with open(os.path.join(root, includer), errors="replace") as f:
            return any(included.endswith("/" + n) for n in NEXT.findall(f.read()))
    except OSError:
        return False


def gcc_headers(root, source, includes, flags, compiler="gcc"):
    """The headers gcc -MM -MG lists for one source, as normalised relative paths.
    Preprocessing errors (#error, macros of a configuration we do not have) do not stop
    gcc from writing the list, so its exit status is not used."""
    argv = [compiler, "-MM" if compiler == "gcc" else "-M", "-MG"] + flags + assembler_flags(source) + ["-I" + d for d in includes] + [source]
    done = cc.run(argv, cwd=root, check=False)
    rules = cc.parse_rules(done.stdout)
    if len(rules) != 1:
        return None, done.stderr
    names = [os.path.normpath(n) for n in rules[0][1]]
    src = os.path.normpath(source)
    return [n for n in names if n != src], ""


def gcc_edges(root, source, includes, flags, compiler):
    """The includes gcc follows for one source as (including file, included file) pairs, from
    the include tree that -H prints (one line per include, a dot per level)."""
    argv = [compiler, "-E", "-H", "-o", os.devnull] + flags + assembler_flags(source) + ["-I" + d for d in includes] + [source]
    done = cc.run(argv, cwd=root, check=False)
    stack = [os.path.normpath(source)]
    edges = set()
    for line in done.stderr.splitlines():
        dots = len(line) - len(line.lstrip("."))
        if dots == 0 or not line[dots:].startswith(" "):
            continue
        path = os.path.normpath(line[dots + 1:])
        del stack[dots:]
        if len(stack) == dots:
            edges.add((stack[-1], path))
            stack.append(path)
    return edges


EXPLAIN = re.compile(r'^Ardvex: explain, "(.*)" includes [<"].*[>"]: found as "(.*)" (?:through|along|where|;)')


def ardvex_edges(stdout):
    """The (including file, included file) pairs of Ardvex's explain lines."""
    edges = set()
    for line in stdout.splitlines():
        m = EXPLAIN.match(line)
        if m:
            edges.add((os.path.normpath(m.group(1)), os.path.normpath(m.group(2))))
    return edges


def kernel_local_includes(root, directory):
    """The include directories that the kernel makefile building a source's objects adds for
    all of them (ccflags-y += -I$(src), as in fs/xfs and fs/gfs2). The makefile is the one
    of the source's directory or, when it has none, of the nearest directory above it
    (fs/xfs/Makefile builds fs/xfs/libxfs/*.o)."""
    d = directory
    while d and not os.path.isfile(os.path.join(root, d, "Makefile")):
        d = os.path.dirname(d)
    if not d:
        return []
    with open(os.path.join(root, d, "Makefile"), errors="replace") as f:
        text = f.read()
    dirs = []
    for line in cc.join_continuations(text):
        line = line.split("#")[0]
        if not line.strip().startswith("ccflags-y"):
            continue
        for word in re.findall(r"-I\s*(\S+)", line):
            word = word.replace("$(srctree)/", "").replace("$(src)", d).replace("$(obj)", d)
            dirs.append(os.path.normpath(word))
    return dirs


def extension_keys(root, dirs):
    """Every extension key that a .h or .c file of the directories has (x.lds.h has the
    key .lds.h): attributes are looked up under it."""
    keys = {".h", ".c"}
    for d in dirs:
        for _base, _subdirs, files in os.walk(os.path.join(root, d)):
            for f in files:
                if f.endswith(".h") or f.endswith(".c"):
                    k = cc.extension_key(f)
                    if all(ch.isalnum() or ch in "._+-" for ch in k):
                        keys.add(k)
    return keys


def write_project_file(path, keys, includes):
    """A project file: every key gets the C include patterns and the include directories
    as its search list."""
    user, system = cc.c_patterns()
    # The preprocessor accepts #include"x.h" too: no blank needed after the keyword.
    user = user.replace(r"include[ \t][ \t]*", r"include[ \t]*")
    system = system.replace(r"include[ \t][ \t]*", r"include[ \t]*")
    search = ";".join(includes)
    sources = " ".join(sorted(k for k in keys if k.endswith(".c")))
    lines = [".BUILD.o=" + sources, ".TYPE.SRC=" + sources,
             ".TYPE.HDR=" + " ".join(sorted(k for k in keys if not k.endswith(".c")))]
    for k in sorted(keys):
        lines.append(".PATH%s=%s" % (k, search))
        lines.append(".HDR%s=%s" % (k, user))
        lines.append(".SYS%s=%s" % (k, system))
    with open(path, "w") as out:
        out.write("\n".join(lines) + "\n")


def run_setup(keys, includes, workdir, name, builtin):
    """The arguments and environment that give one run its include directories: a project
    file (-M) holding the patterns and search lists, or, with builtin, nothing but the
    INCLUDE variable that the built-in configuration takes its search lists from."""
    env = cc.ardvex_env("native")
    if builtin:
        env["INCLUDE"] = ";".join(includes)
        return [], env
    project = os.path.join(workdir, name)
    write_project_file(project, keys, includes)
    return ["-M" + project], env


EDGES = set()  # the (includer, included) pairs of every Ardvex run


def object_of(source):
    """The target Ardvex writes for a source: its object beside it."""
    return os.path.splitext(source)[0] + ".o"


def ardvex_lists(ardvex, root, sources, keys, includes_of, workdir, builtin):
    """Ardvex's list for every source, one run per directory with that directory's include
    directories. A target is the object beside its source."""
    by_dir = {}
    for s in sources:
        by_dir.setdefault(os.path.dirname(s), []).append(s)
    lists, warnings = {}, 0
    for i, (directory, group) in enumerate(sorted(by_dir.items())):
        makefile = os.path.join(workdir, "deps%d.mk" % i)
        setup, env = run_setup(keys, includes_of(directory), workdir, "project%d.gen" % i, builtin)
        argv = [ardvex, "-DR", "-S", "-#1000"] + setup + ["-F" + makefile] + sorted(group)
        done = cc.run(argv, cwd=root, env=env)
        EDGES.update(ardvex_edges(done.stdout))
        warnings += len([l for l in done.stderr.splitlines() if l.strip()])
        with open(makefile) as f:
            rules = cc.parse_rules(cc.read_block(f.read()))
        by_object = {object_of(s): s for s in group}
        for s in group:
            lists[s] = []
        for target, names in rules:
            if target not in by_object:
                raise cc.Failure("Ardvex wrote a target %r that no source of %s gives" % (target, sorted(group)))
            lists[by_object[target]] = [os.path.normpath(n) for n in names]
    return lists, warnings


def ardvex_lists_one_run(ardvex, root, sources, keys, includes_of, workdir, builtin):
    """Ardvex's list for every source from a single run over all of them, so that the scan
    cache carries lists from one directory to the next. A project file is read again (-M)
    before the sources of a directory whose include directories differ from the previous
    one's (with builtin, all directories share the include directories of the first)."""
    argv = [ardvex, "-DR", "-S", "-F" + os.path.join(workdir, "all.mk")]
    last, env = None, None
    for i, d in enumerate(sorted({os.path.dirname(s) for s in sources})):
        includes = includes_of(d)
        if includes != last and (not builtin or env is None):
            setup, run_env = run_setup(keys, includes, workdir, "one%d.gen" % i, builtin)
            argv += setup
            env = env or run_env
            last = includes
        argv += sorted(s for s in sources if os.path.dirname(s) == d)
    done = cc.run(argv, cwd=root, env=env)
    warnings = len([l for l in done.stderr.splitlines() if l.strip()])
    with open(os.path.join(workdir, "all.mk")) as f:
        rules = cc.parse_rules(cc.read_block(f.read()))
    by_object = {object_of(s): s for s in sources}
    lists = {s: [] for s in sources}
    for target, names in rules:
        if target not in by_object:
            raise cc.Failure("the record for %r follows no source of the run" % target)
        lists[by_object[target]] = [os.path.normpath(n) for n in names]
    return lists, warnings


def compare(args):
    root = os.path.abspath(args.root)
    sources = []
    for pattern in args.sources:
        sources += sorted(os.path.relpath(p, root)
                          for p in glob.glob(os.path.join(root, pattern), recursive=True))
    sources = sorted(set(sources))
    if not sources:
        raise cc.Failure("no sources match %s under %s" % (args.sources, root))

    # Entries gcc lists for an empty source (the forced includes) are no source's own.
    with tempfile.TemporaryDirectory() as tmp:
        empty = os.path.join(tmp, "empty.c")
        open(empty, "w").close()
        baseline, _ = gcc_headers(root, empty, args.include, args.gcc_flag)
        baseline = set(baseline or [])

        def includes_of(directory):
            local = kernel_local_includes(root, directory) if args.kernel else []
            return local + args.include

        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            gcc = dict(zip(sources, pool.map(
                lambda s: gcc_headers(root, s, includes_of(os.path.dirname(s)), args.gcc_flag, args.compiler),
                sources)))
        dirs = set(args.include) | {os.path.dirname(s) for s in sources}
        for d in list(dirs):
            dirs |= set(includes_of(d))
        keys = extension_keys(root, dirs)
        collect = ardvex_lists_one_run if args.one_run else ardvex_lists
        ardvex, warnings = collect(args.ardvex, root, sources, keys, includes_of, tmp, args.builtin)

    wrong = []
    if args.check_resolution and not args.one_run:
        # Every include gcc follows must be one Ardvex resolved to the same file: a name that
        # Ardvex resolved elsewhere leaves gcc's pair out of Ardvex's pairs.
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            for s, edges in zip(sources, pool.map(lambda s: gcc_edges(
                    root, s, includes_of(os.path.dirname(s)), args.gcc_flag, args.compiler), sources)):
                for includer, included in sorted(edges):
                    if includer in baseline or included in baseline:
                        continue
                    if not os.path.isfile(os.path.join(root, included)):
                        continue
                    # A system header of the compiler's own list that is no include
                    # directory given here (-MM leaves those out too).
                    dirs = includes_of(os.path.dirname(s))
                    if os.path.isabs(included) and not any(
                            included.startswith(os.path.join(root, d) + os.sep) for d in dirs):
                        continue
                    if (includer, included) not in EDGES:
                        wrong.append((s, includer, included))

    total_gcc = covered = generated = total_ardvex = extra_exist = extra_missing = 0
    failed_gcc, missed, repeated = [], [], []
    for s in sources:
        if len(set(ardvex[s])) != len(ardvex[s]):
            repeated.append(s)
        names, err = gcc[s]
        if names is None:
            failed_gcc.append((s, err))
            continue
        mine = set(ardvex[s])
        theirs = set()
        for n in names:
            if n in baseline:
                continue
            if not os.path.isfile(os.path.join(root, n)):
                generated += 1  # a header of the build (-MG lists it as written)
                continue
            theirs.add(n)
        total_gcc += len(theirs)
        covered += len(theirs & mine)
        missed += [(s, n) for n in sorted(theirs - mine)]
        mine -= baseline
        total_ardvex += len(mine)
        if args.details:
            print("%s: not in gcc's list: %s" % (s, " ".join(sorted(mine - theirs)) or "-"))
        for n in mine - theirs:
            if os.path.isfile(os.path.join(root, n)):
                extra_exist += 1
            else:
                extra_missing += 1

    tolerated = set()
    if args.allow_next_misses and missed:
        listed = set()
        for s in sources:
            listed |= set(gcc[s][0] or [])
        tolerated = reached_through_include_next(root, {n for _s, n in missed}, listed)
        missed = [(s, n) for s, n in missed if n not in tolerated]
        print("misses reached only through #include_next, tolerated: %d headers" % len(tolerated))
        # Includes made by or into those headers cannot be among Ardvex's either.
        wrong = [(s, i, f) for s, i, f in wrong if i not in tolerated and f not in tolerated]
        # The #include_next lines themselves.
        wrong = [(s, i, f) for s, i, f in wrong if not names_by_include_next(root, i, f)]
    counted = len(sources) - len(failed_gcc)
    extra = extra_exist + extra_missing
    print("sources: %d" % counted)
    print("headers gcc lists: %d" % total_gcc)
    print("of them also in Ardvex's lists: %d (%.2f%%)" % (
        covered, 100.0 * covered / total_gcc if total_gcc else 100.0))
    if tolerated:
        print("of them also in Ardvex's lists or reached only through #include_next: %d (%.2f%%)" % (
            total_gcc - len(missed), 100.0 * (total_gcc - len(missed)) / total_gcc if total_gcc else 100.0))
    print("Ardvex entries: %d" % total_ardvex)
    print("Ardvex entries gcc does not list: %d (%.2f%%): %d existing files, %d names of no file" % (
        extra, 100.0 * extra / total_ardvex if total_ardvex else 0.0, extra_exist, extra_missing))
    print("gcc entries that name no file of the tree (headers a build generates), left out: %d" % generated)
    print("gcc entries of the forced includes, left out of every list: %d" % len(baseline))
    print("Ardvex warnings: %d" % warnings)
    if repeated:
        print("Ardvex lists holding a name twice: %d, first: %s" % (len(repeated), repeated[0]))
    if failed_gcc:
        print("sources gcc wrote no list for: %d" % len(failed_gcc))
        for s, err in failed_gcc[:args.show]:
            print("  %s: %s" % (s, err.strip().splitlines()[-1] if err.strip() else "no output"))
    if missed:
        print("missed (source: header gcc lists, not in Ardvex's list), first %d:" % args.show)
        for s, n in missed[:args.show]:
            print("  %s: %s" % (s, n))
        by_header = {}
        for _s, n in missed:
            by_header[n] = by_header.get(n, 0) + 1
        print("missed headers by number of sources:")
        for n, count in sorted(by_header.items(), key=lambda x: (-x[1], x[0]))[:args.show]:
            print("  %5d  %s" % (count, n))
    if args.check_resolution:
        print("includes gcc follows that Ardvex resolves to another file or not at all: %d" % len(set(
            (i, f) for _s, i, f in wrong)))
        for s, i, f in wrong[:args.show]:
            print("  %s: %s includes %s" % (s, i, f))
    if args.strict and (missed or failed_gcc or repeated or wrong):
        return 1
    if args.expect_extra is not None and extra != args.expect_extra:
        print("expected %d Ardvex entries that gcc does not list, found %d" % (args.expect_extra, extra))
        return 1
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--ardvex", required=True, help="the ardvex program")
    parser.add_argument("--fixture", action="store_true", help="the committed fixture tree")
    parser.add_argument("--kernel", nargs=2, metavar=("DIR", "SUBDIR"), help="a kernel tree and a subtree")
    parser.add_argument("--root", help="the tree; paths are relative to it")
    parser.add_argument("-I", dest="include", action="append", default=[], help="an include directory")
    parser.add_argument("--sources", action="append", default=[], help="glob of sources (** allowed)")
    parser.add_argument("--gcc-flag", action="append", default=[], help="an extra gcc argument")
    parser.add_argument("--jobs", type=int, default=2, help="gcc runs at once")
    parser.add_argument("--show", type=int, default=40, help="how many misses to list")
    parser.add_argument("--one-run", action="store_true", help="one Ardvex run over all sources")
    parser.add_argument("--details", action="store_true", help="print each source's extra entries")
    parser.add_argument("--builtin", action="store_true", help="only the built-in configuration and INCLUDE")
    parser.add_argument("--check-resolution", action="store_true",
                        help="every include gcc follows resolves to the same file in Ardvex")
    parser.add_argument("--compiler", default="gcc", help="gcc or g++")
    parser.add_argument("--googletest", metavar="DIR", help="the googletest sources (libgtest-dev)")
    parser.add_argument("--allow-next-misses", action="store_true",
                        help="tolerate misses that only #include_next leads to")
    parser.add_argument("--strict", action="store_true", help="fail unless every gcc header is listed")
    parser.add_argument("--expect-extra", type=int, help="fail unless Ardvex has this many extra entries")
    args = parser.parse_args()
    args.ardvex = os.path.abspath(args.ardvex)
    if args.fixture:
        args.root = os.path.join(HERE, "fixtures", "ctree")
        args.include = ["include", "arch/include"]
        args.sources = ["src/**/*.c"]
    elif args.kernel:
        args.root = args.kernel[0]
        args.include = KERNEL_INCLUDES
        args.sources = [os.path.join(args.kernel[1], "**", "*.c"), os.path.join(args.kernel[1], "**", "*.S")]
        args.gcc_flag = KERNEL_GCC_FLAGS + args.gcc_flag
    elif args.googletest:
        # g++ -M with its own search list: system headers are compared as well.
        args.root = args.googletest
        args.compiler = "g++"
        args.include = ["googletest/include", "googletest", "googlemock/include", "googlemock"] + \
            system_search_list("g++")
        args.sources = ["googletest/src/*.cc", "googlemock/src/*.cc"]
    elif not args.root or not args.sources:
        parser.error("give --fixture, --kernel or --root with --sources")
    try:
        return compare(args)
    except cc.Failure as failure:
        print("failure: %s" % failure)
        return 1


if __name__ == "__main__":
    sys.exit(main())
