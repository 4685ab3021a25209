"""A program on a new pseudo-terminal that is its controlling terminal, for
the session tests: wait for what it shows, type keys once its editor has
switched the terminal to raw keys, and at the end check its exit status and
that the terminal's mode is as it was before."""

import fcntl
import os
import select
import struct
import subprocess
import termios
import time


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


class Terminal_Session:
    def __init__(self, command, cwd=None, columns=80, name="the program", timeout=5.0, finish_timeout=10.0):
        self.name = name
        self.timeout = timeout
        self.finish_timeout = finish_timeout
        self.master, self.slave = os.openpty()
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ, struct.pack("HHHH", 24, columns, 0, 0))
        self.original = termios.tcgetattr(self.slave)
        self.process = subprocess.Popen(command, stdin=self.slave, stdout=self.slave, stderr=self.slave, cwd=cwd,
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

    def expect(self, text, timeout=None):
        """Waits until TEXT appears after what was seen before; returns what came before it."""
        deadline = time.monotonic() + (self.timeout if timeout is None else timeout)
        while True:
            at = self.output.find(text, self.seen)
            if at >= 0:
                before = self.output[self.seen:at]
                self.seen = at + len(text)
                return before
            left = deadline - time.monotonic()
            if left <= 0 or (not self._read(left) and self.process.poll() is not None):
                raise Failure("waited for %r; %s showed %r" % (text, self.name, self.output[self.seen:]))

    def raw(self):
        return not termios.tcgetattr(self.slave)[3] & termios.ICANON

    def type(self, keys):
        deadline = time.monotonic() + self.timeout
        while not self.raw():
            if time.monotonic() > deadline:
                raise Failure("the terminal never went to raw keys")
            time.sleep(0.005)
        os.write(self.master, keys)

    def finish(self, status=0):
        try:
            code = self.process.wait(timeout=self.finish_timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            raise Failure("%s did not end; it showed %r" % (self.name, self.output[self.seen:]))
        while self._read(0.05):
            pass
        check(code == status, "ended with status %r, not %r; output %r" % (code, status, self.output))
        now = termios.tcgetattr(self.slave)
        check(now == self.original, "the terminal's mode was not put back: %r, was %r" % (now, self.original))
        os.close(self.master)
        os.close(self.slave)
