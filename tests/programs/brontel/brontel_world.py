"""brontel run from a shell for the end-to-end scripts: a world of its own in a
temporary folder (a package state, a folder for programs, a copy of a library
when a case breaks one), and the loop that runs a script's cases, each in a
fresh world, and tells which failed."""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from pty_terminal import Failure, check  # noqa: E402,F401  (the scripts take both from here)


class World:
    """A temporary folder with a package state and a folder for programs.
    With LIBRARY, the folder of a built library is copied beside them and
    every run uses the copy, each in a package state of its own."""

    def __init__(self, program, library=None, prefix="brontel-sessions-"):
        self.program = program
        self.top = tempfile.mkdtemp(prefix=prefix)
        self.state = os.path.join(self.top, "state")
        self.folder = os.path.join(self.top, "folder")
        os.mkdir(self.folder)
        self.library = None
        if library is not None:
            self.library = os.path.join(self.top, "library")
            shutil.copytree(library, self.library)

    def command(self, *arguments):
        if self.library is None:
            return [self.program, "--state", self.state] + list(arguments)
        state = tempfile.mkdtemp(dir=self.top, prefix="state-")
        return [self.program, "--library", self.library, "--state", state] + list(arguments)

    def run(self, *arguments, stdin=b"", stdout=subprocess.PIPE, preexec_fn=None):
        """Runs brontel in the program folder: its status, output and errors
        (an empty output when STDOUT is a file of the caller's)."""
        done = subprocess.run(self.command(*arguments), input=stdin, cwd=self.folder, stdout=stdout,
                              stderr=subprocess.PIPE, timeout=300, preexec_fn=preexec_fn)
        out = done.stdout.decode("latin-1") if done.stdout is not None else ""
        return done.returncode, out, done.stderr.decode("latin-1")

    def put(self, name, text):
        """Writes TEXT as the file NAME of the program folder, its folders made;
        a NAME ending in / is a folder."""
        path = os.path.join(self.folder, name)
        os.makedirs(os.path.dirname(path) if not name.endswith("/") else path, exist_ok=True)
        if not name.endswith("/"):
            with open(path, "w", encoding="latin-1") as f:
                f.write(text)

    def remove(self):
        shutil.rmtree(self.top, ignore_errors=True)


def Run_Cases(cases, make_world):
    """Runs each case on a world of its own; the script's exit status."""
    failed = 0
    for case in cases:
        world = make_world()
        try:
            case(world)
            print("%s: ok" % case.__name__)
        except (Failure, subprocess.TimeoutExpired) as e:
            print("%s: FAILED: %s" % (case.__name__, e))
            failed += 1
        finally:
            world.remove()
    print("%d passed, %d failed" % (len(cases) - failed, failed))
    return 1 if failed else 0
