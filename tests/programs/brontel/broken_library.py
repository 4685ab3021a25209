#!/usr/bin/env python3
"""brontel over a broken copy of its library: a library module that does not
compile fails the run in every mode, its errors reported once; one syntax
error is one error, not a flood of unbound names; a library without its
Prelude is named as the user gave it.

Usage: broken_library.py PATH-TO-BRONTEL PATH-TO-THE-BUILT-LIBRARY

Each case copies the library's modules (sources and images) into a temporary
folder, breaks the copy, and runs brontel over it with a fresh package state.
"""

import os
import re
import shutil
import sys

from brontel_world import Run_Cases, World, check

FAILED_PRELUDE = "brontel: the library's Prelude does not compile"


class Library(World):
    """A world over a copy of the built library, with the means to break it."""

    def __init__(self, program, built):
        super().__init__(program, library=built, prefix="brontel-broken-library-")

    def module(self, name):
        return os.path.join(self.library, "modules", *name.split(".")) + ".hs"

    def replace_line(self, name, old, new):
        """Replaces the one line OLD of the module by NEW; its number, from 1."""
        path = self.module(name)
        with open(path) as f:
            lines = f.read().split("\n")
        check(lines.count(old) == 1, "%s holds %r %d times" % (name, old, lines.count(old)))
        number = lines.index(old)
        lines[number] = new
        with open(path, "w") as f:
            f.write("\n".join(lines))
        return number + 1

    def append(self, name, text):
        with open(self.module(name), "a") as f:
            f.write(text)
        with open(self.module(name)) as f:
            return f.read().count("\n")


MAIN = "module Main where\nimport Data.List\nmain :: IO ()\nmain = print (product [1..5], sort [2, 1])\n"

# Every mode: an expression, a main importing another library module, the loop.
MODES = [
    (["-e", "product [1..5]"], b""),
    (["-m", "Main.hs"], b""),
    ([], b"product [1..5]\n"),
]


def expect_failed_prelude(library, *diagnostics):
    """Every mode fails with status 1 before running anything: each of the
    DIAGNOSTICS (regular expressions of the errors) once, in order, and
    nothing else, then the failure."""
    library.put("Main.hs", MAIN)
    for arguments, stdin in MODES:
        status, out, err = library.run(*arguments, stdin=stdin)
        what = "brontel %s: got %r" % (" ".join(arguments) or "(the loop)", (status, out, err))
        lines = err.splitlines()
        check(status == 1 and out == "", what)
        check(len(lines) == len(diagnostics) + 1 and lines[-1] == FAILED_PRELUDE, what)
        for line, diagnostic in zip(lines, diagnostics):
            check(re.fullmatch(diagnostic, line), what)


def type_error(library):
    line = library.replace_line("Prelude", "product xs = primProductAcc 1 xs", "product xs = True")
    expect_failed_prelude(library, r"Prelude\.hs:%d:\d+: .*product.*Bool.*" % line)


def garbage_at_the_end(library):
    line = library.append("Prelude", "\n@@@ ) garbage\n")
    expect_failed_prelude(library, r"Prelude\.hs:%d:\d+: .*" % line)


def one_syntax_error(library):
    # In the equation of not, which much of the Prelude uses, and inside a
    # case inside a where block further on: one error each, and the names
    # stay defined, so that no unbound name is reported.
    first = library.replace_line("Prelude", "not True = False", "not True = = False")
    second = library.replace_line("Prelude", '        [(",", t)] -> element acc t',
                                  '        [(",", t)] -> element acc t + * 2')
    expect_failed_prelude(library, r"Prelude\.hs:%d:12: expected an expression at '='" % first,
                          r"Prelude\.hs:%d:39: expected an expression at '\*'" % second)


def broken_import(library):
    # A module that two modules of the program import: its error once, the
    # run fails, and the program never runs.
    line = library.replace_line("Data.List", "sortBy cmp xs = mergeAll (runs xs)", "sortBy cmp xs = True")
    library.put("Pairs.hs", "module Pairs where\nimport Data.List\npairs :: [Int]\npairs = sort [3, 1]\n")
    library.put("Main.hs", "module Main where\nimport Pairs\nimport Data.List\nmain :: IO ()\n"
                           "main = print (sort pairs)\n")
    status, out, err = library.run("-m", "Main.hs")
    what = "got %r" % ((status, out, err),)
    lines = err.splitlines()
    check(status == 1 and out == "", what)
    check(len(lines) == 2 and re.fullmatch(r"List\.hs:%d:\d+: .*sortBy.*Bool" % line, lines[0]), what)
    check(lines[1] == "brontel: Main.hs failed", what)


def no_prelude(library):
    os.remove(library.module("Prelude"))
    library.put("Main.hs", MAIN)
    expected = ("brontel: option --library: '%s' holds no library (no modules/Prelude.hs) (see --help)\n"
                % library.library)
    for arguments, stdin in MODES:
        got = library.run(*arguments, stdin=stdin)
        check(got == (2, "", expected), "brontel %s: got %r" % (" ".join(arguments) or "(the loop)", got))
    # No library folder at all is named too.
    shutil.rmtree(library.library)
    got = library.run("-e", "1")
    check(got == (2, "", "brontel: option --library: '%s' is not a folder (see --help)\n" % library.library),
          "no folder: got %r" % (got,))


def main():
    if len(sys.argv) != 3:
        print("usage: broken_library.py PATH-TO-BRONTEL PATH-TO-THE-BUILT-LIBRARY", file=sys.stderr)
        return 2
    return Run_Cases((type_error, garbage_at_the_end, one_syntax_error, broken_import, no_prelude),
                     lambda: Library(sys.argv[1], sys.argv[2]))


if __name__ == "__main__":
    sys.exit(main())
