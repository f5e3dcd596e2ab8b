#!/usr/bin/env python3
"""Runs check_includes.py on the small trees in fixtures/ and checks what it finds.

    check_includes_test.py

Each tree holds one kind of fault (or none); the expected failures are written
out by hand from the trees' few one-line files.
"""

import subprocess
import sys
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
CHECKER = HERE / "check_includes.py"
FIXTURES = HERE / "fixtures"


def run_checker(root):
    """The checker's exit code and its output lines for the tree at root."""
    result = subprocess.run(
        [sys.executable, str(CHECKER), str(root)], capture_output=True, text=True, check=False
    )
    return result.returncode, result.stdout.splitlines()


def failure_lines(lines):
    """The output less its closing count."""
    return lines[:-1]


class DirectionsAndPlaces(unittest.TestCase):
    # Every failure the checker must print for each tree, and nothing more.
    EXPECTED = {
        "numedit_includes_measures": [
            'numedit/Field.cpp:1: #include "analysis/measures/Odds.h": '
            "numedit may include only numedit, platform, analysis/numeric",
        ],
        "layer_includes_higher": [
            'analysis/conditional/Walk.cpp:1: #include "analysis/fisher/Prob.h": '
            "analysis/conditional is a lower layer than analysis/fisher",
        ],
        "misplaced": [
            'analysis/numeric/Errors.h:1: #include "analysis/Loose.h": '
            "analysis is not among the layers: add it to the list",
            "analysis/stray/Stray.h: analysis/stray is not among the layers: add it to the list",
            'platform/Keys.cpp:1: #include "platform/Gone.h": no such file',
        ],
    }

    def test_each_failure_names_its_file_line_include_and_rule(self):
        for tree, expected in self.EXPECTED.items():
            with self.subTest(tree=tree):
                code, lines = run_checker(FIXTURES / tree)
                self.assertEqual(code, 1, lines)
                self.assertEqual(sorted(failure_lines(lines)), sorted(expected))


class Circle(unittest.TestCase):
    # numedit/Digits reaches window/Panel only through Digits.cpp: the circle
    # exists only when X.h and X.cpp are taken as one unit.
    UNITS = ["numedit/Digits", "window/Panel", "numedit/Field"]
    # The include that makes each step, from each unit to the next.
    STEPS = [
        '    numedit/Digits.cpp:3: #include "window/Panel.h"',
        '    window/Panel.h:1: #include "numedit/Field.h"',
        '    numedit/Field.h:1: #include "numedit/Digits.h"',
    ]

    def test_the_circle_of_three_units_across_two_folders_is_named_in_order(self):
        code, lines = run_checker(FIXTURES / "circle")
        self.assertEqual(code, 1, lines)
        circles = [line for line in lines if line.startswith("circle: ")]
        self.assertEqual(len(circles), 1, lines)
        cycle = circles[0].removeprefix("circle: ").split(" -> ")
        self.assertEqual(cycle[0], cycle[-1])
        start = self.UNITS.index(cycle[0])
        self.assertEqual(cycle[:-1], self.UNITS[start:] + self.UNITS[:start])
        steps = lines[lines.index(circles[0]) + 1 :][: len(self.STEPS)]
        self.assertEqual(steps, self.STEPS[start:] + self.STEPS[:start])

    def test_the_step_out_of_numedit_is_also_a_direction_failure(self):
        _, lines = run_checker(FIXTURES / "circle")
        self.assertIn(
            'numedit/Digits.cpp:3: #include "window/Panel.h": '
            "numedit may include only numedit, platform, analysis/numeric",
            lines,
        )


class CleanTree(unittest.TestCase):
    def test_every_allowed_direction_passes_and_tests_are_not_read(self):
        # 12 sources under the product folders (tests/Broken.cpp is not one),
        # 10 units: window/Form and tools/Record are a header and a source each.
        code, lines = run_checker(FIXTURES / "clean")
        self.assertEqual(code, 0, lines)
        self.assertEqual(lines, ["include structure sound: 12 files in 10 units checked"])

    def test_a_root_without_product_folders_is_refused_not_passed(self):
        code, lines = run_checker(FIXTURES)
        self.assertEqual(code, 2)
        self.assertEqual(lines, [])


if __name__ == "__main__":
    unittest.main()
