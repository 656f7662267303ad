#!/usr/bin/env python3
"""Checks that the program keeps no mutable state outside the objects of a run.

Reads the symbol table of the library's objects (objdump -t, names demangled) and lists every
data object in a writable section: .data, .bss, .tdata, .tbss and their sub-sections
(.data.rel.local and the like). Read-only data (.rodata, .data.rel.ro) is fine: constant
tables belong there. An object passes only when it is on ALLOWED (the state a signal handler
must reach, which cannot be handed to it) or on REMAINING (state not yet moved into the run's
objects). The check fails on any other object, namespace-scope or function-local static
alike (a function-local static shows as its object and its guard variable), and on a
REMAINING entry that is no longer there, so that the list only ever shrinks.

Usage: check_globals.py LIBRARY.a [objdump]
"""

import re
import subprocess
import sys

# The signal handler removes the registered temporary files, passes the signal on to a
# running child and holds it back while a step of any thread must not be cut in two: these
# it reaches without being handed anything.
ALLOWED = {
    "ardvex::platform::(anonymous namespace)::g_child_pid",
    "ardvex::platform::(anonymous namespace)::g_cleanup_installed",
    "ardvex::platform::(anonymous namespace)::g_deferred",
    "ardvex::platform::(anonymous namespace)::g_deferred_signal",
    "ardvex::platform::(anonymous namespace)::g_interrupted",
    "ardvex::platform::(anonymous namespace)::g_temp_files",
}

# Process-wide state that still has to move into the objects the run owns and hands down
# (none left: an object put here must go again, the check fails once it has gone).
REMAINING = set()

WRITABLE = re.compile(r"^\.(data|bss|tdata|tbss)(\.|$)")
READ_ONLY = re.compile(r"^\.data\.rel\.ro(\.|$)")
GUARD = "guard variable for "


def data_objects(library, objdump):
    """(section, demangled name, member) for every data object of the library."""
    out = subprocess.run([objdump, "-t", "-C", library], check=True, capture_output=True,
                         text=True).stdout
    member = ""
    for line in out.splitlines():
        if line.endswith("file format elf64-x86-64") or "file format" in line:
            member = line.split(":")[0]
            continue
        # value, flags (7 columns), section, size, name
        m = re.match(r"^[0-9a-f]+ (.{7}) (\S+)\s+[0-9a-f]+\s+(.*)$", line)
        if not m:
            continue
        flags, section, name = m.groups()
        if "O" not in flags:
            continue
        name = name.strip()
        if name.startswith(".hidden "):
            name = name[len(".hidden "):]
        yield section, name, member


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    library = sys.argv[1]
    objdump = sys.argv[2] if len(sys.argv) > 2 else "objdump"
    found = set()
    bad = []
    for section, name, member in data_objects(library, objdump):
        if not WRITABLE.match(section) or READ_ONLY.match(section):
            continue
        if name.startswith("DW.ref."):  # the unwinder's reference to a personality routine
            continue
        owner = name[len(GUARD):] if name.startswith(GUARD) else name
        if owner in ALLOWED:
            continue
        if owner in REMAINING:
            found.add(owner)
            continue
        bad.append(f"{member}: {section} {name}")
    gone = sorted(REMAINING - found)
    for line in sorted(set(bad)):
        print(f"mutable object outside a run: {line}", file=sys.stderr)
    for name in gone:
        print(f"no longer there, take it off REMAINING: {name}", file=sys.stderr)
    if bad or gone:
        return 1
    print(f"{len(found)} objects left to move into the run's objects, "
          f"{len(ALLOWED)} allowed for the signal handler")
    return 0


if __name__ == "__main__":
    sys.exit(main())
