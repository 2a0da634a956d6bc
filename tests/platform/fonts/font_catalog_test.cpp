// The scripts and their character sets, face names as logical fonts hold
// them, and the catalog of the fonts the install script brings (DejaVu and
// Liberation).
#include "platform/fonts/font_catalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "platform/fonts/code_page.h"
#include "platform/fonts/face_names.h"
#include "platform/fonts/script_charsets.h"

namespace captrix {
namespace {

TEST(ScriptCharsetsTest, FontsOfferTheScriptsWhoseLettersTheyHold) {
  const std::set<char32_t> latin_and_cyrillic = {U'A',   U'z',   0x00C9, 0x00DF,
                                                 0x00F1, 0x0401, 0x0410, 0x044F};
  const auto has = [&](char32_t c) { return latin_and_cyrillic.contains(c); };
  EXPECT_EQ(CoveredCharsets(has), (std::vector<std::uint8_t>{0, 204}));
  // Nothing recognised counts as Western.
  EXPECT_EQ(CoveredCharsets([](char32_t) { return false; }), (std::vector<std::uint8_t>{0}));
  EXPECT_EQ(ScriptNameOf(204), "Cyrillic");
  EXPECT_EQ(ScriptNameOf(238), "Central European");
  EXPECT_EQ(ScriptNameOf(77), "");
}

TEST(FaceNamesTest, FamilyNamesAreCutTo31BytesOfTheAnsiCodePage) {
  EXPECT_EQ(FaceNameFromUtf8("DejaVu Sans"), "DejaVu Sans");
  EXPECT_EQ(FaceNameFromUtf8(std::string(40, 'x')), std::string(31, 'x'));
  EXPECT_EQ(FaceNameFromUtf8("\u0410\u0440\u0438\u0430\u043B"), "\xC0\xF0\xE8\xE0\xEB");
  EXPECT_EQ(FaceNameFromUtf8("\u3042"), "?");
  SetAnsiCodePage(932);
  // 30 ASCII letters and a double-byte character: the character goes whole.
  EXPECT_EQ(FaceNameFromUtf8(std::string(30, 'a') + "\u3042"), std::string(30, 'a'));
  SetAnsiCodePage(1251);

  LOGFONTA font;
  std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), 'z');
  EXPECT_EQ(FaceNameOf(font).size(), kLfFaceSize);  // unterminated: all 32
  SetFaceName(font, std::string(50, 'q'));
  EXPECT_EQ(FaceNameOf(font), std::string(31, 'q'));
}

TEST(FontCatalogTest, ListsTheInstalledFacesWithTheirStylesAndScripts) {
  const FontCatalog& catalog = InstalledFontCatalog();
  const std::vector<FontEntry> dejavu = catalog.Enumerate("dejavu sans", kDefaultCharset);
  ASSERT_FALSE(dejavu.empty());
  std::set<std::string> styles;
  std::set<std::uint8_t> charsets;
  for (const FontEntry& entry : dejavu) {
    EXPECT_EQ(FaceNameOf(entry.font), "DejaVu Sans");
    EXPECT_TRUE(entry.true_type);
    EXPECT_EQ(entry.script, ScriptNameOf(entry.font.lfCharSet));
    styles.insert(entry.style);
    charsets.insert(entry.font.lfCharSet);
  }
  EXPECT_TRUE(styles.contains("Bold"));
  EXPECT_TRUE(charsets.contains(0));
  EXPECT_TRUE(charsets.contains(204));
  // Western entries come first, then by weight and slant.
  EXPECT_EQ(dejavu.front().font.lfCharSet, 0);
  EXPECT_EQ(dejavu.front().font.lfWeight, 400);
  EXPECT_EQ(dejavu.front().font.lfItalic, 0);

  const std::vector<FontEntry> cyrillic = catalog.Enumerate("DejaVu Sans", 204);
  ASSERT_FALSE(cyrillic.empty());
  for (const FontEntry& entry : cyrillic) {
    EXPECT_EQ(entry.font.lfCharSet, 204);
  }
  const auto bold_italic = std::find_if(dejavu.begin(), dejavu.end(), [](const FontEntry& e) {
    return e.font.lfWeight == 700 && e.font.lfItalic != 0;
  });
  EXPECT_NE(bold_italic, dejavu.end());
}

TEST(FontCatalogTest, MetricCompatibleFacesStandForTheFacesTheyReplace) {
  const std::vector<FontEntry> arial = InstalledFontCatalog().Enumerate("Arial", 0);
  ASSERT_EQ(arial.size(), 4u);  // Liberation Sans: four styles
  EXPECT_EQ(FaceNameOf(arial[0].font), "Arial");
  EXPECT_TRUE(InstalledFontCatalog().Enumerate("No Such Face Xyzzy", kDefaultCharset).empty());
}

// A face whose character map is a symbol map (a symbol face, a dingbats
// face) is offered with the Symbol script alone, whatever letters its
// codes stand for as text; a text face never is.
TEST(FontCatalogTest, ASymbolFaceIsOfferedAsSymbolsAlone) {
  const struct {
    const char* face;
    bool symbol;
  } cases[] = {
      {"Standard Symbols PS", true}, {"D050000L", true},     {"DejaVu Sans", false},
      {"Liberation Serif", false},   {"Nimbus Sans", false}, {"Times New Roman", false},
  };
  for (const auto& c : cases) {
    const std::vector<FontEntry> entries =
        InstalledFontCatalog().Enumerate(c.face, kDefaultCharset);
    if (entries.empty() && c.symbol) {
      GTEST_SKIP() << c.face << " is not installed";
    }
    ASSERT_FALSE(entries.empty()) << c.face;
    for (const FontEntry& entry : entries) {
      EXPECT_EQ(entry.font.lfCharSet == kSymbolCharset, c.symbol) << c.face;
      if (c.symbol) {
        EXPECT_EQ(entry.script, "Symbol") << c.face;
      }
    }
  }
  EXPECT_FALSE(InstalledFontCatalog().Enumerate("Standard Symbols PS", kAnsiCharset).size() > 0)
      << "no Western entry";
}

TEST(FontCatalogTest, EveryFaceIsListedUnderAName31BytesLongAtMost) {
  std::set<std::string> faces;
  for (const FontEntry& entry : InstalledFontCatalog().Enumerate("", kDefaultCharset)) {
    ASSERT_LT(FaceNameOf(entry.font).size(), kLfFaceSize);
    faces.insert(std::string(FaceNameOf(entry.font)));
  }
  EXPECT_TRUE(faces.contains("DejaVu Sans"));
  EXPECT_TRUE(faces.contains("Liberation Serif"));
  EXPECT_TRUE(faces.contains("Times New Roman"));
}

}  // namespace
}  // namespace captrix
