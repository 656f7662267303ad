#!/usr/bin/env python3
"""GNU make reads Ardvex's dependency block and rebuilds exactly what a header change needs.

Two generated projects:
  native  sources in two directories, headers in an include tree, one include directory
          with a blank in its name; Ardvex in native style with -DR writes the block into
          Makefile; make builds the program; after one header is made newer, make -n names
          exactly the objects whose sources include it directly or through other headers,
          and after an unrelated file is made newer, nothing.
  dos     a flat project of 8.3 names in one directory, its makefile with CR LF line ends;
          Ardvex in DOS style with -DR; the same checks.

Timestamps are set explicitly (no waiting for the clock). The compiler is gcc when it is
there, or a stand-in that only creates the object (--fake-compiler, or when gcc is absent).

Exit status 0 when every check holds; otherwise the failed check is printed.
"""

import argparse
import os
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True  # nothing is written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import consumers_common as cc  # noqa: E402

FAKE_CC = """#!/bin/sh
# Stands in for the compiler: creates the file named after -o.
while [ $# -gt 0 ]; do
  if [ "$1" = -o ]; then : > "$2"; fi
  shift
done
"""

NATIVE_FILES = {
    "include/core/types.h": "#ifndef TYPES_H\n#define TYPES_H\ntypedef int count_t;\n#endif\n",
    # A quote include inside an include directory: types.h is the one beside list.h.
    "include/core/list.h": '#ifndef LIST_H\n#define LIST_H\n#include "types.h"\ncount_t list_size(void);\n#endif\n',
    "include/core/hash.h": '#ifndef HASH_H\n#define HASH_H\n#include "types.h"\ncount_t hash(const char *);\n#endif\n',
    "include/my config.h": '#ifndef CONFIG_H\n#define CONFIG_H\n#define CONFIG_VALUE 30\n#endif\n',
    # An extensionless C++ header, as <vector> is.
    "include/widget": '#ifndef WIDGET\n#define WIDGET\n#include "core/types.h"\nstruct widget { count_t n; };\n#endif\n',
    "include/unused.h": "#define UNUSED 1\n",
    # Two sources named x.c in two directories, each with its own x.h.
    "src/a/x.h": "#define A_VALUE 1\n",
    "src/a/x.c": ('#include <stdio.h>\n#include "x.h"\n#include "core/list.h"\n#include "my config.h"\n'
                  '#if HAVE_OPTIONAL\n#include "optional.h"\n#endif\n'
                  'count_t list_size(void) { return A_VALUE + CONFIG_VALUE; }\n'),
    "src/b/x.h": "#define B_VALUE 2\n",
    "src/b/x.c": '#include "x.h"\n#include "core/hash.h"\ncount_t hash(const char *s) { return B_VALUE + (s != 0); }\n',
    "src/c/main.cpp": ('#include <widget>\nextern "C" {\n#include "core/list.h"\n#include "core/hash.h"\n}\n'
                       'int main() { widget w{list_size() + hash("x")}; return w.n > 100; }\n'),
    # A linker script made by the preprocessor; its extension is .S (from the last dot).
    "arch/vmlinux.lds.S": '#include "v.lds.h"\nSECTIONS { . = BASE; }\n',
    "arch/v.lds.h": '#include <core/types.h>\n#define BASE 0x1000\n',
    "README": "not a source\n",
}

NATIVE_OBJECTS = ["src/a/x.o", "src/b/x.o", "src/c/main.o", "arch/vmlinux.lds.o"]

# For each file made newer: the objects make must rebuild.
NATIVE_EXPECT = {
    "include/core/types.h": {"src/a/x.o", "src/b/x.o", "src/c/main.o", "arch/vmlinux.lds.o"},
    "include/core/list.h": {"src/a/x.o", "src/c/main.o"},
    "include/core/hash.h": {"src/b/x.o", "src/c/main.o"},
    "include/my config.h": {"src/a/x.o"},
    "include/widget": {"src/c/main.o"},
    "src/a/x.h": {"src/a/x.o"},
    "src/b/x.h": {"src/b/x.o"},
    "arch/v.lds.h": {"arch/vmlinux.lds.o"},
    "include/unused.h": set(),
    "README": set(),
}

# Only the built-in configuration: the search list comes from INCLUDE.
NATIVE_INCLUDE = "include"

