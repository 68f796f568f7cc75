#!/usr/bin/env python3
"""The scenario runner's reading and checking, on small files and journals
(no terminal is started: a file the reader refuses never reaches it)."""
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run  # noqa: E402


def read(text):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False, encoding="utf-8") as f:
        f.write(text)
    try:
        return run.read_expectations(f.name)
    finally:
        os.unlink(f.name)


class ReadExpectationsTest(unittest.TestCase):
    def test_files_that_would_check_nothing_are_errors(self):
        cases = {
            "only a forbidden line": 'show\n#! {"ev":"insert"}\n',
            "no comment at all": "show\n",
            "a mistyped expectation": 'show\n# > {"ev":"panel"}\n#> {"ev":"panel"}\n',
            "a mistyped forbidden line": '#> {"ev":"panel"}\n#  ! {"ev":"insert"}\n',
            "a mistyped exit code": '#> {"ev":"panel"}\n# = exit 1\n',
            "an exit line without a code": '#> {"ev":"panel"}\n#= exit\n',
            "a pattern that is no JSON": '#> {"ev":panel}\n',
        }
        for name, text in cases.items():
            with self.subTest(name):
                with self.assertRaises(run.ScenarioError):
                    read(text)

    def test_a_missing_expectation_is_named(self):
        with self.assertRaisesRegex(run.ScenarioError, "no expectation"):
            read('#! {"ev":"insert"}\n')

    def test_comments_and_expectations_are_read(self):
        expectations, exit_code = read('# a comment\n#> {"ev":"panel"}\n#! {"ev":"shell"}\n#= exit 3\n')
        self.assertEqual([(k, p) for k, p, _ in expectations], [(">", {"ev": "panel"}), ("!", {"ev": "shell"})])
        self.assertEqual(exit_code, 3)


class CheckTest(unittest.TestCase):
    def test_journals_against_expectations(self):
        panel, shell, log = {"ev": "panel"}, {"ev": "shell"}, {"ev": "log"}
        expect_log_no_shell_before = [("!", shell, 1), (">", log, 2)]
        cases = [
            ("the expected line is there", [panel, log], [(">", log, 1)], True),
            ("the expected line is missing", [panel], [(">", log, 1)], False),
            ("the expected line came before the last match", [log, panel], [(">", panel, 1), (">", log, 2)], False),
            ("a forbidden line before the next match", [shell, log], expect_log_no_shell_before, False),
            ("a forbidden line after the next match is allowed", [log, shell], expect_log_no_shell_before, True),
            ("a forbidden line at the end", [log, shell], [(">", log, 1), ("!", shell, 2)], False),
        ]
        for name, journal, expectations, passes in cases:
            with self.subTest(name):
                self.assertEqual(run.check(journal, expectations) is None, passes)


class MainTest(unittest.TestCase):
    def test_no_files_is_an_error(self):
        script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "run.py")
        result = subprocess.run([sys.executable, "-B", script, "."], capture_output=True)
        self.assertEqual(result.returncode, 1)


if __name__ == "__main__":
    unittest.main()
