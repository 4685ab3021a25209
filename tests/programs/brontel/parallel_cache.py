#!/usr/bin/env python3
"""Runs of brontel that share one package state, started at once.

Usage: parallel_cache.py PATH-TO-BRONTEL [ROUNDS]

Each round starts 20 runs of one two-module program on a fresh state, then
20 runs of 20 different programs (ten of one line, ten of two modules, all
with a module Main and half with a module Helper, so that both cache folders
hold more images than are kept and are pruned while other runs read them) on
a state kept from round to round. Every run must succeed with its output.
"""

import os
import shutil
import subprocess
import sys
import tempfile

RUNS = 20


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def start_all(program, state, jobs):
    """Starts every (folder, expected output) job at once; the failures."""
    started = []
    for folder, expected in jobs:
        process = subprocess.Popen([program, "--state", state, "-d", folder, "-m", "Main.hs"],
                                   stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        started.append((folder, expected, process))
    failures = []
    for folder, expected, process in started:
        try:
            out, err = process.communicate(timeout=240)
        except subprocess.TimeoutExpired:
            process.kill()
            out, err = process.communicate()
            failures.append("%s: timed out" % folder)
            continue
        got = (process.returncode, out.decode("latin-1"), err.decode("latin-1"))
        if got != (0, expected, ""):
            failures.append("%s: got %r, expected %r" % (folder, got, (0, expected, "")))
    return failures


def main():
    program = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    top = tempfile.mkdtemp(prefix="brontel-parallel-")
    try:
        one = os.path.join(top, "one")
        write(os.path.join(one, "Shapes.hs"),
              "module Shapes where\n"
              "data Shape = Square Int | Rect Int Int\n"
              "area :: Shape -> Int\n"
              "area (Square s) = s * s\n"
              "area (Rect w h) = w * h\n")
        write(os.path.join(one, "Main.hs"),
              "module Main where\n"
              "import Shapes\n"
              "main :: IO ()\n"
              "main = print (map area [Square 3, Rect 2 5])\n")
        same = [(one, "[9,10]\n")] * RUNS
        different = []
        for k in range(RUNS):
            folder = os.path.join(top, "p%d" % k)
            if k % 2 == 0:
                write(os.path.join(folder, "Main.hs"), "module Main where\nmain = print (%d * 7)\n" % k)
                different.append((folder, "%d\n" % (k * 7)))
            else:
                write(os.path.join(folder, "Helper.hs"),
                      "module Helper where\nvalue :: Int\nvalue = %d\n" % k)
                write(os.path.join(folder, "Main.hs"),
                      "module Main where\nimport Helper\nmain = putStrLn (show (value + 1))\n")
                different.append((folder, "%d\n" % (k + 1)))
        kept_state = os.path.join(top, "kept-state")
        failures = []
        for round_number in range(1, rounds + 1):
            fresh_state = os.path.join(top, "state-%d" % round_number)
            for batch, state in (("one program", fresh_state), ("different programs", kept_state)):
                failures += ["round %d, %s, %s" % (round_number, batch, f)
                             for f in start_all(program, state, same if batch == "one program" else different)]
            shutil.rmtree(fresh_state, ignore_errors=True)
        # The cache is still one to read: a run after the rounds uses it.
        failures += ["after the rounds, " + f for f in start_all(program, kept_state, different[:2])]
        for failure in failures:
            print("FAILED:", failure)
        print("%d passed, %d failed" % (rounds * 2 * RUNS + 2 - len(failures), len(failures)))
        return 1 if failures else 0
    finally:
        shutil.rmtree(top, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
