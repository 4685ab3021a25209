#!/usr/bin/env python3
"""Runs the Vorn benchmarks with vorn-run and reports steps per second, cells
allocated per second and collections.

usage: bench/run.py [--vorn-run PATH] [--core N] [--repeat N] [BENCH.vrn ...]
"""
import argparse
import os
import re
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def run_once(vorn_run, path, core):
    command = [vorn_run, "--report", "--timing", "--core", str(core), path]
    start = time.perf_counter()
    result = subprocess.run(command, capture_output=True, text=True)
    wall = time.perf_counter() - start
    if result.returncode != 0:
        return dict(failure=result.stderr.strip() or f"status {result.returncode}")
    out = result.stdout
    def field(pattern):
        m = re.search(pattern, out, re.M)
        if not m:
            sys.exit(f"{os.path.basename(path)}: no match for {pattern!r} in:\n{out}")
        return m.groups()
    value = out.splitlines()[0]
    (eval_ms,) = field(r"^Evaluation: (\d+)ms$")
    gcs, gc_ms = field(r"^GC: (\d+) @ (\d+)ms$")
    (cells,) = field(r"^Allocated cells: (\d+)$")
    (steps,) = field(r"^Steps: (\d+)$")
    return dict(value=value, eval_ms=int(eval_ms), gcs=int(gcs), gc_ms=int(gc_ms), cells=int(cells),
                steps=int(steps), wall=wall)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--vorn-run", default=os.path.join(ROOT, "build", "bin", "vorn-run"))
    parser.add_argument("--core", type=int, default=262144)
    parser.add_argument("--repeat", type=int, default=3, help="runs per benchmark; the fastest is reported")
    parser.add_argument("benches", nargs="*")
    args = parser.parse_args()
    benches = args.benches or sorted(os.path.join(HERE, f) for f in os.listdir(HERE) if f.endswith(".vrn"))
    header = f"{'bench':<12} {'value':>12} {'steps':>12} {'eval ms':>8} {'Msteps/s':>9} {'Mcells/s':>9} {'GCs':>7} {'GC ms':>6}"
    print(f"vorn-run: {args.vorn_run}  core: {args.core} cells")
    print(header)
    for path in benches:
        name = os.path.splitext(os.path.basename(path))[0]
        runs = [run_once(args.vorn_run, path, args.core) for _ in range(args.repeat)]
        failed = [r for r in runs if "failure" in r]
        if failed:
            print(f"{name:<12} failed: {failed[0]['failure']}")
            continue
        best = min(runs, key=lambda r: r["eval_ms"])
        seconds = max(best["eval_ms"], 1) / 1000.0
        print(f"{name:<12} {best['value']:>12} {best['steps']:>12} {best['eval_ms']:>8} "
              f"{best['steps'] / seconds / 1e6:>9.1f} {best['cells'] / seconds / 1e6:>9.1f} "
              f"{best['gcs']:>7} {best['gc_ms']:>6}")


if __name__ == "__main__":
    main()
