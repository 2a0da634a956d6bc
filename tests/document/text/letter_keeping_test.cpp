// Every letter stays the letter it was: a font from the Font dialog, a
// style's font, and letters typed, pasted or imported, across the scripts,
// before and after the region is saved and opened again.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "document/files/region/region_file.h"
#include "document/text/font_change.h"
#include "platform/base/utf8.h"
#include "platform/fonts/code_page.h"
#include "tests/document/manager/object_manager_fixture.h"
#include "tests/support/recording_clipboard.h"

namespace captrix {
namespace {

using testing::ObjectManagerTest;

// One run of the mixed text: letters of one script in a font of it. The
// symbol font's letters are those its glyphs show for `codes`.
struct ScriptRun {
  const char* script;
  std::uint8_t charset;
  const char* face;
  std::u32string letters;
  const char* codes = nullptr;
};

const std::vector<ScriptRun>& Runs() {
  static const std::vector<ScriptRun> runs = {
      {"Western", 0, "DejaVu Sans", U"Çéü"},    {"Central European", 238, "DejaVu Sans", U"ŁódźŐ"},
      {"Cyrillic", 204, "DejaVu Sans", U"ЖЩЯ"}, {"Greek", 161, "DejaVu Sans", U"ΩΣΔαβ"},
      {"Turkish", 162, "DejaVu Sans", U"ĞŞİ"},  {"Symbol", 2, "Standard Symbols PS", U"αβγ", "abg"},
  };
  return runs;
}

std::u32string AllLetters() {
  std::u32string all;
  for (const ScriptRun& run : Runs()) {
    all += run.letters;
  }
  return all;
}

std::string Utf8(const std::u32string& letters) {
  std::string text;
  for (const char32_t letter : letters) {
    AppendUtf8(text, letter);
  }
  return text;
}

FontRef RunFont(const char* face, std::uint8_t charset, std::int32_t height = -24) {
  LOGFONTA font{};
  font.lfHeight = height;
  font.lfWeight = 400;
  font.lfCharSet = charset;
  std::strncpy(font.lfFaceName, face, sizeof font.lfFaceName - 1);
  return TLFont::Acquire(font, 0, 100, 100);
}

// The letters of the text, each read in its own font ('|' between
// paragraphs, '#' for a code that stands for none); a space is one in
// every script.
std::u32string Letters(const TPageObject& box) {
  std::u32string letters;
  for (const TLParagraph* p = box.Page().Paragraphs().First(); p != nullptr; p = p->Next()) {
    if (p != box.Page().Paragraphs().First()) {
      letters += U'|';
    }
    for (std::int32_t i = 0; i < p->SymbolCount(); ++i) {
      const TLSymbol* s = p->SymbolAtIndex(i);
      letters += s->IsSpace() ? U' ' : s->Font()->LetterOf(s->Code()).value_or(U'#');
    }
  }
  return letters;
}

std::vector<const TLSymbol*> Symbols(const TPageObject& box) {
  std::vector<const TLSymbol*> symbols;
  const TLParagraph* p = box.Page().Paragraphs().First();
  for (std::int32_t i = 0; i < p->SymbolCount(); ++i) {
    symbols.push_back(p->SymbolAtIndex(i));
  }
  return symbols;
}

// Real fonts, whose glyphs and glyph names the letters are read by.
class LetterKeepingTest : public ObjectManagerTest {
 protected:
  LetterKeepingTest() { InstallGlyphDeviceMaker(nullptr); }

  // A text box "T" holding the mixed runs, selected.
  void BuildBox() {
    rects_["T"] = Rect{0, 0, 620, 200};
    texts_["T"] = "";
    Build("T");
    TPageObject& box = BoxOf("T");
    TLParagraph& paragraph = *box.Page().Paragraphs().First();
    std::int32_t index = 0;
    for (const ScriptRun& run : Runs()) {
      const FontRef font = RunFont(run.face, run.charset);
      ASSERT_NE(font, nullptr) << run.script;
      for (std::size_t i = 0; i < run.letters.size(); ++i) {
        const std::uint16_t code =
            run.codes != nullptr
                ? static_cast<std::uint8_t>(run.codes[i])
                : UnicodeToCode(CodePageOfCharset(run.charset), run.letters[i]).value_or(0);
        ASSERT_NE(code, 0) << run.script;
        paragraph.InsertSymbols(code, 1, font.get(), nullptr, index++, 1000);
      }
    }
    box.Page().Layout(600);
    // Typing would start in the font of the first letter.
    box.SetCurrentFont(Symbols(box)[0]->Font());
    SelectOnly({"T"});
    ASSERT_EQ(Letters(box), AllLetters()) << "the symbol font shows Greek letters";
  }

  TPageObject& BoxOf(std::string_view name) const {
    return static_cast<TPageObject&>(*Object(name)->Object());
  }

