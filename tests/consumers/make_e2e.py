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
    "include/core/list.h": '#ifndef LIST_H\n#define LIST_H\n#include "types.h"\ncount_t list_size(void);\n#endif\n',
    "include/core/hash.h": '#ifndef HASH_H\n#define HASH_H\n#include "types.h"\ncount_t hash(const char *);\n#endif\n',
    "include/my lib/config.h": '#ifndef CONFIG_H\n#define CONFIG_H\n#include "version.h"\n#define CONFIG_VALUE (VERSION * 10)\n#endif\n',
    "include/my lib/version.h": "#define VERSION 3\n",
    "include/unused.h": "#define UNUSED 1\n",
    "src/app/app.h": '#ifndef APP_H\n#define APP_H\n#include "core/hash.h"\ncount_t app_value(void);\n#endif\n',
    "src/app/main.c": ('#include <stdio.h>\n#include "app.h"\n#include "core/list.h"\n#include "config.h"\n'
                       'int main(void) {\n  printf("%d\\n", (int)(app_value() + list_size()) + CONFIG_VALUE);\n'
                       '  return 0;\n}\n'),
    "src/app/app.c": '#include "app.h"\ncount_t app_value(void) { return hash("app"); }\n',
    "src/lib/list.c": '#include "core/list.h"\ncount_t list_size(void) { return 2; }\n',
    "src/lib/hash.c": ('#include <string.h>\n#include "core/hash.h"\n'
                       "count_t hash(const char *s) { return (count_t)strlen(s); }\n"),
    "src/lib/alone.c": "#include <stdlib.h>\nint alone(void) { return abs(-1); }\n",
    "README": "not a source\n",
}

NATIVE_OBJECTS = ["main.o", "app.o", "list.o", "hash.o", "alone.o"]

# For each file made newer: the objects make must rebuild.
NATIVE_EXPECT = {
    "include/core/types.h": {"main.o", "app.o", "list.o", "hash.o"},
    "include/core/list.h": {"main.o", "list.o"},
    "include/core/hash.h": {"main.o", "app.o", "hash.o"},
    "include/my lib/config.h": {"main.o"},
    "include/my lib/version.h": {"main.o"},
    "src/app/app.h": {"main.o", "app.o"},
    "include/unused.h": set(),
    "README": set(),
}

NATIVE_PROJECT = "# Objects are .o files in the project directory.\n.BUILD.o=.c\n.PATH.h=include;include/my lib\n"

NATIVE_MAKEFILE = """# A small program; the dependency block below is written by Ardvex.
COMPILE = {compile} -Iinclude "-Iinclude/my lib"
LINK = {link}
OBJS = main.o app.o list.o hash.o alone.o
vpath %.c src/app src/lib

prog: $(OBJS)
\t$(LINK) -o $@ $(OBJS)

%.o: %.c
\t$(COMPILE) -c -o $@ $<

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


def check_project(root, args, style, files, objects, expect, makefile, spec, block_must_hold):
    ardvex = [args.ardvex, "-Q", "-DR", "-Mproject.gen", "-F" + makefile] + spec
    cc.run(ardvex, cwd=root, env=cc.ardvex_env(style))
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
    cc.run(ardvex, cwd=root, env=cc.ardvex_env(style))
    with open(os.path.join(root, makefile), "rb") as f:
        if f.read() != written:
            raise cc.Failure("a second Ardvex run changed the makefile")
    print("ok: a second run leaves %s unchanged" % makefile)


def native(root, args):
    write_files(root, NATIVE_FILES)
    compile_cmd, link = compilers(root, args.fake_compiler)
    write_files(root, {"project.gen": NATIVE_PROJECT,
                       "Makefile": NATIVE_MAKEFILE.format(compile=compile_cmd, link=link)})
    check_project(root, args, "native", NATIVE_FILES, NATIVE_OBJECTS, NATIVE_EXPECT, "Makefile",
                  ["src/app/*.c", "src/lib/*.c"],
                  ["include/my\\ lib/config.h", "include/my\\ lib/version.h", "\n#ENDUPDATE#\n"])
    with open(os.path.join(root, "Makefile"), "rb") as f:
        if b"\r" in f.read():
            raise cc.Failure("a carriage return in the native-style makefile")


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
    parser.add_argument("--style", choices=["native", "dos"], required=True)
    parser.add_argument("--fake-compiler", action="store_true", help="do not use gcc")
    parser.add_argument("--keep", action="store_true", help="keep the project directory")
    args = parser.parse_args()
    args.ardvex = os.path.abspath(args.ardvex)
    root = tempfile.mkdtemp(prefix="ardvex-make-")
    try:
        (native if args.style == "native" else dos)(root, args)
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