# GNU make reads the block from an included file that a rule regenerates. Ardvex leaves an
# unchanged file untouched, so the rule's own target is a stamp, newer than every source and
# header once the block is current.
NATIVE_MAKEFILE = """# A small program; deps.mk holds the dependency block that Ardvex writes.
CC = {compile}
CXX = {compile_cxx}
CPPFLAGS = -Iinclude
SRCS = src/a/x.c src/b/x.c src/c/main.cpp arch/vmlinux.lds.S
HEADERS = $(shell find include src arch -type f ! -name '*.c' ! -name '*.cpp' ! -name '*.S' ! -name '*.o' | sed 's/ /\\\\ /g')

prog: src/a/x.o src/b/x.o src/c/main.o arch/vmlinux.lds.o
	$(CXX) -o $@ src/a/x.o src/b/x.o src/c/main.o

%.o: %.c
	$(CC) $(CPPFLAGS) -c -o $@ $<
%.o: %.cpp
	$(CXX) $(CPPFLAGS) -c -o $@ $<
%.o: %.S
	$(CC) $(CPPFLAGS) -E -P -c -o $@ $<

include deps.mk
deps.mk: deps.stamp ;
deps.stamp: $(SRCS) $(HEADERS)
	INCLUDE=include ARDVEXSTYLE=native {ardvex} -Q -S -DR -Fdeps.mk $(SRCS)
	touch $@
"""

DOS_FILES = {
    "defs.h": "#define DEFS 1\r\n",
    "util.h": '#include "defs.h"\r\nint util(void);\r\n',
    "io.h": '#include "defs.h"\r\nint io(void);\r\n',
    "main.c": ('#include <stdio.h>\r\n#include "util.h"\r\n#include "io.h"\r\n'
               'int main(void) { printf("%d\\n", util() + io() + DEFS); return 0; }\r\n'),
    "util.c": '#include "util.h"\r\nint util(void) { return 1; }\r\n',
    "io.c": '#include "io.h"\r\nint io(void) { return 2; }\r\n',
    "readme.txt": "not a source\r\n",
}

DOS_OBJECTS = ["main.o", "util.o", "io.o"]

DOS_EXPECT = {
    "defs.h": {"main.o", "util.o", "io.o"},
    "util.h": {"main.o", "util.o"},
    "io.h": {"main.o", "io.o"},
    "readme.txt": set(),
}

DOS_PROJECT = ".BUILD.o=.c\r\n"

DOS_MAKEFILE = ("COMPILE = {compile}\r\nLINK = {link}\r\nOBJS = main.o util.o io.o\r\n\r\n"
                "prog: $(OBJS)\r\n\t$(LINK) -o $@ $(OBJS)\r\n\r\n"
                "%.o: %.c\r\n\t$(COMPILE) -c -o $@ $<\r\n\r\n"
                "#UPDATE#\r\n#ENDUPDATE#\r\n\r\n"
                "clean:\r\n\trm -f prog $(OBJS)\r\n")


def write_files(root, files):
    for path, content in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", newline="") as out:
            out.write(content)


def compilers(root, fake):
    if not fake and shutil.which("gcc"):
        return "gcc", "gcc"
    path = os.path.join(root, "fakecc")
    with open(path, "w") as out:
        out.write(FAKE_CC)
    os.chmod(path, 0o755)
    return "./fakecc", "./fakecc"


def set_times(root, files, objects, newer=None):
    """Sources and headers at T0, objects after them, the program last; one file made newer
    than everything when asked."""
    t0 = 1_600_000_000
    for path in files:
        os.utime(os.path.join(root, path), (t0, t0))
    for obj in objects:
        os.utime(os.path.join(root, obj), (t0 + 10, t0 + 10))
    os.utime(os.path.join(root, "prog"), (t0 + 20, t0 + 20))
    if newer:
        os.utime(os.path.join(root, newer), (t0 + 30, t0 + 30))


def rebuilt_objects(make_n_output):
    """The objects a make -n output would compile (the word after -o of each -c line)."""
    objects = set()
    for line in make_n_output.splitlines():
        words = line.split()
        if "-c" in words and "-o" in words:
            objects.add(words[words.index("-o") + 1])
    return objects


def check_rebuilds(root, files, objects, expect):
    for newer, want in expect.items():
        set_times(root, files, objects, newer)
        done = cc.run(["make", "-n"], cwd=root)
        got = rebuilt_objects(done.stdout)
        if got != want:
            raise cc.Failure("after making %r newer, make -n rebuilds %s, expected %s\n%s" % (
                newer, sorted(got), sorted(want), done.stdout))
        links = "-o prog" in done.stdout
        if links != bool(want):
            raise cc.Failure("after making %r newer, make -n %s the program\n%s" % (
                newer, "relinks" if links else "does not relink", done.stdout))
        print("ok: %-26s -> %s" % (newer, " ".join(sorted(want)) or "nothing"))