  // The letters of the first text box of the region saved and opened again.
  std::u32string LettersReopened(const std::string& name) {
    const std::filesystem::path path =
        std::filesystem::path(::testing::TempDir()) / (name + ".rgn");
    if (!SaveRegionFile(region_, path).Succeeded()) {
      return U"(not saved)";
    }
    RegionModel reopened(640, 480);
    const bool opened = OpenRegionFile(reopened, nullptr, path).Succeeded();
    std::filesystem::remove(path);
    const TTreeGObject* node = AsObjectNode(reopened.Objects().Root()->FirstChild());
    if (!opened || node == nullptr) {
      return U"(not opened)";
    }
    return Letters(static_cast<const TPageObject&>(*node->Object()));
  }
};

// What a font command is asked for, given the font the dialog shows.
struct FontDialogCase {
  const char* name;
  std::function<void(DefaultTextFont&)> edit;
  // What every character's font holds afterwards, given its run.
  std::function<void(const ScriptRun&, char32_t, const LOGFONTA&)> check;
};

TEST_F(LetterKeepingTest, TheFontDialogKeepsEveryLetterAndChangesOnlyWhatWasChanged) {
  const std::vector<FontDialogCase> cases = {
      {"size only", [](DefaultTextFont& f) { f.font.lfHeight = -40; },
       [](const ScriptRun& run, char32_t, const LOGFONTA& font) {
         EXPECT_EQ(font.lfHeight, -40) << run.script;
         EXPECT_STREQ(font.lfFaceName, run.face) << run.script;
         EXPECT_EQ(font.lfCharSet, run.charset) << run.script;
       }},
      {"face only", [](DefaultTextFont& f) { std::strcpy(f.font.lfFaceName, "Liberation Serif"); },
       [](const ScriptRun& run, char32_t, const LOGFONTA& font) {
         EXPECT_EQ(font.lfHeight, -24) << run.script;
         EXPECT_STREQ(font.lfFaceName, "Liberation Serif") << run.script;
         // A symbol font's letters go to the script that holds them.
         EXPECT_EQ(font.lfCharSet, run.charset == 2 ? 161 : run.charset) << run.script;
       }},
      {"bold only", [](DefaultTextFont& f) { f.font.lfWeight = 700; },
       [](const ScriptRun& run, char32_t, const LOGFONTA& font) {
         EXPECT_EQ(font.lfWeight, 700) << run.script;
         EXPECT_STREQ(font.lfFaceName, run.face) << run.script;
         EXPECT_EQ(font.lfCharSet, run.charset) << run.script;
       }},
      {"script Central European", [](DefaultTextFont& f) { f.font.lfCharSet = 238; },
       [](const ScriptRun& run, char32_t letter, const LOGFONTA& font) {
         // Letters that code page 1250 holds move into it (é, Ş); the
         // others keep their own script, the symbol font's go to Greek.
         const std::uint8_t expected = UnicodeToCode(1250, letter) ? 238
                                       : run.charset == 2          ? 161
                                                                   : run.charset;
         EXPECT_EQ(font.lfCharSet, expected) << run.script;
       }},
  };
  for (const FontDialogCase& c : cases) {
    SCOPED_TRACE(c.name);
    BuildBox();
    DefaultTextFont asked = DescribeFont(*Symbols(BoxOf("T"))[0]->Font());
    c.edit(asked);
    dialogs_.fonts.push_back(asked);
    manager_->EditFont();
    // The edit works on a copy of its own: the undo store keeps the old.
    const TPageObject& box = BoxOf("T");
    EXPECT_EQ(Letters(box), AllLetters());
    std::size_t at = 0;
    for (const ScriptRun& run : Runs()) {
      for (std::size_t i = 0; i < run.letters.size(); ++i, ++at) {
        c.check(run, run.letters[i], DescribeFont(*Symbols(box)[at]->Font()).font);
      }
    }
    EXPECT_EQ(LettersReopened("font_dialog"), AllLetters());
    // Undo gives the text back as it was.
    manager_->Undo();
    EXPECT_EQ(Letters(BoxOf("T")), AllLetters());
  }
}

TEST_F(LetterKeepingTest, OkWithNothingChangedChangesNothing) {
  BuildBox();
  std::vector<std::pair<const TLFont*, std::uint16_t>> before;
  for (const TLSymbol* s : Symbols(BoxOf("T"))) {
    before.emplace_back(s->Font(), s->Code());
  }
  region_.SetModified(false);
  dialogs_.fonts.push_back(DescribeFont(*Symbols(BoxOf("T"))[0]->Font()));
  manager_->EditFont();
  ASSERT_EQ(dialogs_.calls, (std::vector<std::string>{"font"}));
  std::vector<std::pair<const TLFont*, std::uint16_t>> after;
  for (const TLSymbol* s : Symbols(BoxOf("T"))) {
    after.emplace_back(s->Font(), s->Code());
  }
  EXPECT_EQ(after, before);
  EXPECT_TRUE(UndoKinds().empty());
  EXPECT_FALSE(region_.IsModified());
  EXPECT_EQ(LettersReopened("font_unchanged"), AllLetters());
}

// A style gives its whole font: face, size and look, and its script where
// that holds the letter; the others keep the letter in a script holding it.
TEST_F(LetterKeepingTest, AStylesFontKeepsEveryLetter) {
  for (const std::uint8_t style_charset : {std::uint8_t{0}, std::uint8_t{204}, std::uint8_t{161}}) {
    SCOPED_TRACE(static_cast<int>(style_charset));
    BuildBox();
    const FontRef style = RunFont("Liberation Sans", style_charset, -30);
    manager_->ApplyFontToSelected(style.get());
    const TPageObject& box = BoxOf("T");
    EXPECT_EQ(Letters(box), AllLetters());
    std::size_t at = 0;
    for (const ScriptRun& run : Runs()) {
      for (std::size_t i = 0; i < run.letters.size(); ++i, ++at) {
        const TLFont& font = *Symbols(box)[at]->Font();
        EXPECT_STREQ(font.LogicalFont().lfFaceName, "Liberation Sans") << run.script;
        EXPECT_EQ(font.LogicalFont().lfHeight, -30) << run.script;
        const bool in_style_script =
            UnicodeToCode(CodePageOfCharset(style_charset), run.letters[i]).has_value();
        if (in_style_script) {
          EXPECT_EQ(font.RequestedCharSet(), style_charset) << run.script;
        }
      }
    }
    EXPECT_EQ(box.CurrentFont(), style.get());
    EXPECT_EQ(LettersReopened("style"), AllLetters());
  }
}

// Letters that arrive as Unicode go into the box's script where it holds
// them, else into the same face in a script that does; a letter no script
// holds is refused with a beep and a status line.
struct ArrivalCase {
  const char* name;
  std::function<void(const std::string& utf8)> put;
};

TEST_F(LetterKeepingTest, LettersArrivingAsUnicodeTakeAScriptThatHoldsThem) {
  // ASCII letters stay codes of a symbol font, as it is typed: left out here.
  const std::u32string mixed = U"é Жж Ωω Łł Ğğ Āā 日 ";
  const std::vector<ArrivalCase> arrivals = {
      {"pasted",
       [this](const std::string& utf8) {
         testing::RecordingClipboard clipboard;
         clipboard.data[kClipboardText] = std::vector<std::uint8_t>(utf8.begin(), utf8.end());
         clipboard.data[kClipboardText].push_back(0);
         manager_->PasteText();
       }},
      {"typed",
       [this](const std::string& utf8) {
         for (std::size_t at = 0; at < utf8.size();) {
           const char32_t letter = NextUtf8(utf8, at);
           if (letter == U' ') {
             manager_->TextKeyDown(vk::kSpace, 1);
           } else {
             manager_->TextLetter(letter);
           }
         }
       }},
      {"imported",
       [this](const std::string& utf8) {
         static_cast<TTreePageObject*>(N("T"))->ImportUtf8Text(utf8, {});
       }},
  };
  for (const ScriptRun& run : Runs()) {
    for (const ArrivalCase& arrival : arrivals) {
      SCOPED_TRACE(std::string(run.script) + " box, " + arrival.name);
      rects_["T"] = Rect{0, 0, 620, 200};
      texts_["T"] = "";
      Build("T");
      SelectOnly({"T"});
      manager_->SetFocus(N("T"), true, false);
      const FontRef font = RunFont(run.face, run.charset);
      BoxOf("T").SetCurrentFont(font.get());
      ui_.beeps.clear();
      ui_.status_texts.clear();
      // The minus sign is a letter no script holds.
      arrival.put(Utf8(mixed + U"\u2212"));
      EXPECT_EQ(Letters(BoxOf("T")), mixed);
      for (const TLSymbol* s : Symbols(BoxOf("T"))) {
        EXPECT_STREQ(s->Font()->LogicalFont().lfFaceName, run.face);
        EXPECT_EQ(s->Font()->LogicalFont().lfHeight, -24);
      }
      EXPECT_EQ(ui_.beeps, (std::vector<unsigned>{kBeepExclamation}));
      ASSERT_EQ(ui_.status_texts.size(), 1u);
      EXPECT_NE(ui_.status_texts[0].find("\xE2\x88\x92 (U+2212)"), std::string::npos)
          << ui_.status_texts[0];
      EXPECT_EQ(LettersReopened("arrived"), mixed);
    }
  }
}

}  // namespace
}  // namespace captrix
