#!/usr/bin/env python3
"""Times compiling and running a generated module of N explicitly typed
top-level functions with brontel, each time on a fresh state folder so that
nothing comes from the cache:

    f17 :: Int -> Int
    f17 x = if x > 17 then x - 1 else x + 3

and `main = print (f0 3)`, which must print 2 (3 > 0).

usage: bench/many_bindings.py [--brontel PATH] [--repeat N] [N ...]
       (defaults: build/bin/brontel, 3 runs, N = 100 200 400 800)
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def module_text(n):
    lines = ["module Main where", ""]
    for k in range(n):
        lines += [f"f{k} :: Int -> Int", f"f{k} x = if x > {k} then x - 1 else x + 3", ""]
    lines.append("main = print (f0 3)")
    return "\n".join(lines) + "\n"


def run_once(brontel, folder):
    state = tempfile.mkdtemp(prefix="state-", dir=folder)
    try:
        start = time.perf_counter()
        result = subprocess.run([brontel, "--state", state, "-m", "Main.hs"], cwd=folder, capture_output=True,
                                text=True)
        wall = time.perf_counter() - start
    finally:
        shutil.rmtree(state, ignore_errors=True)
    if result.returncode != 0 or result.stdout.strip() != "2":
        sys.exit(f"unexpected result (status {result.returncode}): {result.stdout!r} {result.stderr!r}")
    return wall


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--brontel", default=os.path.join(ROOT, "build", "bin", "brontel"))
    parser.add_argument("--repeat", type=int, default=3)
    parser.add_argument("sizes", nargs="*", type=int, default=[100, 200, 400, 800])
    args = parser.parse_args()
    print("| N | fastest s | all runs s |\n|---:|---:|---|")
    for n in args.sizes:
        folder = tempfile.mkdtemp(prefix="many-bindings-")
        try:
            with open(os.path.join(folder, "Main.hs"), "w") as f:
                f.write(module_text(n))
            walls = [run_once(args.brontel, folder) for _ in range(args.repeat)]
        finally:
            shutil.rmtree(folder, ignore_errors=True)
        print(f"| {n} | {min(walls):.2f} | {', '.join(f'{w:.2f}' for w in walls)} |", flush=True)


if __name__ == "__main__":
    main()