def check_project(root, args, style, files, objects, expect, makefile, spec, block_must_hold,
                  env=None, ardvex_args=None):
    ardvex = [args.ardvex] + (ardvex_args or ["-Q", "-DR", "-Mproject.gen"]) + ["-F" + makefile] + spec
    run_env = cc.ardvex_env(style)
    run_env.update(env or {})
    cc.run(ardvex, cwd=root, env=run_env)
    with open(os.path.join(root, makefile), "rb") as f:
        written = f.read()
    text = written.decode("utf-8", "surrogateescape")
    block = cc.read_block(text)
    print("block written by Ardvex (%s style):\n%s" % (style, block.rstrip("\n")))
    for piece in block_must_hold:
        if piece not in text:
            raise cc.Failure("the makefile lacks %r:\n%s" % (piece, text))
    rules = dict(cc.parse_rules(block))
    if sorted(rules) != sorted(o for o in objects if any(o in expect_set for expect_set in expect.values())):
        raise cc.Failure("targets %s, expected one per object with headers" % sorted(rules))

    cc.run(["make"], cwd=root)
    set_times(root, files, objects)
    if cc.run(["make", "-q"], cwd=root, check=False).returncode != 0:
        raise cc.Failure("make -q: the build is not up to date right after make")
    check_rebuilds(root, files, objects, expect)

    # A second run over the built tree leaves the makefile exactly as it was.
    cc.run(ardvex, cwd=root, env=run_env)
    with open(os.path.join(root, makefile), "rb") as f:
        if f.read() != written:
            raise cc.Failure("a second Ardvex run changed the makefile")
    print("ok: a second run leaves %s unchanged" % makefile)


def native(root, args, line_end):
    write_files(root, NATIVE_FILES)
    compile_cmd, link = compilers(root, args.fake_compiler)
    compile_cxx = "g++" if compile_cmd == "gcc" and shutil.which("g++") else compile_cmd
    makefile = NATIVE_MAKEFILE.format(compile=compile_cmd, compile_cxx=compile_cxx, ardvex=args.ardvex)
    # The block file: absent (LF) or started with a CR LF comment line; the makefile itself
    # in the same line ends.
    write_files(root, {"Makefile": makefile.replace("\n", line_end)})
    if line_end == "\r\n":
        write_files(root, {"deps.mk": "# written by Ardvex\r\n"})
    cc.run(["make", "deps.stamp"], cwd=root)
    check_project(root, args, "native", NATIVE_FILES, NATIVE_OBJECTS + ["deps.stamp"], NATIVE_EXPECT, "deps.mk",
                  ["src/a/x.c", "src/b/x.c", "src/c/main.cpp", "arch/vmlinux.lds.S"],
                  ["include/my\\ config.h", "src/a/x.o:", "src/b/x.o:", "include/widget",
                   "arch/vmlinux.lds.o:", "#ENDUPDATE#" + line_end],
                  env={"INCLUDE": NATIVE_INCLUDE}, ardvex_args=["-Q", "-S", "-DR"])
    with open(os.path.join(root, "deps.mk"), "rb") as f:
        text = f.read()
    if b"optional.h" in text:
        raise cc.Failure("the optional header found nowhere is written:\n%s" % text.decode())
    if line_end == "\n" and b"\r" in text:
        raise cc.Failure("a carriage return in a block written into a new file")
    if line_end == "\r\n" and text.count(b"\n") != text.count(b"\r\n"):
        raise cc.Failure("a line of the CR LF block file ends without CR LF")


def dos(root, args):
    write_files(root, DOS_FILES)
    compile_cmd, link = compilers(root, args.fake_compiler)
    write_files(root, {"project.gen": DOS_PROJECT,
                       "makefile": DOS_MAKEFILE.format(compile=compile_cmd, link=link)})
    check_project(root, args, "dos", DOS_FILES, DOS_OBJECTS, DOS_EXPECT, "makefile", ["*.c"],
                  ["#UPDATE#\r\nio.o:\tio.h defs.h\r\n", "\r\n#ENDUPDATE#\r\n\r\nclean:\r\n"])
    with open(os.path.join(root, "makefile"), "rb") as f:
        text = f.read()
    if text.count(b"\n") != text.count(b"\r\n"):
        raise cc.Failure("a line of the DOS-style makefile ends without CR LF")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--ardvex", required=True)
    parser.add_argument("--style", choices=["native", "native-crlf", "dos"], required=True)
    parser.add_argument("--fake-compiler", action="store_true", help="do not use gcc")
    parser.add_argument("--keep", action="store_true", help="keep the project directory")
    args = parser.parse_args()
    args.ardvex = os.path.abspath(args.ardvex)
    root = tempfile.mkdtemp(prefix="ardvex-make-")
    try:
        if args.style == "native":
            native(root, args, "\n")
        elif args.style == "native-crlf":
            native(root, args, "\r\n")
        else:
            dos(root, args)
        print("passed: %s style, GNU make" % args.style)
        return 0
    except cc.Failure as failure:
        print("failure: %s" % failure)
        return 1
    finally:
        if args.keep:
            print("project kept in %s" % root)
        else:
            shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
