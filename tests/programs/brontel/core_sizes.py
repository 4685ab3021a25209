#!/usr/bin/env python3
"""brontel's core sizes from a shell: the least core the library loads in, as
the refusal of a smaller one names it; the range the help states; and a core
the system cannot give.

Usage: core_sizes.py PATH-TO-BRONTEL
"""

import os
import re
import resource
import shutil
import subprocess
import sys
import tempfile

FAILURES = []


def check(condition, what):
    if not condition:
        FAILURES.append(what)
        print("FAIL " + what)


def run(program, state, arguments, stdin=b"", limit=None):
    def lower_limit():
        resource.setrlimit(resource.RLIMIT_AS, (limit, limit))

    done = subprocess.run([program, "--state", state] + arguments, input=stdin, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, timeout=300, preexec_fn=lower_limit if limit else None)
    return done.returncode, done.stdout.decode("latin-1"), done.stderr.decode("latin-1")


def least_core(program, state):
    status, out, err = run(program, state, ["-c", "100", "-e", "1"])
    found = re.fullmatch(r"brontel: the core of 100 cells is too small for the library: it needs at least (\d+) cells\n",
                         err)
    check(status == 1 and out == "" and found is not None, "-c 100: %r" % ((status, out, err),))
    if found is None:
        return
    least = int(found.group(1))
    # The figure is exact: the loop starts in that core, and one cell less is
    # refused with the same figure.
    status, out, err = run(program, state, ["-c", str(least)])
    check(status == 0 and err == "", "the loop in %d cells: %r" % (least, (status, out, err)))
    status, out, err = run(program, state, ["-c", str(least - 1)], stdin=b"1\n")
    check((status, out, err) == (1, "", "brontel: the core of %d cells is too small for the library: it needs at "
                                        "least %d cells\n" % (least - 1, least)),
          "the loop in %d cells: %r" % (least - 1, (status, out, err)))
    # The figure is the library's, whatever the core that failed.
    status, out, err = run(program, state, ["-c", "1", "-e", "1"])
    check(err == "brontel: the core of 1 cell is too small for the library: it needs at least %d cells\n" % least,
          "-c 1: %r" % err)


def help_range(program, state):
    status, out, err = run(program, state, ["--help"])
    line = [l for l in out.splitlines() if l.lstrip().startswith("-c, --core")]
    check(status == 0 and len(line) == 1 and "from 1 to 1073741824" in line[0], "--help: %r" % line)


def cannot_give(program, state):
    # A sanitized build's allocator ends the process instead of failing the
    # allocation, and reserves more address space than any limit leaves.
    with open(program, "rb") as f:
        if b"__asan_init" in f.read():
            print("skipped: a core the system cannot give (a sanitized build)")
            return
    two_gigabytes = 2 << 30
    status, out, err = run(program, state, ["-c", "1073741824", "-e", "1"], limit=two_gigabytes)
    check((status, out, err) == (1, "", "brontel: the system cannot give a core of 1073741824 cells (8192 MB)\n"),
          "-c 1073741824 with 2 GB: %r" % ((status, out, err),))
    # What the system gives is taken.
    status, out, err = run(program, state, ["-c", "100000000", "-e", "1"], limit=two_gigabytes)
    check((status, out, err) == (0, "1\n", ""), "-c 100000000 with 2 GB: %r" % ((status, out, err),))


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    top = tempfile.mkdtemp(prefix="brontel-cores-")
    try:
        state = os.path.join(top, "state")
        for case in (least_core, help_range, cannot_give):
            case(sys.argv[1], state)
    finally:
        shutil.rmtree(top, ignore_errors=True)
    print("%d failed" % len(FAILURES))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
