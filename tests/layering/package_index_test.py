#!/usr/bin/env python3
"""Tests of package_index.py on small stand-ins of headers."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import package_index  # noqa: E402


class Namespaces(unittest.TestCase):
    def test_blocks_by_their_full_names(self):
        cases = [
            ("namespace A { int x; }", ["A"]),
            ("namespace A::B { }", ["A::B"]),
            ("namespace A { namespace B { namespace C {} } }", ["A", "A::B", "A::B::C"]),
            # Braces of classes and functions close in their turn.
            ("namespace A { struct S { void f() { {} } }; namespace B {} }", ["A", "A::B"]),
            ("namespace A {} namespace B {}", ["A", "B"]),
            ("inline namespace V1 {}", ["V1"]),
            ("namespace A::B { namespace C::D {} }", ["A::B", "A::B::C::D"]),
        ]
        for text, wanted in cases:
            with self.subTest(text=text):
                self.assertEqual(package_index.Namespaces(text), wanted)

    def test_what_is_no_package(self):
        cases = [
            "namespace { int hidden; }",
            "namespace { namespace Inner {} }",
            "namespace M = A::B;",
            "using namespace A; void f() {}",
            "// namespace Commented {}\n",
            "/* namespace Block { } */",
            'const char* s = "namespace Quoted {";',
            'auto r = R"x(namespace Raw { )x";',
            "char c = '{';",
        ]
        for text in cases:
            with self.subTest(text=text):
                self.assertEqual(package_index.Namespaces(text), [])

    def test_a_closing_brace_in_a_comment_leaves_the_nesting_alone(self):
        text = "namespace A { // }\n namespace B {} }\nnamespace C {}"
        self.assertEqual(package_index.Namespaces(text), ["A", "A::B", "C"])


class Index_File(unittest.TestCase):
    def test_check_fails_until_written_and_passes_after(self):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "kelm", "base"))
            with open(os.path.join(root, "kelm", "base", "one.hpp"), "w") as f:
                f.write("namespace Kelm::One { }\nnamespace Kelm { }\n")
            with open(os.path.join(root, "kelm", "base", "one.cpp"), "w") as f:
                f.write("namespace Not_A_Header { }\n")
            self.assertEqual(package_index.main(["--check", root]), 1)
            self.assertEqual(package_index.main([root]), 0)
            self.assertEqual(package_index.main(["--check", root]), 0)
            with open(os.path.join(root, "PACKAGES.md")) as f:
                text = f.read()
            self.assertIn("| `Kelm` | `kelm/base/one.hpp` |", text)
            self.assertIn("| `Kelm::One` | `kelm/base/one.hpp` |", text)
            self.assertNotIn("Not_A_Header", text)
            # A new namespace makes the index stale again.
            with open(os.path.join(root, "kelm", "base", "two.hpp"), "w") as f:
                f.write("namespace Kelm::Two { }\n")
            self.assertEqual(package_index.main(["--check", root]), 1)


if __name__ == "__main__":
    unittest.main()
