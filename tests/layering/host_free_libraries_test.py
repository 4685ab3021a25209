#!/usr/bin/env python3
"""Tests of host_free_libraries.py against a stand-in for Ninja that answers
with the commands of a few targets."""

import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "host_free_libraries.py")

# Building vorn compiles a host source; kelm_runtime compiles only its own;
# every other target is unknown to the build.
FAKE_NINJA = textwrap.dedent('''\
    import os
    import sys
    target = sys.argv[-1]
    commands = {
        "vorn": ["c++ -c SOURCE/vorn/memory.cpp", "c++ -c SOURCE/kelm/host/kernel.cpp"],
        "kelm_runtime": ["c++ -c SOURCE/kelm/runtime/texts.cpp", "c++ -c SOURCE/kelm/hostile.cpp"],
    }
    if target not in commands:
        print(f"ninja: error: unknown target '{target}'", file=sys.stderr)
        sys.exit(1)
    for command in commands[target]:
        print(command.replace("SOURCE", os.environ["FAKE_SOURCE"]))
    ''')


class Host_Free_Libraries_Test(unittest.TestCase):
    def test_a_library_whose_build_compiles_the_host_fails_by_name(self):
        with tempfile.TemporaryDirectory() as scratch:
            build = os.path.join(scratch, "build")
            source = os.path.join(scratch, "source")
            os.makedirs(build)
            open(os.path.join(build, "build.ninja"), "w").close()
            fake = os.path.join(scratch, "fake_ninja.py")
            with open(fake, "w") as f:
                f.write(FAKE_NINJA)
            ninja = os.path.join(scratch, "ninja")
            with open(ninja, "w") as f:
                f.write(f"#!/bin/sh\nexec {sys.executable} {fake} \"$@\"\n")
            os.chmod(ninja, 0o755)
            result = subprocess.run([sys.executable, CHECK, "--ninja", ninja, "--build", build, "--source", source],
                                    capture_output=True, text=True, timeout=60,
                                    env=dict(os.environ, FAKE_SOURCE=source))
            lines = result.stdout.splitlines()
            self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
            self.assertIn("vorn: building it alone compiles 1 source(s) of kelm_host, such as:", lines)
            self.assertIn(f"    c++ -c {source}/kelm/host/kernel.cpp", lines)
            # A folder whose name only begins like the host's is not the host's.
            self.assertIn("kelm_runtime: builds without kelm_host", lines)
            self.assertIn("brontel_parser: not a target of this build: skipped", lines)
            self.assertEqual(lines[-1], "1 library needs the host layer: vorn")

    def test_a_build_that_is_not_ninja_is_skipped(self):
        with tempfile.TemporaryDirectory() as build:
            result = subprocess.run([sys.executable, CHECK, "--ninja", "ninja", "--build", build, "--source", build],
                                    capture_output=True, text=True, timeout=60)
            self.assertEqual(result.returncode, 77)


if __name__ == "__main__":
    unittest.main()
