#!/usr/bin/env python3
"""Sessions with morvane at a pseudo-terminal, typed as a user would.

Usage: pty_sessions.py PATH-TO-MORVANE

Each session starts the program on a new pseudo-terminal that is its
controlling terminal, waits for what it shows, types keys, and at the end
checks the exit status and that the terminal's mode is as it was before.
Keys are typed only once the editor has switched the terminal to raw keys,
so that nothing is echoed or held back by the terminal's own line editing.
"""

import fcntl
import os
import select
import signal
import struct
import subprocess
import sys
import termios
import time

UP, DOWN = b"\x1b[A", b"\x1b[B"
CTRL_C, CTRL_D, CTRL_N, CTRL_P, CTRL_R, CTRL_U = b"\x03", b"\x04", b"\x0e", b"\x10", b"\x12", b"\x15"
TAB, ENTER = b"\t", b"\r"


class Failure(Exception):
    pass


class Session:
    def __init__(self, program, columns=80):
        self.master, self.slave = os.openpty()
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ, struct.pack("HHHH", 24, columns, 0, 0))
        self.original = termios.tcgetattr(self.slave)
        self.process = subprocess.Popen(
            [program], stdin=self.slave, stdout=self.slave, stderr=self.slave,
            preexec_fn=self._become_session_leader, close_fds=True)
        self.output = b""
        self.seen = 0  # what expect has already consumed

    @staticmethod
    def _become_session_leader():
        os.setsid()
        fcntl.ioctl(0, termios.TIOCSCTTY, 0)

    def _read(self, timeout):
        ready, _, _ = select.select([self.master], [], [], timeout)
        if not ready:
            return False
        try:
            data = os.read(self.master, 4096)
        except OSError:  # the program has gone and the terminal hung up
            return False
        self.output += data
        return bool(data)

    def expect(self, text, timeout=5.0):
        """Waits until TEXT appears after what was seen before; returns what came before it."""
        deadline = time.monotonic() + timeout
        while True:
            at = self.output.find(text, self.seen)
            if at >= 0:
                before = self.output[self.seen:at]
                self.seen = at + len(text)
                return before
            left = deadline - time.monotonic()
            if left <= 0 or (not self._read(left) and self.process.poll() is not None):
                raise Failure("waited for %r; the program showed %r" % (text, self.output[self.seen:]))

    def raw(self):
        return not termios.tcgetattr(self.slave)[3] & termios.ICANON

    def type(self, keys):
        deadline = time.monotonic() + 5
        while not self.raw():
            if time.monotonic() > deadline:
                raise Failure("the terminal never went to raw keys")
            time.sleep(0.005)
        os.write(self.master, keys)

    def finish(self, status=0):
        try:
            code = self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            raise Failure("the program did not end; it showed %r" % self.output[self.seen:])
        while self._read(0.05):
            pass
        if code != status:
            raise Failure("ended with status %r, not %r; output %r" % (code, status, self.output))
        now = termios.tcgetattr(self.slave)
        if now != self.original:
            raise Failure("the terminal's mode was not put back: %r, was %r" % (now, self.original))
        os.close(self.master)
        os.close(self.slave)


def check(condition, what):
    if not condition:
        raise Failure(what)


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
