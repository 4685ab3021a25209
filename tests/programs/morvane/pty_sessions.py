#!/usr/bin/env python3
"""Sessions with morvane at a pseudo-terminal, typed as a user would.

Usage: pty_sessions.py PATH-TO-MORVANE

Each session starts the program on a new pseudo-terminal that is its
controlling terminal, waits for what it shows, types keys, and at the end
checks the exit status and that the terminal's mode is as it was before.
Keys are typed only once the editor has switched the terminal to raw keys,
so that nothing is echoed or held back by the terminal's own line editing.
"""

import os
import signal
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from pty_terminal import Failure, Terminal_Session, check  # noqa: E402

UP, DOWN = b"\x1b[A", b"\x1b[B"
CTRL_C, CTRL_D, CTRL_N, CTRL_P, CTRL_R, CTRL_U = b"\x03", b"\x04", b"\x0e", b"\x10", b"\x12", b"\x15"
TAB, ENTER = b"\t", b"\r"


def Session(program, columns=80):
    return Terminal_Session([program], columns=columns)


def editing_session(program):
    s = Session(program)
    s.expect(b"line> ")

    # Completion: to the common prefix, then the listing, then the line again.
    s.type(b"app" + TAB)
    s.expect(b"app")
    s.expect(b"le")
    s.type(TAB)
    s.expect(b"\r\napple   applet\r\nline> apple")
    s.type(ENTER)
    s.expect(b"ran apple\r\n")
    s.expect(b"line> ")
    s.type(b"d" + TAB)
    s.expect(b"docs/")
    s.type(ENTER)
    s.expect(b"ran docs/\r\n")
    s.expect(b"line> ")
    s.type(b"hello world" + ENTER)
    s.expect(b"ran hello world\r\n")
    s.expect(b"line> ")

    # History: the arrows, then Ctrl-P and Ctrl-N.
    s.type(UP + UP + DOWN + ENTER)
    s.expect(b"ran hello world\r\n")
    s.expect(b"line> ")
    s.type(CTRL_P + CTRL_P + CTRL_P + CTRL_N + ENTER)
    s.expect(b"ran docs/\r\n")
    s.expect(b"line> ")

    # Reverse search finds an earlier line; Enter runs it.
    s.type(CTRL_R + b"wor")
    s.expect(b"(search) 'wor': hello world")
    s.type(ENTER)
    s.expect(b"ran hello world\r\n")
    s.expect(b"line> ")

    # Ctrl-C throws the line away and the program goes on.
    s.type(b"thrown away" + CTRL_C)
    s.expect(b"^C\r\nline> ")
    check(b"ran thrown" not in s.output, "a cancelled line was run")

    # An interrupt from outside is ignored too.
    os.kill(s.process.pid, signal.SIGINT)
    time.sleep(0.1)
    check(s.process.poll() is None, "SIGINT ended the program")
    s.type(b"still here" + ENTER)
    s.expect(b"ran still here\r\n")
    s.expect(b"line> ")

    s.type(b"quit" + ENTER)
    s.finish(0)
    check(not s.output.endswith(b"ran quit\r\n"), "quit was answered")


def end_of_input_session(program):
    s = Session(program, columns=10)
    s.expect(b"line> ")
    # At an empty word every word is a candidate; ten columns hold one a row.
    s.type(TAB + TAB)
    s.expect(b"\r\napple\r\napplet\r\nbanana\r\ndocs\r\nline> ")
    s.type(b"x" + CTRL_D)  # nothing on a line that is not empty
    time.sleep(0.1)
    check(s.process.poll() is None, "Ctrl-D ended a line with text in it")
    s.type(CTRL_U + CTRL_D)
    s.finish(0)


def main():
    if len(sys.argv) != 2:
        print("usage: pty_sessions.py PATH-TO-MORVANE", file=sys.stderr)
        return 2
    program = sys.argv[1]
    failed = 0
    for session in (editing_session, end_of_input_session):
        try:
            session(program)
            print("%s: ok" % session.__name__)
        except Failure as e:
            print("%s: FAILED: %s" % (session.__name__, e))
            failed += 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
