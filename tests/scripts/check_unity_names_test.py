#!/usr/bin/env python3
"""Tests of scripts/check-unity-names on small made-up targets: a table of
pairs of sources of one target, each with whether the two clash."""

import importlib.machinery
import importlib.util
import pathlib
import sys
import tempfile
import textwrap
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-unity-names"


def load_check():
    loader = importlib.machinery.SourceFileLoader("check_unity_names", str(SCRIPT))
    spec = importlib.util.spec_from_loader(loader.name, loader)
    module = importlib.util.module_from_spec(spec)
    sys.modules[loader.name] = module  # for its dataclasses
    loader.exec_module(module)
    return module


CHECK = load_check()

# A header the using-directives and using-declarations below reach.
TAGS_HEADER = """
namespace captrix {
namespace record_tags {
inline constexpr int kTextBox = 1;
}  // namespace record_tags
namespace helpers {
int Twice(int value);
}  // namespace helpers
}  // namespace captrix
"""

# (what, first source, second source, whether they clash)
CASES = [
    ("constants in both anonymous namespaces",
     "namespace captrix { namespace { constexpr int kLimit = 4; } }",
     "namespace captrix { namespace {\nconstexpr int kLimit = 8;\n} }", True),
    ("one function in both, same parameters, other names",
     "namespace captrix { namespace { int Half(int value) { return value / 2; } } }",
     "namespace captrix { namespace { int Half(int v) { return v >> 1; } } }", True),
    ("overloads: other parameters",
     "namespace captrix { namespace { int Half(int value) { return value / 2; } } }",
     "namespace captrix { namespace { double Half(double value) { return value / 2; } } }",
     False),
    ("a class and a function of one name",
     "namespace captrix { namespace { struct Row { int id; }; } }",
     "namespace captrix { namespace { int Row(int id) { return id; } } }", True),
    ("different names",
     "namespace captrix { namespace { constexpr int kFirst = 1; } }",
     "namespace captrix { namespace { constexpr int kSecond = 2; } }", False),
    ("one name in different namespaces",
     "namespace captrix { namespace one { namespace { constexpr int kLimit = 4; } } }",
     "namespace captrix { namespace two { namespace { constexpr int kLimit = 8; } } }", False),
    ("a static function at namespace scope",
     "namespace captrix { static int Count() { return 1; } }",
     "namespace captrix { namespace { int Count() { return 2; } } }", True),
    ("functions shared with the target are no source's own",
     "namespace captrix { int Count() { return 1; } }",
     "namespace captrix { int Count(int from) { return from; } }", False),
    ("classes defined at namespace scope",
     "namespace captrix { class Fixture { int a_ = 0; }; }",
     "namespace captrix { class Fixture { double b_ = 0; }; }", True),
    ("forward declarations repeat freely",
     "namespace captrix { class Fixture; }",
     "namespace captrix { class Fixture; }", False),
    ("namespace aliases of one namespace",
     "namespace captrix { namespace ad = align_dialog; }",
     "namespace captrix { namespace ad = align_dialog; }", False),
    ("namespace aliases of two namespaces",
     "namespace captrix { namespace ad = align_dialog; }",
     "namespace captrix { namespace ad = about_dialog; }", True),
    ("a using-directive bringing in a name the other declares",
     "namespace captrix { namespace { using namespace record_tags; } }",
     "namespace captrix { namespace { constexpr int kTextBox = 2; } }", True),
    ("using-directives of one namespace",
     "namespace captrix { namespace { using namespace record_tags; } }",
     "namespace captrix { namespace { using namespace record_tags; } }", False),
    ("a using-directive inside a function",
     "namespace captrix { namespace { int Tag() { using namespace record_tags; "
     "return kTextBox; } } }",
     "namespace captrix { namespace { constexpr int kTextBox = 2; } }", False),
    ("using-declarations of one function",
     "namespace captrix { namespace { using helpers::Twice; } }",
     "namespace captrix { namespace { using helpers::Twice; } }", False),
    ("a using-declaration and a function with its parameters",
     "namespace captrix { namespace { using helpers::Twice; } }",
     "namespace captrix { namespace { int Twice(int number) { return 2 * number; } } }",
     True),
    ("a using-declaration and an overload",
     "namespace captrix { namespace { using helpers::Twice; } }",
     "namespace captrix { namespace { double Twice(double x) { return 2 * x; } } }", False),
    ("one test in both",
     "namespace captrix { namespace { TEST(Rows, AreCounted) { EXPECT_EQ(1, 1); } } }",
     "namespace captrix { namespace { TEST(Rows, AreCounted) { EXPECT_EQ(2, 2); } } }", True),
    ("enumerators of an unscoped enumeration",
     "namespace captrix { namespace { enum Side { kLeft, kRight = 4 }; } }",
     "namespace captrix { namespace { constexpr int kRight = 1; } }", True),
    ("what comments, strings and preprocessor lines hold",
     "// constexpr int kLimit = 4;\n#define LIMIT \\\n  int kLimit = 4;\n"
     "namespace captrix { namespace { const char* kText = \"int kLimit = 4; {\"; } }",
     "namespace captrix { namespace { constexpr int kLimit = 8; } }", False),
    ("template arguments and lambdas in the declarations",
     "namespace captrix { namespace {\ntemplate <typename T = int>\nT Pick(T a) { return a; }\n"
     "const auto kSquare = [](int x) { return x * x; };\n"
     "std::map<int, std::vector<int>> g_rows{{1, {2}}};\n} }",
     "namespace captrix { namespace { int g_rows = 0; } }", True),
    ("members defined out of their class",
     "namespace captrix { int Widget::Count() const { return 1; } }",
     "namespace captrix { namespace { int Count() { return 2; } } }", False),
]


class CheckUnityNamesTest(unittest.TestCase):
    def check(self, first: str, second: str) -> list[str]:
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)
            (root / "record_tags.h").write_text(TAGS_HEADER)
            (root / "first.cpp").write_text(textwrap.dedent(first))
            (root / "second.cpp").write_text(textwrap.dedent(second))
            (root / "alone.cpp").write_text(textwrap.dedent(second))
            lists = root / "source_lists.txt"
            lists.write_text(f"pair\t{root}\tfirst.cpp;second.cpp;record_tags.h\n"
                             f"single\t{root}\talone.cpp\n")
            return list(CHECK.clashes(lists, root))

    def test_cases(self):
        for what, first, second, clash in CASES:
            with self.subTest(what):
                found = self.check(first, second)
                self.assertEqual(bool(found), clash, found)
                for line in found:
                    self.assertTrue(line.startswith("pair: "), line)
                    self.assertIn("first.cpp", line)
                    self.assertIn("second.cpp", line)

    def test_unmatched_brackets_are_an_error(self):
        with self.assertRaises(CHECK.ReadError):
            self.check("namespace captrix { namespace { int Half(int v { return v; } }",
                       "namespace captrix {}")


if __name__ == "__main__":
    unittest.main()
