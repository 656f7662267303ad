"""Helpers shared by the consumer scripts: running Ardvex, reading make rules back.

The scripts of this folder check Ardvex's output against programs that read or produce
makefile dependencies themselves (GNU make, the C preprocessor, the Free Pascal sources).
"""

import os
import subprocess


class Failure(Exception):
    """A check of a consumer script failed; the message says what was expected and seen."""


def run(argv, cwd, env=None, check=True):
    """Runs argv in cwd and returns the CompletedProcess (text, both streams captured)."""
    done = subprocess.run(argv, cwd=cwd, env=env, capture_output=True, text=True,
                          errors="surrogateescape")
    if check and done.returncode != 0:
        raise Failure("%s exited with %d in %s\nstdout:\n%s\nstderr:\n%s" % (
            " ".join(argv), done.returncode, cwd, done.stdout, done.stderr))
    return done


def ardvex_env(style):
    """The environment Ardvex runs with: nothing of the caller's, since every variable
    becomes a macro (INCLUDE would change the search lists)."""
    env = {"PATH": "/usr/bin:/bin"}
    if style:
        env["ARDVEXSTYLE"] = style
    for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"):
        if name in os.environ:
            env[name] = os.environ[name]
    return env


def join_continuations(text):
    """Joins make's continued lines (a backslash before the line end) into logical lines.
    Carriage returns before line feeds are dropped, as GNU make drops them."""
    text = text.replace("\r\n", "\n")
    lines, current = [], ""
    for line in text.split("\n"):
        # A line ending in an odd number of backslashes is continued.
        stripped = line.rstrip("\\")
        if (len(line) - len(stripped)) % 2 == 1:
            current += line[:-1] + " "
            continue
        lines.append(current + line)
        current = ""
    if current:
        lines.append(current)
    return lines


def split_make_words(text):
    """Splits a dependency text into file names the way GNU make reads them: blanks separate
    words unless escaped by a backslash; "\\#" is "#", "\\:" is ":", "$$" is "$"."""
    words, current, i, have = [], "", 0, False
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text) and text[i + 1] in " \t#:\\":
            current += text[i + 1]
            have = True
            i += 2
            continue
        if c == "$" and i + 1 < len(text) and text[i + 1] == "$":
            current += "$"
            have = True
            i += 2
            continue
        if c in " \t":
            if have:
                words.append(current)
            current, have = "", False
            i += 1
            continue
        current += c
        have = True
        i += 1
    if have:
        words.append(current)
    return words


def find_rule_colon(line):
    """Position of the colon that separates targets from prerequisites (not an escaped one)."""
    i = 0
    while i < len(line):
        if line[i] == "\\":
            i += 2
            continue
        if line[i] == ":":
            return i
        i += 1
    return -1


def parse_rules(text):
    """Reads dependency lines (target: names...) into a list of (target, [names])."""
    rules = []
    for line in join_continuations(text):
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        colon = find_rule_colon(line)
        if colon < 0:
            raise Failure("not a dependency line: %r" % line)
        targets = split_make_words(line[:colon])
        if len(targets) != 1:
            raise Failure("a dependency line with %d targets: %r" % (len(targets), line))
        rules.append((targets[0], split_make_words(line[colon + 1:])))
    return rules


def read_block(makefile_text):
    """The text between the #UPDATE# and #ENDUPDATE# lines of a makefile."""
    lines = makefile_text.replace("\r\n", "\n").split("\n")
    start = [i for i, l in enumerate(lines) if l.upper().startswith("#UPDATE#")]
    end = [i for i, l in enumerate(lines) if l.upper().startswith("#ENDUPDATE#")]
    if not start or not end or end[0] < start[0]:
        raise Failure("no #UPDATE# ... #ENDUPDATE# block in the makefile:\n" + makefile_text)
    return "\n".join(lines[start[0] + 1:end[0]]) + "\n"


def extension_key(name):
    """The key under which Ardvex looks up a file's attributes: the base name from its
    first dot on, or "." when it has none."""
    base = os.path.basename(name)
    dot = base.find(".")
    return base[dot:] if dot >= 0 else "."


def c_patterns():
    """The include patterns for C files, written as a description file line holds them
    ("#" escaped, since it starts a comment there)."""
    user = r'^[ \t]*\#[ \t]*include[ \t][ \t]*\"@.*@\"'
    system = r'^[ \t]*\#[ \t]*include[ \t][ \t]*<@.*@>'
    return user, system
