#!/usr/bin/env python3
"""brontel over generated programs whose size once outgrew the machine or the
time: a string literal of 100,000 characters in the default core, a program
of 500 modules in one folder, a line of 20,000 characters read by getLine
in the default core, and a module of 10,000 small functions whose main uses
two of them, in the default core. Each runs once with a fresh package state,
so everything is compiled, and its output is checked.

Usage: large_programs.py PATH-TO-BRONTEL
"""

import shutil
import sys

from brontel_world import Run_Cases, World, check


def expect(world, what, files, output, stdin="", arguments=()):
    """Writes the files into the world's folder, runs its Main.hs in a fresh
    package state and checks that it ends well with the output."""
    shutil.rmtree(world.state, ignore_errors=True)
    for name, text in files.items():
        world.put(name, text)
    status, out, err = world.run("-d", world.folder, "-m", "Main.hs", *arguments, stdin=stdin.encode("latin-1"))
    check(status == 0 and out == output,
          f"{what}: status {status}, output {out[:200]!r}, wanted {output[:200]!r}; errors {err[:500]!r}")


def long_literal(world):
    n = 100000
    text = "".join(chr(ord("a") + k % 26) for k in range(n))
    main = ("module Main where\n\nmain :: IO ()\nmain = do\n"
            f"  let s = \"{text}\"\n"
            "  print (length s)\n"
            "  putStrLn (take 5 s ++ drop (length s - 5) s)\n")
    expect(world, "a literal of 100,000 characters", {"Main.hs": main},
           f"{n}\nabcde{text[-5:]}\n")


def many_modules(world):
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
    expect(world, "500 modules in one folder", files, f"{sum(range(500))}\n")


def long_line(world):
    n = 20000
    line = "".join(chr(ord("0") + k % 10) for k in range(n))
    main = ("module Main where\n\nmain :: IO ()\nmain = do\n"
            "  s <- getLine\n  t <- getLine\n"
            "  print (length s)\n  putStrLn (drop (length s - 3) s)\n  putStrLn t\n")
    expect(world, "a line of 20,000 characters", {"Main.hs": main},
           f"{n}\n{line[-3:]}\nnext\n", stdin=line + "\nnext\n")


def many_functions(world):
    # The module's code does not fit the core all at once (so its cache image
    # cannot be written), but main uses two of its functions: its run
    # installs only what it reaches, so the same core serves n and 2n
    # functions.
    for n, core in ((10000, None), (2000, 65536), (4000, 65536)):
        lines = [f"f{k} :: Int -> Int\nf{k} x = if x > {k} then x - 1 else x + 3\n" for k in range(n)]
        main = ("module Main where\n\n" + "\n".join(lines) +
                f"\nmain :: IO ()\nmain = print (f0 3, f{n - 1} 3)\n")
        where = "the default core" if core is None else f"a core of {core} cells"
        expect(world, f"a module of {n} small functions in {where}", {"Main.hs": main}, "(2,6)\n",
               arguments=() if core is None else ("-c", str(core)))


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    return Run_Cases((long_literal, many_modules, long_line, many_functions),
                     lambda: World(sys.argv[1], prefix="brontel-large-"))


if __name__ == "__main__":
    sys.exit(main())
