#!/usr/bin/env python3
"""brontel's core sizes from a shell: the least core the library loads in, as
the refusal of a smaller one names it; the range the help states; and a core
the system cannot give.

Usage: core_sizes.py PATH-TO-BRONTEL
"""

import re
import resource
import sys

from brontel_world import Run_Cases, World, check


def run(world, arguments, stdin=b"", limit=None):
    """The run with its address space limited to LIMIT bytes when given."""
    def lower_limit():
        resource.setrlimit(resource.RLIMIT_AS, (limit, limit))

    return world.run(*arguments, stdin=stdin, preexec_fn=lower_limit if limit else None)


def least_core(world):
    status, out, err = run(world, ["-c", "100", "-e", "1"])
    found = re.fullmatch(r"brontel: the core of 100 cells is too small for the library: it needs at least (\d+) cells\n",
                         err)
    check(status == 1 and out == "" and found is not None, "-c 100: %r" % ((status, out, err),))
    least = int(found.group(1))
    # The figure is exact: the loop starts in that core, and one cell less is
    # refused with the same figure.
    status, out, err = run(world, ["-c", str(least)])
    check(status == 0 and err == "", "the loop in %d cells: %r" % (least, (status, out, err)))
    status, out, err = run(world, ["-c", str(least - 1)], stdin=b"1\n")
    check((status, out, err) == (1, "", "brontel: the core of %d cells is too small for the library: it needs at "
                                        "least %d cells\n" % (least - 1, least)),
          "the loop in %d cells: %r" % (least - 1, (status, out, err)))
    # The figure is the library's, whatever the core that failed.
    status, out, err = run(world, ["-c", "1", "-e", "1"])
    check(err == "brontel: the core of 1 cell is too small for the library: it needs at least %d cells\n" % least,
          "-c 1: %r" % err)


def help_range(world):
    status, out, err = run(world, ["--help"])
    line = [l for l in out.splitlines() if l.lstrip().startswith("-c, --core")]
    check(status == 0 and len(line) == 1 and "from 1 to 1073741824" in line[0], "--help: %r" % line)


def cannot_give(world):
    # A sanitized build's allocator ends the process instead of failing the
    # allocation, and reserves more address space than any limit leaves.
    with open(world.program, "rb") as f:
        if b"__asan_init" in f.read():
            print("skipped: a core the system cannot give (a sanitized build)")
            return
    two_gigabytes = 2 << 30
    status, out, err = run(world, ["-c", "1073741824", "-e", "1"], limit=two_gigabytes)
    check((status, out, err) == (1, "", "brontel: the system cannot give a core of 1073741824 cells (8192 MB)\n"),
          "-c 1073741824 with 2 GB: %r" % ((status, out, err),))
    # What the system gives is taken.
    status, out, err = run(world, ["-c", "100000000", "-e", "1"], limit=two_gigabytes)
    check((status, out, err) == (0, "1\n", ""), "-c 100000000 with 2 GB: %r" % ((status, out, err),))


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    return Run_Cases((least_core, help_range, cannot_give), lambda: World(sys.argv[1], prefix="brontel-cores-"))


if __name__ == "__main__":
    sys.exit(main())
