#include "platform/fonts/stored_names.h"

#include <gtest/gtest.h>

#include "tests/support/ansi_code_page_scope.h"

namespace captrix {
namespace {

// Every name a person of each language may give keeps its letters in the
// names' code page of their locale, and compares with its other cases.
TEST(StoredNamesTest, NamesKeepTheirLettersInTheirLocalesCodePage) {
  const struct {
    int code_page;
    const char* name;
    const char* upper;
    const char* lower;
  } cases[] = {
      {1252, "Z\u00FCrich", "Z\u00DCRICH", "z\u00FCrich"},
      {1250, "\u0141\u00F3d\u017A", "\u0141\u00D3D\u0179", "\u0142\u00F3d\u017A"},
      {1251, "\u0413\u043E\u0440\u043E\u0434", "\u0413\u041E\u0420\u041E\u0414",
       "\u0433\u043E\u0440\u043E\u0434"},
      {1253, "\u0391\u03B8\u03AE\u03BD\u03B1", "\u0391\u0398\u0389\u039D\u0391",
       "\u03B1\u03B8\u03AE\u03BD\u03B1"},
      // A final sigma is the same letter as its upper case.
      {1253, "\u039F\u03B4\u03CC\u03C2", "\u039F\u0394\u038C\u03A3", "\u03BF\u03B4\u03CC\u03C3"},
      {1254, "\u0130zmir \u011Fe\u015F", "\u0130ZM\u0130R \u011EE\u015E", "izmir \u011Fe\u015F"},
      {1257, "R\u012Bga \u0161\u0117", "R\u012AGA \u0160\u0116", "r\u012Bga \u0161\u0117"},
  };
  for (const auto& c : cases) {
    const testing::AnsiCodePageScope names(c.code_page);
    const std::string stored = StoredNameFromUtf8(c.name, 255);
    EXPECT_EQ(StoredNameUtf8(stored), c.name) << c.code_page;
    EXPECT_TRUE(SameLettersIgnoringCase(StoredNameUtf8(stored), c.upper)) << c.name;
    EXPECT_TRUE(SameLettersIgnoringCase(c.lower, StoredNameUtf8(stored))) << c.name;
    EXPECT_FALSE(SameLettersIgnoringCase(c.name, std::string(c.name) + "x")) << c.name;
    EXPECT_FALSE(SameLettersIgnoringCase(c.name, std::string(c.upper).substr(1))) << c.name;
  }
}

// A name given decomposed, as some systems write it (a base letter, then
// its combining marks), is the name of the same letters composed, in any
// case; a mark that no letter takes stays a letter of its own.
TEST(StoredNamesTest, DecomposedNamesAreTheLettersTheyStandFor) {
  const struct {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"\u0141o\u0301dz\u0301", "\u0141\u00F3d\u017A", true},
      {"\u0141O\u0301DZ\u0301", "\u0142\u00F3d\u017A", true},
      {"Nguye\u0302\u0303n", "NGUY\u1EC4N", true},
      {"Nguye\u0303\u0302n", "Nguy\u1EC5n", false},  // the marks in another order of one class
      {"\u0418\u0306", "\u0439", true},
      {"Lodz", "\u0141\u00F3d\u017A", false},
      {"o\u0301", "o", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SameLettersIgnoringCase(c.a, c.b), c.same) << c.a << " / " << c.b;
    EXPECT_EQ(SameLettersIgnoringCase(c.b, c.a), c.same) << c.b << " / " << c.a;
  }
}

TEST(StoredNamesTest, ALetterNamesCannotHoldIsToldAndWrittenAsAQuestionMark) {
  const testing::AnsiCodePageScope names(1252);
  EXPECT_TRUE(NamesHold(U'\u00FC'));
  EXPECT_FALSE(NamesHold(U'\u0416'));
  EXPECT_EQ(StoredNameFromUtf8("a\u0416b", 255), "a?b");
  // A cut keeps the characters whole in a double-byte code page.
  const testing::AnsiCodePageScope japanese(932);
  EXPECT_EQ(StoredNameFromUtf8("x\u3042\u3042", 4), "x\x82\xA0");
}

}  // namespace
}  // namespace captrix
