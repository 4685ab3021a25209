#!/usr/bin/env python3
"""What a user reads when brontel refuses or fails: one row a case.

Usage: messages_table.py PATH-TO-BRONTEL

Each row runs brontel from a shell in a temporary folder of its own (with a
package state of its own), with the files the row lays there, and checks the
exit status, a fragment the standard error (or, where the row says so, the
standard output) must hold, and fragments it must not. No message may show
the implementation's own language: an unhandled exception, an exception's
internal name, an internal path or a type variable of the compiler's.
"""

import os
import re
import resource
import signal
import sys

from brontel_world import World

# Never in what a user reads.
FORBIDDEN = ["unhandled exception", "_ERROR:", "//", "$t_"]


class Row:
    def __init__(self, name, arguments, status, holds, lacks=(), files=None, stdin=b"", stream="stderr",
                 once=False, file_size_limit=None):
        self.name = name
        self.arguments = arguments
        self.status = status
        self.holds = holds
        self.lacks = list(lacks)
        self.files = files or {}
        self.stdin = stdin
        self.stream = stream
        # The fragment must be there exactly once.
        self.once = once
        # The largest file the run may write, in bytes (a write beyond it fails).
        self.file_size_limit = file_size_limit


def main_module(body):
    return "module Main where\n\n" + body


ROWS = [
    # The command line.
    Row("core of 0 cells", ["-c", "0", "-e", "1"], 2, "option -c: '0' is not a core size from 1 to 1073741824 cells"),
    Row("core beyond the range", ["-c", "2147483647", "-e", "1"], 2,
        "option -c: '2147483647' is not a core size from 1 to 1073741824 cells"),
    Row("core one above the range", ["--core=1073741825", "-e", "1"], 2,
        "option --core: '1073741825' is not a core size from 1 to 1073741824 cells (see --help)"),
    Row("core beyond a word", ["-c", "99999999999", "-e", "1"], 2, "from 1 to 1073741824"),
    Row("core that is not a number", ["-c", "ten", "-e", "1"], 2,
        "option -c: 'ten' is not a number from 0 to 2147483647"),
    Row("empty expression", ["-e", ""], 2, "empty expression"),
    Row("blank expression", ["-e", "   "], 2, "empty expression"),
    Row("expression and main together", ["-e", "1", "-m", "x.hs"], 2, "give an expression (-e) or a main (-m), not both"),
    Row("state that is a file", ["--state", "FILE", "-e", "1"], 2, "option --state: 'FILE' is not a folder",
        files={"FILE": ""}),
    Row("state beneath a file", ["--state", "FILE/state", "-e", "1"], 2,
        "option --state: 'FILE/state' cannot be made (see --help)", files={"FILE": ""}),
    Row("library that does not exist", ["--library", "/nonexistent", "-e", "1"], 2,
        "option --library: '/nonexistent' is not a folder"),
    Row("library folder without a library", ["--library", ".", "-e", "1"], 2,
        "option --library: '.' holds no library (no modules/Prelude.hs)"),
    # Files.
    Row("main file that does not exist", ["-m", "Nope.hs"], 1, "Nope.hs: no such file"),
    Row("main file by a path from the root", ["-m", "/abs/path/Main.hs"], 1, "-d /abs/path -m Main.hs"),
    Row("main file above the folder", ["-m", "../x.hs"], 1, "give the folder that holds it with -d",
        lacks=["climb above"]),
    Row("main file in a folder that does not exist", ["-m", "sub/Nope.hs"], 1, "sub/Nope.hs: no such file"),
    Row("main file that is a folder", ["-m", "sub"], 1, "sub: a folder, not a file", files={"sub/": None}),
    # Memory.
    Row("core too small for the library", ["-c", "100", "-e", "1"], 1,
        "the core of 100 cells is too small for the library: it needs at least "),
    Row("core too small for the library, at the loop", ["-c", "100"], 1, "too small for the library"),
    Row("a program that runs out of cells", ["-m", "Main.hs"], 1, "-c",
        files={"Main.hs": main_module("main = let xs = [1 .. 200000 :: Int] in print (length xs + sum xs)\n")}),
    Row("the figures of a program out of cells", ["-m", "Main.hs"], 1,
        "out of memory: 131072 cells live of 131072; run with a larger core, such as -c 524288 "
        "(the core is now 262144 cells)",
        files={"Main.hs": main_module("main = let xs = [1 .. 200000 :: Int] in print (length xs + sum xs)\n")}),
    # A list literal's code takes cells for each element (a string literal's
    # takes only its bytes).
    Row("a list literal too large to install", ["-c", "100000", "-m", "Main.hs"], 1,
        "run with a larger core, such as -c 200000 (the core is now 100000 cells)",
        files={"Main.hs": main_module("main = print (take 3 [" + ",".join(str(k) for k in range(25000)) + "])\n")}),
    # Compile-time messages.
    Row("floating literal out of range", ["-m", "Main.hs"], 1, "1.5E400", once=True,
        files={"Main.hs": main_module("main = print 1.5e400\n")}),
    Row("foreign import of an unknown primitive", ["-m", "Main.hs"], 1, "#nosuchprim",
        files={"Main.hs": main_module('foreign import vorn "#nosuchprim" f :: Int -> Int\n\nmain = print (f 1)\n')}),
    Row("main that is a number", ["-m", "Main.hs"], 1, "main", lacks=["IO $"],
        files={"Main.hs": main_module("main = 42\n")}),
    Row("a module without main", ["-m", "Main.hs"], 1, "Main.hs:1",
        files={"Main.hs": main_module("f = 1\n")}),
    Row("a file without a module header", ["-m", "Main.hs"], 1, "module Main where", once=True,
        lacks=["missing 'where'", "expected '{'"], files={"Main.hs": "main = print 1\n"}),
    Row("a list with a bad element", ["-m", "Main.hs"], 1, "Main.hs:3:26",
        files={"Main.hs": main_module("main = print (sum [0, 1, 7 8])\n")}),
    Row("a let badly indented in a do", ["-m", "Main.hs"], 1, "Main.hs:5:6", once=True,
        lacks=["Main.hs:3", "must be an expression", "unexpected text", "unify"],
        files={"Main.hs": main_module("main = do\n  let x = 1\n     y = 2\n  print (x + y)\n")}),
    Row("a pattern with too few fields", ["-m", "Main.hs"], 1, "Main.hs:4:7",
        files={"Main.hs": main_module("data Shape = Rect Int Int\narea (Rect w) = w\nmain = print (area (Rect 1 2))\n")}),
    # The loop.
    Row("type of a function without Show", [], 0, "Show", stdin=b"map\n", stream="both", lacks=["$t_"]),
    Row("ambiguous show at the loop", [], 0, "Show", stdin=b"head []\n", stream="both", lacks=["$t_"]),
    Row("a function without Show keeps its context", [], 0, "no instance for Show (a -> a)", stdin=b"\\x -> x + 1\n",
        stream="both"),
    Row("type error at the loop has its place", [], 0, "user input:1:", stdin=b"'a' + 1\n", stream="both"),
    Row(":type without an expression", [], 0, ":type", stdin=b":type\n", stream="both", lacks=["unknown command"]),
    Row(":compile without an expression", [], 0, ":compile", stdin=b":compile\n", stream="both", lacks=["unknown command"]),
    Row("unknown command lists the commands", [], 0, ":quit", stdin=b":frob\n", stream="both"),
    # Program IO.
    Row("readFile outside the folder", ["-m", "Main.hs"], 1, "outside", lacks=["does not exist"],
        files={"Main.hs": main_module('main = readFile "../x" >>= putStr\n')}),
    Row("readFile of a folder", ["-m", "Main.hs"], 1, "is a directory",
        files={"Main.hs": main_module('main = readFile "sub" >>= putStr\n'), "sub/": None}),
    Row("a file write that fails", ["-m", "Main.hs"], 1, "brontel: out.txt: write failed", lacks=["done"],
        files={"Main.hs": main_module('main = writeFile "out.txt" (replicate 100000 (toEnum 120)) >> putStrLn "done"\n'),
               "out.txt": "old\n"}, stream="both", file_size_limit=10000),
    Row("standard output on a full device", ["-e", "1"], 1,
        "standard output: write failed (no space left on device)", stream="full"),
]


