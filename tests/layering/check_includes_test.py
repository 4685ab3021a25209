#!/usr/bin/env python3
"""Tests of check_includes.py on a copy of the small tree in fixtures/tree,
held to the real layer table: the tree passes as it is, and each include the
table forbids, added to it, fails with the file and line named."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "check_includes.py")
FIXTURE = os.path.join(HERE, "fixtures", "tree")
TABLE = os.path.join(HERE, "layers.toml")


def Run(root, table=TABLE):
    result = subprocess.run([sys.executable, CHECK, "--table", table, root],
                            capture_output=True, text=True, timeout=60)
    return result.returncode, result.stdout, result.stderr


class Fixture_Tree(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.root = os.path.join(self.scratch.name, "tree")
        self.Fresh_Tree()

    def Fresh_Tree(self):
        shutil.rmtree(self.root, ignore_errors=True)
        shutil.copytree(FIXTURE, self.root)

    def tearDown(self):
        self.scratch.cleanup()

    def Add_Line(self, path, line):
        """Appends LINE to PATH of the tree (made when absent); its line number."""
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        lines = []
        if os.path.exists(full):
            with open(full) as f:
                lines = f.read().splitlines()
        lines.append(line)
        with open(full, "w") as f:
            f.write("\n".join(lines) + "\n")
        return len(lines)

    def Problems(self, stdout):
        return [l for l in stdout.splitlines() if not l.startswith("note: ") and "break the layers" not in l]


class Sound_Tree_Test(Fixture_Tree):
    def test_the_fixture_passes(self):
        # It holds a relative include, a system header, a commented-out upward
        # include, a part of a library (vorn's clock), a part inherited from a
        # library below (core's directories, through foundations), one file's
        # own allowance (calculus_to_vorn.cpp uses vorn) and a test binary that
        # includes the host layer and a missing header.
        status, stdout, stderr = Run(self.root)
        self.assertEqual((status, self.Problems(stdout), stderr), (0, [], ""))


class Forbidden_Include_Test(Fixture_Tree):
    # (file, added line, the library named as the one the file's library may
    # not use, the header as the check names it)
    CASES = [
        # Upward, written three ways.
        ("vorn/terms.cpp", '#include "brontel/core/core.hpp"', "brontel/core/core.hpp of library brontel_core, which vorn"),
        ("vorn/terms.cpp", '#include "../brontel/core/core.hpp"', "brontel/core/core.hpp of library brontel_core, which vorn"),
        ("vorn/terms.cpp", "  #  include <brontel/core/core.hpp>", "brontel/core/core.hpp of library brontel_core, which vorn"),
        # A part of a library is no licence for the rest of it.
        ("vorn/terms.cpp", '#include "kelm/runtime/text_output.hpp"', "kelm/runtime/text_output.hpp of library kelm_runtime, which vorn"),
        ("brontel/core/core.hpp", '#include "kelm/runtime/clock.hpp"', "kelm/runtime/clock.hpp of library kelm_runtime, which brontel_core"),
        # One file's allowance reaches neither the rest of its library nor the layers above.
        ("brontel/foundations/names.hpp", '#include "vorn/memory.hpp"', "vorn/memory.hpp of library vorn, which brontel_foundations"),
        ("brontel/core/core.hpp", '#include "vorn/memory.hpp"', "vorn/memory.hpp of library vorn, which brontel_core"),
        # No library includes the host layer or a test's header.
        ("kelm/runtime/clock.hpp", '#include "kelm/host/kernel.hpp"', "kelm/host/kernel.hpp of library kelm_host, which kelm_runtime"),
        ("vorn/memory.hpp", '#include "tests/vorn/machine_fixture.hpp"', "tests/vorn/machine_fixture.hpp of no library, which vorn"),
        # The base uses nothing.
        ("kelm/base/exceptions.hpp", '#include "kelm/runtime/clock.hpp"', "kelm/runtime/clock.hpp of library kelm_runtime, which kelm_base"),
    ]

    def test_each_forbidden_include_fails_naming_file_and_line(self):
        for path, line, named in self.CASES:
            with self.subTest(path=path, line=line):
                self.Fresh_Tree()
                number = self.Add_Line(path, line)
                status, stdout, _ = Run(self.root)
                self.assertEqual(status, 1)
                self.assertEqual(self.Problems(stdout), [f"{path}:{number}: includes {named} may not use"])

    def test_allowed_includes_added_still_pass(self):
        cases = [
            ("kelm/host/kernel.hpp", '#include "kelm/runtime/directories.hpp"'),  # the host uses what it serves
            ("brontel/core/core.hpp", '#include "kelm/base/exceptions.hpp"'),
            ("vorn/terms.cpp", '#include "kelm/runtime/clock.hpp"'),
            ("tests/vorn/terms_test.cpp", '#include "kelm/runtime/text_output.hpp"'),
        ]
        for path, line in cases:
            self.Add_Line(path, line)
        status, stdout, _ = Run(self.root)
        self.assertEqual((status, self.Problems(stdout)), (0, []))

    def test_a_missing_header_of_a_library_fails(self):
        number = self.Add_Line("vorn/terms.cpp", '#include "vorn/absent.hpp"')
        status, stdout, _ = Run(self.root)
        self.assertEqual((status, self.Problems(stdout)),
                         (1, [f"vorn/terms.cpp:{number}: includes vorn/absent.hpp, which is not in the tree"]))

    def test_code_outside_every_folder_of_the_table_fails(self):
        self.Add_Line("brontel/unlisted/thing.cpp", '#include "kelm/base/exceptions.hpp"')
        status, stdout, _ = Run(self.root)
        self.assertEqual((status, self.Problems(stdout)), (1, [
            "brontel/unlisted/thing.cpp:1: is in no library folder of the layer table nor an executable folder"]))

    def test_every_problem_is_reported_not_only_the_first(self):
        first = self.Add_Line("vorn/terms.cpp", '#include "brontel/core/core.hpp"')
        second = self.Add_Line("vorn/terms.cpp", '#include "kelm/host/kernel.hpp"')
        status, stdout, _ = Run(self.root)
        self.assertEqual(status, 1)
        self.assertEqual([p.split(": ")[0] for p in self.Problems(stdout)],
                         [f"vorn/terms.cpp:{first}", f"vorn/terms.cpp:{second}"])


class Table_Test(Fixture_Tree):
    def Table_With(self, text):
        path = os.path.join(self.scratch.name, "layers.toml")
        with open(TABLE) as f:
            base = f.read()
        with open(path, "w") as f:
            f.write(base + text)
        return path

    def test_a_waiver_lets_one_include_pass_and_an_unneeded_one_is_noted(self):
        table = self.Table_With('\n[[waivers]]\nfile = "vorn/terms.cpp"\n'
                                'header = "kelm/runtime/text_output.hpp"\nuntil = "a test"\n'
                                '\n[[waivers]]\nfile = "vorn/memory.cpp"\n'
                                'header = "kelm/runtime/text_output.hpp"\nuntil = "a test"\n')
        self.Add_Line("vorn/terms.cpp", '#include "kelm/runtime/text_output.hpp"')
        status, stdout, _ = Run(self.root, table)
        self.assertEqual((status, self.Problems(stdout)), (0, []))
        self.assertNotIn("in vorn/terms.cpp is no longer needed", stdout)
        # The same include elsewhere is not waived.
        number = self.Add_Line("vorn/memory.hpp", '#include "kelm/runtime/text_output.hpp"')
        status, stdout, _ = Run(self.root, table)
        self.assertEqual((status, self.Problems(stdout)), (1, [
            f"vorn/memory.hpp:{number}: includes kelm/runtime/text_output.hpp of library kelm_runtime,"
            " which vorn may not use"]))
        # A waiver whose include has gone is noted.
        self.assertIn("note: the waiver of kelm/runtime/text_output.hpp in vorn/memory.cpp is no longer needed", stdout)

    def test_a_wrong_table_is_refused(self):
        cases = [
            ('\n[libraries.kelm_base.files]\n"vorn/terms.cpp" = ["vorn"]\n', "is not in its folder"),
            ('\n[libraries.extra]\nfolder = "extra"\nuses = ["kelm_nothing"]\n', "which is no library of the table"),
            ('\n[libraries.extra]\nfolder = "extra"\nuses = ["kelm_runtime.nothing"]\n', "which is no part of kelm_runtime"),
            ('\n[libraries.extra]\nfolder = "vorn"\nuses = []\n', "belongs to vorn and extra"),
        ]
        for text, message in cases:
            with self.subTest(message=message):
                status, stdout, stderr = Run(self.root, self.Table_With(text))
                self.assertEqual(status, 2)
                self.assertIn(message, stderr)

    def test_a_cycle_in_the_layers_is_refused(self):
        path = os.path.join(self.scratch.name, "cycle.toml")
        with open(path, "w") as f:
            f.write('[libraries.low]\nfolder = "low"\nuses = ["high"]\n'
                    '[libraries.middle]\nfolder = "middle"\nuses = ["low"]\n'
                    '[libraries.high]\nfolder = "high"\nuses = ["middle"]\n')
        status, _, stderr = Run(self.root, path)
        self.assertEqual(status, 2)
        self.assertIn("the layers have a cycle: low -> high -> middle -> low", stderr)


if __name__ == "__main__":
    unittest.main()
