#!/usr/bin/env python3
"""Tests of scripts/generate-letter-composition's pinning and checking: a
Python of another Unicode version is refused and nothing is written, and
--check fails on a file that is not what the script makes, naming what
differs. Whether the committed file is what the script makes is ctest's
letter_composition_data, which runs the script itself."""

import contextlib
import importlib.machinery
import importlib.util
import io
import pathlib
import sys
import tempfile
import types
import unittest
from unittest import mock

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "generate-letter-composition"


def load_script():
    loader = importlib.machinery.SourceFileLoader("generate_letter_composition", str(SCRIPT))
    spec = importlib.util.spec_from_loader(loader.name, loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


SCRIPT_MODULE = load_script()

# What the script would make, in small: stands in for the real data so that
# these tests hold whatever Unicode version the Python running them has.
MADE = ("// Written by scripts/generate-letter-composition from Unicode 14.0.0; do not edit.\n"
        "    {0x00C0, 0x0041, 0x0300, true},\n"
        "    {0x00C1, 0x0041, 0x0301, true},\n")


def run_main(*args):
    """The script's exit code and what it said on standard error."""
    said = io.StringIO()
    with contextlib.redirect_stderr(said):
        code = SCRIPT_MODULE.main(list(args))
    return code, said.getvalue()


class UnicodeVersionTest(unittest.TestCase):
    def test_another_version_is_refused_and_nothing_is_written(self):
        other = types.SimpleNamespace(unidata_version="15.0.0")
        with tempfile.TemporaryDirectory() as folder, \
                mock.patch.object(SCRIPT_MODULE, "ucd", other):
            output = pathlib.Path(folder) / "data.cpp"
            for args in (["--output", str(output)], ["--check", "--output", str(output)]):
                code, said = run_main(*args)
                self.assertEqual(code, 2, args)
                self.assertIn("Unicode " + SCRIPT_MODULE.UNICODE_VERSION, said)
                self.assertIn("Unicode 15.0.0", said)
                self.assertFalse(output.exists(), args)

    def test_the_pinned_version_is_the_one_the_data_names(self):
        data = SCRIPT_MODULE.OUT
        with open(data, encoding="ascii") as f:
            first = f.readline()
        self.assertIn("from Unicode %s;" % SCRIPT_MODULE.UNICODE_VERSION, first)


class CheckTest(unittest.TestCase):
    # (what, the file's text or None for no file, exit code, words said)
    CASES = [
        ("the file as made", MADE, 0, []),
        ("a row changed", MADE.replace("0x0301, true", "0x0301, false"), 1,
         ["-    {0x00C1, 0x0041, 0x0301, false},", "+    {0x00C1, 0x0041, 0x0301, true},"]),
        ("a row missing", MADE.rsplit("    {0x00C1", 1)[0], 1, ["+    {0x00C1"]),
        ("CRLF line ends", MADE.replace("\n", "\r\n"), 1, ["is not what"]),
        ("no final newline", MADE[:-1], 1, ["is not what"]),
        ("no file", None, 1, ["cannot read"]),
    ]

    def test_check_fails_where_the_file_is_not_what_is_made(self):
        with tempfile.TemporaryDirectory() as folder, \
                mock.patch.object(SCRIPT_MODULE, "generate", lambda: MADE):
            output = pathlib.Path(folder) / "data.cpp"
            for what, text, expected, words in self.CASES:
                with self.subTest(what):
                    output.unlink(missing_ok=True)
                    if text is not None:
                        output.write_bytes(text.encode("ascii"))
                    code, said = run_main("--check", "--output", str(output))
                    self.assertEqual(code, expected, said)
                    for word in words:
                        self.assertIn(word, said)
                    if text is not None:
                        self.assertEqual(output.read_bytes(), text.encode("ascii"),
                                         "a check writes nothing")

    def test_writing_gives_what_check_accepts(self):
        with tempfile.TemporaryDirectory() as folder, \
                mock.patch.object(SCRIPT_MODULE, "generate", lambda: MADE):
            output = pathlib.Path(folder) / "data.cpp"
            self.assertEqual(run_main("--output", str(output)), (0, ""))
            self.assertEqual(output.read_bytes(), MADE.encode("ascii"))
            self.assertEqual(run_main("--check", "--output", str(output)), (0, ""))


if __name__ == "__main__":
    unittest.main()