def run_row(program, row):
    world = World(program, prefix="brontel-messages-")
    try:
        folder = world.folder
        for name, text in row.files.items():
            world.put(name, text)
        if row.stream == "full":
            with open("/dev/full", "wb") as full:
                status, _, text = world.run(*row.arguments, stdin=row.stdin, stdout=full)
        else:
            def limit():
                if row.file_size_limit is not None:
                    # A write past the limit then fails instead of ending the process.
                    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
                    resource.setrlimit(resource.RLIMIT_FSIZE, (row.file_size_limit, row.file_size_limit))

            status, out, err = world.run(*row.arguments, stdin=row.stdin, preexec_fn=limit)
            text = {"stdout": out, "stderr": err, "both": out + err}[row.stream]
        problems = []
        for name, before in row.files.items():
            # A failed run loses nothing the folder held.
            path = os.path.join(folder, name)
            if before is not None and name != "Main.hs" and open(path, encoding="latin-1").read() != before:
                problems.append(f"{name} changed")
        if status != row.status:
            problems.append(f"status {status}, expected {row.status}")
        count = text.count(row.holds)
        if count == 0:
            problems.append(f"does not hold {row.holds!r}")
        elif row.once and count != 1:
            problems.append(f"holds {row.holds!r} {count} times, expected once")
        for fragment in FORBIDDEN + row.lacks:
            if fragment in text:
                problems.append(f"holds {fragment!r}")
        # The messages of one file come in the order of its lines.
        last_line = {}
        for match in re.finditer(r"^([^\s:]+\.hs):(\d+)", text, re.MULTILINE):
            name, line = match.group(1), int(match.group(2))
            if line < last_line.get(name, 0):
                problems.append(f"{name}:{line} after {name}:{last_line[name]}")
            last_line[name] = line
        return problems, text
    finally:
        world.remove()


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    program = sys.argv[1]
    passed = failed = 0
    for row in ROWS:
        problems, text = run_row(program, row)
        if problems:
            failed += 1
            print(f"FAIL {row.name}: {'; '.join(problems)}\n  the message was: {text.strip()[:600]!r}")
        else:
            passed += 1
            print(f"ok   {row.name}")
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
