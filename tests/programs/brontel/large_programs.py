#!/usr/bin/env python3
"""brontel over generated programs whose size once outgrew the machine or the
time: a string literal of 100,000 characters in the default core, a program
of 500 modules in one folder, a line of 20,000 characters read by getLine
in the default core, and a module of 10,000 small functions whose main uses
two of them, in the default core. Each runs once with a fresh package state,
so everything is compiled, and its output is checked.

Usage: large_programs.py PATH-TO-BRONTEL
"""

import os
import shutil
import subprocess
import sys
import tempfile


class Failure(Exception):
    pass


def run(program, files, stdin="", arguments=()):
    """Writes the files into a new folder, runs its Main.hs and gives the
    status, the output and the errors."""
    top = tempfile.mkdtemp(prefix="brontel-large-")
    try:
        for name, text in files.items():
            with open(os.path.join(top, name), "w", encoding="latin-1") as f:
                f.write(text)
        state = os.path.join(top, ".state")
        os.mkdir(state)
        done = subprocess.run([program, "--state", state, "-d", top, "-m", "Main.hs", *arguments],
                              input=stdin.encode("latin-1"), capture_output=True, timeout=300)
        return done.returncode, done.stdout.decode("latin-1"), done.stderr.decode("latin-1")
    finally:
        shutil.rmtree(top, ignore_errors=True)


def expect(program, what, files, output, stdin="", arguments=()):
    status, out, err = run(program, files, stdin, arguments)
    if status != 0 or out != output:
        raise Failure(f"{what}: status {status}, output {out[:200]!r}, wanted {output[:200]!r}; errors {err[:500]!r}")


def long_literal(program):
    n = 100000
    text = "".join(chr(ord("a") + k % 26) for k in range(n))
    main = ("module Main where\n\nmain :: IO ()\nmain = do\n"
            f"  let s = \"{text}\"\n"
            "  print (length s)\n"
            "  putStrLn (take 5 s ++ drop (length s - 5) s)\n")
    expect(program, "a literal of 100,000 characters", {"Main.hs": main},
           f"{n}\nabcde{text[-5:]}\n")


def many_modules(program):
    # 500 modules of one function each, gathered by 20 modules of 25 imports
    # that Main imports.
    files = {}
    for k in range(500):
        files[f"M{k}.hs"] = f"module M{k} (g{k}) where\n\ng{k} :: Int -> Int\ng{k} x = x + {k}\n"
    for j in range(20):
        members = range(25 * j, 25 * j + 25)
        imports = "".join(f"import M{k}\n" for k in members)
        total = " + ".join(f"g{k} 0" for k in members)
        files[f"G{j}.hs"] = f"module G{j} (h{j}) where\n\n{imports}\nh{j} :: Int\nh{j} = {total}\n"
    imports = "".join(f"import G{j}\n" for j in range(20))
    total = " + ".join(f"h{j}" for j in range(20))
    files["Main.hs"] = f"module Main where\n\n{imports}\nmain :: IO ()\nmain = print ({total})\n"
    expect(program, "500 modules in one folder", files, f"{sum(range(500))}\n")


def long_line(program):
    n = 20000
    line = "".join(chr(ord("0") + k % 10) for k in range(n))
    main = ("module Main where\n\nmain :: IO ()\nmain = do\n"
            "  s <- getLine\n  t <- getLine\n"
            "  print (length s)\n  putStrLn (drop (length s - 3) s)\n  putStrLn t\n")
    expect(program, "a line of 20,000 characters", {"Main.hs": main},
           f"{n}\n{line[-3:]}\nnext\n", stdin=line + "\nnext\n")


def many_functions(program):
    # The module's code does not fit the core all at once (so its cache image
    # cannot be written), but main uses two of its functions: its run
    # installs only what it reaches, so the same core serves n and 2n
    # functions.
    for n, core in ((10000, None), (2000, 65536), (4000, 65536)):
        lines = [f"f{k} :: Int -> Int\nf{k} x = if x > {k} then x - 1 else x + 3\n" for k in range(n)]
        main = ("module Main where\n\n" + "\n".join(lines) +
                f"\nmain :: IO ()\nmain = print (f0 3, f{n - 1} 3)\n")
        where = "the default core" if core is None else f"a core of {core} cells"
        expect(program, f"a module of {n} small functions in {where}", {"Main.hs": main}, "(2,6)\n",
               arguments=() if core is None else ("-c", str(core)))


def main():
    program = sys.argv[1]
    failures = 0
    cases = (long_literal, many_modules, long_line, many_functions)
    for case in cases:
        try:
            case(program)
            print(f"ok: {case.__name__}")
        except (Failure, subprocess.TimeoutExpired) as e:
            failures += 1
            print(f"FAILED: {case.__name__}: {e}")
    print(f"{len(cases) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
