#!/usr/bin/env python3
"""Tests of check_link_graph.py on a small layer table and the graphs a build
could declare beside it: the graph that agrees passes, and each way a graph
can disagree with the table fails naming the library and the use."""

import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "check_link_graph.py")

# The machine reads a part of the runtime; the compiler uses the runtime and,
# in one file only, the machine; the host layer has its launcher in a folder
# below its own.
TABLE = textwrap.dedent('''\
    executables = ["programs"]
    host = "kelm_host"
    [parts.kelm_runtime]
    clock = ["kelm/runtime/clock.hpp"]
    [libraries.kelm_base]
    folder = "kelm/base"
    uses = []
    [libraries.kelm_runtime]
    folder = "kelm/runtime"
    uses = ["kelm_base"]
    [libraries.vorn]
    folder = "vorn"
    uses = ["kelm_base", "kelm_runtime.clock"]
    [libraries.brontel_foundations]
    folder = "brontel/foundations"
    uses = ["kelm_base", "kelm_runtime"]
    [libraries.brontel_foundations.files]
    "brontel/foundations/calculus_to_vorn.cpp" = ["vorn"]
    [libraries.kelm_host]
    folder = "kelm/host"
    uses = ["kelm_base", "kelm_runtime"]
    ''')

# The graph that agrees with TABLE, one library a line: name, folder, uses.
AGREEING = [
    ("kelm_base", "kelm/base", []),
    ("kelm_runtime", "kelm/runtime", ["kelm_base"]),
    ("vorn", "vorn", ["kelm_runtime", "kelm_base"]),
    ("brontel_foundations", "brontel/foundations", ["vorn", "kelm_runtime", "kelm_base"]),
    ("kelm_host", "kelm/host", ["kelm_base"]),
    ("kelm_host_launch", "kelm/host/launcher", ["kelm_host", "kelm_runtime"]),
]


def Graph_Text(libraries):
    text = ""
    for name, folder, uses in libraries:
        quoted = ", ".join(f'"{u}"' for u in uses)
        text += f'[libraries.{name}]\nfolder = "{folder}"\nuses = [{quoted}]\n'
    return text


def Changed(name, folder=None, uses=None, drop=False):
    """AGREEING with library NAME given another folder or uses, or dropped."""
    result = []
    for entry in AGREEING:
        if entry[0] != name:
            result.append(entry)
        elif not drop:
            result.append((name, folder if folder is not None else entry[1], uses if uses is not None else entry[2]))
    return result


def Run(libraries, table=TABLE):
    with tempfile.TemporaryDirectory() as scratch:
        table_file = os.path.join(scratch, "layers.toml")
        graph_file = os.path.join(scratch, "library_graph.toml")
        with open(table_file, "w") as f:
            f.write(table)
        with open(graph_file, "w") as f:
            f.write(Graph_Text(libraries))
        result = subprocess.run([sys.executable, CHECK, "--table", table_file, "--graph", graph_file],
                                capture_output=True, text=True, timeout=60)
    return result.returncode, result.stdout, result.stderr


class Agreement_Test(unittest.TestCase):
    def test_the_agreeing_graph_passes(self):
        # Parts and a file's allowance count as uses of their library, and
        # the launcher's use of its own layer's library is no use at all.
        self.assertEqual(Run(AGREEING), (0, "", ""))

    def test_a_library_below_a_layer_adds_its_uses_to_the_layer(self):
        # Without the launcher's link the host layer never links the runtime
        # that the table lets it use.
        status, stdout, _ = Run(Changed("kelm_host_launch", drop=True))
        self.assertEqual(status, 1)
        self.assertIn("kelm_host: the layer table lets it use kelm_runtime, which the build does not link it with",
                      stdout)


class Disagreement_Test(unittest.TestCase):
    # (graph, the line the check must print)
    CASES = [
        # A link the table does not allow: upward, and sideways into the host.
        (Changed("vorn", uses=["kelm_runtime", "kelm_base", "brontel_foundations"]),
         "vorn: links brontel_foundations, which the layer table does not let vorn use"),
        (Changed("brontel_foundations", uses=["vorn", "kelm_runtime", "kelm_base", "kelm_host"]),
         "brontel_foundations: links kelm_host, which the layer table does not let brontel_foundations use"),
        # A library below a layer's folder is held to that layer's uses.
        (Changed("kelm_host_launch", uses=["kelm_host", "kelm_runtime", "vorn"]),
         "kelm_host_launch: links vorn, which the layer table does not let kelm_host use"),
        # A use of the table the build does not link, whole and as a part.
        (Changed("brontel_foundations", uses=["vorn", "kelm_base"]),
         "brontel_foundations: the layer table lets it use kelm_runtime, which the build does not link it with"),
        (Changed("vorn", uses=["kelm_base"]),
         "vorn: the layer table lets it use kelm_runtime, which the build does not link it with"),
        # A file's allowance is a use too.
        (Changed("brontel_foundations", uses=["kelm_runtime", "kelm_base"]),
         "brontel_foundations: the layer table lets it use vorn, which the build does not link it with"),
        # Names and folders.
        (Changed("vorn", drop=True),
         "vorn: in the layer table, but the build declares no library of that name"),
        (Changed("vorn", folder="machine"),
         "vorn: the layer table puts it in vorn, the build in machine"),
        (AGREEING + [("kelm_server", "kelm/server", ["kelm_runtime"])],
         "kelm_server: the build declares it in kelm/server, which is in no library folder of the layer table"),
        (Changed("kelm_runtime", uses=["kelm_base", "kelm_invocation"]),
         "kelm_runtime: links kelm_invocation, which the build does not declare"),
    ]

    def test_each_disagreement_is_named(self):
        for graph, expected in self.CASES:
            with self.subTest(expected=expected):
                status, stdout, stderr = Run(graph)
                self.assertEqual(status, 1, stdout + stderr)
                self.assertIn(expected + "\n", stdout)
                self.assertIn("disagreement(s) between", stdout)

    def test_a_wrong_table_or_a_missing_graph_is_an_error_of_its_own(self):
        status, _, stderr = Run(AGREEING, table=TABLE + '[libraries.again]\nfolder = "vorn"\n')
        self.assertEqual(status, 2)
        self.assertIn("folder vorn belongs to vorn and again", stderr)
        result = subprocess.run([sys.executable, CHECK, "--graph", os.path.join(HERE, "no such graph.toml")],
                                capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 2)
        self.assertIn("no such graph.toml", result.stderr)


if __name__ == "__main__":
    unittest.main()
