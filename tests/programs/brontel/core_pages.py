#!/usr/bin/env python3
"""A larger core costs nothing until it is used: brontel with a core of 2^24
cells (128 MiB) evaluating a small expression keeps about the peak resident
memory that it keeps with the default core, since the core's pages are
touched only when its cells are allocated.

Usage: core_pages.py PATH-TO-BRONTEL
"""

import os
import shutil
import subprocess
import sys
import tempfile

BIG_CORE = 16777216
CELL_BYTES = 8


def peak_kib(command):
    """Runs the command and gives its peak resident set in KiB and its output."""
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
    output = process.stdout.read().decode(errors="replace")
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit(f"{' '.join(command)}: status {process.returncode}:\n{output}")
    return usage.ru_maxrss, output


def main():
    program = os.path.abspath(sys.argv[1])
    state = tempfile.mkdtemp(prefix="brontel-core-pages-")
    try:
        base = [program, "--state", state]
        peak_kib(base + ["-e", "1"])  # the library's images installed in the state first
        small, small_out = peak_kib(base + ["-e", "1+1"])
        big, big_out = peak_kib(base + ["-c", str(BIG_CORE), "-e", "1+1"])
        if small_out != "2\n" or big_out != "2\n":
            sys.exit(f"unexpected values: {small_out!r} and {big_out!r}")
        core_kib = BIG_CORE * CELL_BYTES // 1024
        # Zero-filling the core at the start would add all of its 128 MiB; the
        # sanitizers' shadow of the block adds an eighth of it.
        grown = big - small
        print(f"peak resident: {small} KiB with the default core, {big} KiB with {BIG_CORE} cells "
              f"({core_kib} KiB of core)")
        if grown > core_kib // 4:
            sys.exit(f"FAIL: the larger core added {grown} KiB of resident memory at start")
        print("1 passed, 0 failed")
    finally:
        shutil.rmtree(state, ignore_errors=True)


if __name__ == "__main__":
    main()
