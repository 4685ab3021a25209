#!/usr/bin/env python3
"""What one case over a data type costs the machine, by the number of the
type's constructors: a program sums f over a list of N values, where f has
one equation per constructor, and is run at two lengths by brontel-census
(for the machine's steps) and by Hugs's interactive hugs with :set +s (for
its reductions); the difference over the difference of lengths is the cost
of one element: the list's cell, the sum's step and one case.

usage: bench/case_cost.py [--census PATH] [--hugs PATH] [--length N]
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def program(constructors, chosen, count, fields):
    shape = " Int" * fields
    holes = " _" * fields
    lines = ["module Main where",
             "data T = " + " | ".join(f"C{i}{shape}" for i in range(1, constructors + 1)),
             "f :: T -> Int"]
    lines += [f"f (C{i}{holes}) = {i}" for i in range(1, constructors + 1)]
    lines += ["go :: [T] -> Int -> Int",
              "go [] acc = acc",
              "go (x : xs) acc = let a = acc + f x in a `seq` go xs a",
              "main :: IO ()",
              f"main = print (go (replicate {count} (C{chosen}{' 0' * fields})) 0)"]
    return "\n".join(lines) + "\n"


def count_of(command, folder, given, pattern):
    r = subprocess.run(command, cwd=folder, input=given.encode(), capture_output=True, timeout=300)
    found = re.findall(pattern, (r.stdout + r.stderr).decode("latin-1"))
    if not found:
        sys.exit(f"case_cost: no count from {command[0]}")
    return int(found[-1])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--census", default=os.path.join(ROOT, "build", "bin", "brontel-census"))
    parser.add_argument("--hugs", default="hugs")
    parser.add_argument("--length", type=int, default=100000)
    args = parser.parse_args()
    n = args.length
    print("| constructors | fields | constructor chosen | steps an element | Hugs reductions an element |")
    print("|---:|---:|---|---:|---:|")
    with tempfile.TemporaryDirectory() as folder:
        state = os.path.join(folder, "state")
        for fields in (0, 2):
            for constructors in (2, 5, 10, 20):
                for chosen in (1, constructors):
                    steps, reductions = [], []
                    for count in (n, 2 * n):
                        with open(os.path.join(folder, "Main.hs"), "w") as f:
                            f.write(program(constructors, chosen, count, fields))
                        steps.append(count_of([args.census, "--state", state, "-m", "Main.hs"], folder, "",
                                              r"Steps: (\d+)"))
                        reductions.append(count_of([args.hugs, "Main.hs"], folder, ":set +s\nmain\n",
                                                   r"\((\d+) reductions"))
                    which = "first" if chosen == 1 else "last"
                    print(f"| {constructors} | {fields} | {which} | {(steps[1] - steps[0]) / n:.1f} "
                          f"| {(reductions[1] - reductions[0]) / n:.1f} |")


if __name__ == "__main__":
    main()
