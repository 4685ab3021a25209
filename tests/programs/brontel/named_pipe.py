#!/usr/bin/env python3
"""readFile of a named pipe whose writer comes late: the program waits for it
and reads all it writes, and a writer that writes nothing gives "".

Usage: named_pipe.py PATH-TO-BRONTEL
"""

import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time


def late_writer(path, pieces, opened, stop):
    # The writer opens once the program has opened its end (a non-blocking
    # open fails until a reader is there, however slowly the program starts),
    # then comes late: the program is already waiting for data.
    deadline = time.monotonic() + 120
    fd = None
    while fd is None and not stop.is_set() and time.monotonic() < deadline:
        try:
            fd = os.open(path, os.O_WRONLY | os.O_NONBLOCK)
        except OSError:
            time.sleep(0.02)
    if fd is None:
        return
    opened.append(True)
    time.sleep(0.5)
    for piece in pieces:
        time.sleep(0.3)
        os.write(fd, piece)
    os.close(fd)


def main():
    program = os.path.abspath(sys.argv[1])
    top = tempfile.mkdtemp(prefix="brontel-pipe-")
    failures = []
    try:
        folder = os.path.join(top, "folder")
        os.mkdir(folder)
        with open(os.path.join(folder, "Main.hs"), "w") as f:
            f.write('module Main where\nmain :: IO ()\nmain = readFile "pipe" >>= \\s -> print (length s, s)\n')
        pipe = os.path.join(folder, "pipe")
        os.mkfifo(pipe)
        cases = [([b"hello\n"], '(6,"hello\\n")\n'),
                 ([b"one ", b"two"], '(7,"one two")\n'),
                 ([], '(0,"")\n')]
        for pieces, expected in cases:
            opened = []
            stop = threading.Event()
            writer = threading.Thread(target=late_writer, args=(pipe, pieces, opened, stop))
            writer.start()
            try:
                done = subprocess.run([program, "--state", os.path.join(top, "state"), "-d", folder, "-m",
                                       "Main.hs"], stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
            finally:
                stop.set()
                writer.join()
            got = (done.returncode, done.stdout.decode("latin-1"), done.stderr.decode("latin-1"))
            if got != (0, expected, "") or not opened:
                failures.append("writer of %r: got %r, expected %r" % (pieces, got, (0, expected, "")))
    finally:
        shutil.rmtree(top, ignore_errors=True)
    for failure in failures:
        print("FAILED:", failure)
    print("%d passed, %d failed" % (len(cases) - len(failures), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
