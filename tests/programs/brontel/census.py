#!/usr/bin/env python3
"""brontel-census writes, on standard error, a census of the live cells after
each collection that finds more of them than any before, and otherwise runs
as brontel does: a list of N numbers held while it is summed and counted
shows in the last census as about four cells a number, held from the
machine's registers (the evaluation's own graph), and the same list consumed
as it is made leaves a peak short of that by about as much. Its last line
counts the steps of the machine's evaluations, fewer for the one traversal of
the list than for the two.

Usage: census.py PATH-TO-BRONTEL-CENSUS
"""

import re
import shutil
import subprocess
import sys
import tempfile

N = 20000
CELLS_PER_LIST_CELL = 4
CENSUS = re.compile(
    r"census after collection (\d+)\n"
    r"  Live cells: (\d+)\n"
    r"  Held by: stack (\d+), control (\d+), secondary stack (\d+), base (\d+), R (\d+), environment (\d+), "
    r"extra roots (\d+)\n"
    r"  Shapes: (.*)\n")
STEPS = re.compile(r"Steps: (\d+)\n\Z")


def censuses(command):
    """Runs the command; gives its standard output, its censuses in order and its steps."""
    run = subprocess.run(command, capture_output=True, text=True, stdin=subprocess.DEVNULL)
    if run.returncode != 0:
        sys.exit(f"{' '.join(command)}: status {run.returncode}:\n{run.stderr}")
    steps = STEPS.search(run.stderr)
    if steps is None:
        sys.exit(f"standard error does not end with the steps:\n{run.stderr}")
    found = list(CENSUS.finditer(run.stderr))
    if "".join(m.group(0) for m in found) + steps.group(0) != run.stderr:
        sys.exit(f"standard error holds more than censuses and the steps:\n{run.stderr}")
    return run.stdout, found, int(steps.group(1))


def main():
    program = sys.argv[1]
    state = tempfile.mkdtemp(prefix="brontel-census-")
    try:
        base = [program, "--state", state, "-c", "4194304"]
        held_out, held, held_steps = censuses(base + ["-e", f"let xs = [1 .. {N}] :: [Int] in length xs + sum xs"])
        if held_out != f"{N + N * (N + 1) // 2}\n":
            sys.exit(f"unexpected value: {held_out!r}")
        streamed_out, streamed, streamed_steps = censuses(base + ["-e", f"length [1 .. {N} :: Int]"])
        if streamed_out != f"{N}\n":
            sys.exit(f"unexpected value: {streamed_out!r}")
        if not held or not streamed:
            sys.exit("no census written")
        # Each of the N numbers takes steps to make and to count, more again to sum.
        if not N < streamed_steps < held_steps:
            sys.exit(f"steps: {streamed_steps} for one traversal, {held_steps} for two")
        lives = [int(m.group(2)) for m in held]
        if lives != sorted(lives) or len(set(lives)) != len(lives):
            sys.exit(f"censuses not at rising peaks: {lives}")
        last = held[-1]
        live = int(last.group(2))
        registers = sum(int(last.group(k)) for k in range(3, 8))
        holders = sum(int(last.group(k)) for k in range(3, 10))
        if holders > live:
            sys.exit(f"holders {holders} above the live cells {live}")
        peak_streamed = max(int(m.group(2)) for m in streamed)
        # The held list hangs from the registers, and the streamed run's
        # peak is short of the held one's by about the list.
        least = CELLS_PER_LIST_CELL * N * 9 // 10
        if registers < least or live - peak_streamed < least:
            sys.exit(f"held list's peak {live} ({registers} from the registers) against the streamed one's "
                     f"{peak_streamed}")
        if "K/1" not in last.group(10):
            sys.exit(f"no list cells among the shapes: {last.group(10)}")
    finally:
        shutil.rmtree(state, ignore_errors=True)


if __name__ == "__main__":
    main()
