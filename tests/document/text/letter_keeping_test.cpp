// Every letter stays the letter it was: a font from the Font dialog, a
// style's font, and letters typed, pasted or imported, across the scripts,
// before and after the region is saved and opened again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "document/files/region/region_file.h"
#include "document/rtf/selection_export.h"
#include "document/text/font_change.h"
#include "engine/support/status_text.h"
#include "platform/base/utf8.h"
#include "platform/fonts/code_page.h"
#include "platform/fonts/letter_composition.h"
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

std::u32string Utf32(std::string_view utf8) {
  std::u32string letters;
  for (std::size_t at = 0; at < utf8.size();) {
    letters += NextUtf8(utf8, at);
  }
  return letters;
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

  // An empty text box "T" typing in `face` and `charset`, focused, with
  // nothing beeped, said or shown yet.
  TTreePageObject& EmptyBox(const char* face, std::uint8_t charset) {
    rects_["T"] = Rect{0, 0, 620, 200};
    texts_["T"] = "";
    Build("T");
    SelectOnly({"T"});
    manager_->SetFocus(N("T"), true, false);
    const FontRef font = RunFont(face, charset);
    EXPECT_NE(font, nullptr) << face;
    BoxOf("T").SetCurrentFont(font.get());
    ClearStatusText();  // the line an earlier case left
    ui_.beeps.clear();
    ui_.status_texts.clear();
    ui_.message_boxes.clear();
    return *static_cast<TTreePageObject*>(N("T"));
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

// Letters as RTF of another program: "\uN" for each letter past ASCII, in
// a font of `face` and `charset`; with no face, in no font named.
std::string RtfOf(const std::u32string& letters, const char* face = nullptr,
                  std::uint8_t charset = 0);

// Letters that arrive as Unicode go into the box's script where it holds
// them, else into the same face in a script that does; a letter no script
// holds goes in as its look-alike, with a beep and a status line.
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
      // RTF that names no font: the letters take the box's, as typed.
      {"pasted as RTF",
       [this](const std::string& utf8) {
         testing::RecordingClipboard clipboard;
         const std::string rtf = RtfOf(Utf32(utf8));
         clipboard.data[clipboard.RichText()] = std::vector<std::uint8_t>(rtf.begin(), rtf.end());
         manager_->PasteText();
       }},
      {"imported from an RTF file",
       [this](const std::string& utf8) {
         const std::string path =
             (std::filesystem::path(::testing::TempDir()) / "bare.rtf").string();
         std::ofstream(path, std::ios::binary) << RtfOf(Utf32(utf8)) << "\r\n";
         EXPECT_EQ(static_cast<TTreePageObject*>(N("T"))->ImportText(path, false), 0);
         std::filesystem::remove(path);
       }},
  };
  for (const ScriptRun& run : Runs()) {
    for (const ArrivalCase& arrival : arrivals) {
      SCOPED_TRACE(std::string(run.script) + " box, " + arrival.name);
      EmptyBox(run.face, run.charset);
      // The minus sign is a letter no script holds; '-' looks like it.
      arrival.put(Utf8(mixed + U"\u2212"));
      EXPECT_EQ(Letters(BoxOf("T")), mixed + U"-");
      for (const TLSymbol* s : Symbols(BoxOf("T"))) {
        EXPECT_STREQ(s->Font()->LogicalFont().lfFaceName, run.face);
        EXPECT_EQ(s->Font()->LogicalFont().lfHeight, -24);
      }
      EXPECT_EQ(ui_.beeps, (std::vector<unsigned>{kBeepExclamation}));
      ASSERT_EQ(ui_.status_texts.size(), 1u);
      EXPECT_NE(ui_.status_texts[0].find("'\xE2\x88\x92' (U+2212)"), std::string::npos)
          << ui_.status_texts[0];
      EXPECT_EQ(LettersReopened("arrived"), mixed + U"-");
    }
  }
}

// One row of the letters table: text arriving as Unicode in a box of one
// font, and what every path makes of it.
struct LetterRow {
  const char* name;
  const char* face;
  std::uint8_t charset;
  std::u32string input;
  // What a batch writes: look-alikes in place, '?' for a refused letter.
  std::u32string written;
  std::u32string look_alikes;  // the letters written as look-alikes
  std::u32string refused;      // the letters without one
};

const std::vector<LetterRow>& LetterRows() {
  static const std::vector<LetterRow> rows = {
      {"minus sign from a spreadsheet", "DejaVu Sans", 204, U"Москва −11°", U"Москва -11°", U"−",
       U""},
      {"narrow no-break space", "DejaVu Sans", 0, U"1\u202F000 m²", U"1\u00A0000 m²", U"\u202F",
       U""},
      {"signs and emoji", "DejaVu Sans", 0, U"A−B😀C\u202FD🚀", U"A-B?C\u00A0D?", U"−\u202F", U"😀🚀"},
      {"Vietnamese", "DejaVu Sans", 163, U"Việt ữ ở | Đà Nẵng | Hà Nội",
       U"Việt ữ ở | Đà Nẵng | Hà Nội", U"", U""},
      {"Vietnamese in a Western box", "DejaVu Sans", 0, U"Việt ữ ở | Đà Nẵng | Hà Nội",
       U"Việt ữ ở | Đà Nẵng | Hà Nội", U"", U""},
      {"Vietnamese decomposed", "DejaVu Sans", 163,
       U"Vie\u0323\u0302t u\u031B\u0303 o\u031B\u0309 | \u0110a\u0300 Na\u0306\u0303ng | "
       U"Ha\u0300 No\u0323\u0302i",
       U"Việt ữ ở | Đà Nẵng | Hà Nội", U"", U""},
      {"Greek decomposed", "DejaVu Sans", 161, U"\u0391\u03B8\u03B7\u0301\u03BD\u03B1", U"Αθήνα",
       U"", U""},
      {"symbol face", "Standard Symbols PS", 2, U"abg Wd", U"αβγ Ωδ", U"", U""},
  };
  return rows;
}

std::string RtfOf(const std::u32string& letters, const char* face, std::uint8_t charset) {
  std::string rtf = "{\\rtf1\\ansi\\uc1";
  if (face != nullptr) {
    rtf += "{\\fonttbl{\\f0\\fcharset" + std::to_string(charset) + " " + face + ";}}\\f0";
  }
  rtf += " ";
  const auto put = [&rtf](char32_t unit) {
    rtf += "\\u" + std::to_string(static_cast<std::int16_t>(unit)) + "?";
  };
  for (const char32_t letter : letters) {
    if (letter < 0x80) {
      rtf += letter == '{' || letter == '}' || letter == '\\' ? "\\" : "";
      rtf += static_cast<char>(letter);
    } else if (letter <= 0xFFFF) {
      put(letter);
    } else {
      put(0xD800 + ((letter - 0x10000) >> 10));
      put(0xDC00 + ((letter - 0x10000) & 0x3FF));
    }
  }
  return rtf + "}";
}

// A letter of a batch's text that no script holds, as the batch is told.
struct UnheldLetter {
  std::int32_t line;
  char32_t letter;
  char32_t look_alike;
};

// One way text arrives. At the screen, text with a letter that has no
// look-alike is refused whole (typing refuses that letter alone); a batch
// writes '?' and is told.
struct LetterPath {
  const char* name;
  bool batch;
  std::function<void(const LetterRow&, std::vector<UnheldLetter>&)> put;
};

class LetterPathsTest : public LetterKeepingTest {
 protected:
  TTreePageObject& FreshBox(const LetterRow& row) { return EmptyBox(row.face, row.charset); }

  std::string TempPath(const char* name) const {
    return (std::filesystem::path(::testing::TempDir()) / name).string();
  }

  std::vector<LetterPath> Paths() {
    const auto collector = [](std::vector<UnheldLetter>& unheld) {
      return [&unheld](std::int32_t line, char32_t letter, char32_t look_alike) {
        unheld.push_back({line, letter, look_alike});
      };
    };
    return {
        {"typed", false,
         [this](const LetterRow& row, std::vector<UnheldLetter>&) {
           for (const char32_t letter : row.input) {
             if (letter == U' ') {
               manager_->TextKeyDown(vk::kSpace, 1);
             } else {
               manager_->TextLetter(letter);
             }
           }
         }},
        {"pasted", false,
         [this](const LetterRow& row, std::vector<UnheldLetter>&) {
           testing::RecordingClipboard clipboard;
           const std::string utf8 = Utf8(row.input);
           clipboard.data[kClipboardText] = std::vector<std::uint8_t>(utf8.begin(), utf8.end());
           clipboard.data[kClipboardText].push_back(0);
           manager_->PasteText();
         }},
        {"imported", false,
         [this](const LetterRow& row, std::vector<UnheldLetter>&) {
           const std::string path = TempPath("letters_in.txt");
           WriteFile(path, Utf8(row.input));
           EXPECT_EQ(static_cast<TTreePageObject*>(N("T"))->ImportText(path, true), 0);
         }},
        {"RTF", false,
         [this](const LetterRow& row, std::vector<UnheldLetter>&) {
           testing::RecordingClipboard clipboard;
           const std::string rtf = RtfOf(row.input, row.face, row.charset);
           clipboard.data[clipboard.RichText()] = std::vector<std::uint8_t>(rtf.begin(), rtf.end());
           manager_->PasteText();
         }},
        {"RTF naming no font", false,
         [this](const LetterRow& row, std::vector<UnheldLetter>&) {
           testing::RecordingClipboard clipboard;
           const std::string rtf = RtfOf(row.input);
           clipboard.data[clipboard.RichText()] = std::vector<std::uint8_t>(rtf.begin(), rtf.end());
           manager_->PasteText();
         }},
        {"batch list", true,
         [this, collector](const LetterRow& row, std::vector<UnheldLetter>& unheld) {
           const std::vector<NamedText> texts = {{"T", Utf8(row.input), true, 1}};
           EXPECT_TRUE(
               static_cast<TTreePageObject*>(N("T"))->ReplaceTextByName(texts, collector(unheld)));
         }},
        {"batch text", true,
         [this, collector](const LetterRow& row, std::vector<UnheldLetter>& unheld) {
           static_cast<TTreePageObject*>(N("T"))->ImportUtf8Text(Utf8(row.input),
                                                                 collector(unheld));
         }},
        {"exported text then imported", true,
         [this, collector](const LetterRow& row, std::vector<UnheldLetter>& unheld) {
           static_cast<TTreePageObject*>(N("T"))->ImportUtf8Text(Utf8(row.input),
                                                                 collector(unheld));
           BoxOf("T").SelectAll();
           const std::string path = TempPath("letters_out.txt");
           ASSERT_EQ(static_cast<TTreePageObject*>(N("T"))->ExportText(path, true), 0);
           FreshBox(row);
           ASSERT_EQ(static_cast<TTreePageObject*>(N("T"))->ImportText(path, true), 0);
           EXPECT_TRUE(ui_.message_boxes.empty()) << "'?' is a letter every script holds";
         }},
    };
  }

  static void WriteFile(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
};

std::u32string Without(std::u32string text, char32_t letter) {
  std::erase(text, letter);
  return text;
}

std::string CodeOf(char32_t letter) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(letter));
  return code;
}

// Every path writes a letter the same way: held letters as themselves (a
// Vietnamese letter as its code page writes it, a decomposed one joined
// first), signs no script holds as their look-alikes, said; a letter
// without one refuses the text at the screen and is '?' in a batch, which
// is told. Read back (composed), the letters are the ones written, after
// saving and opening again too.
TEST_F(LetterPathsTest, EveryPathTakesALetterByOneRule) {
  for (const LetterRow& row : LetterRows()) {
    for (const LetterPath& path : Paths()) {
      SCOPED_TRACE(std::string(row.name) + ", " + path.name);
      FreshBox(row);
      std::vector<UnheldLetter> unheld;
      path.put(row, unheld);
      const bool typed = std::string_view(path.name) == "typed";
      std::u32string expected = row.written;
      if (!path.batch && !row.refused.empty()) {
        // The screen refuses the whole text; typing refuses each letter.
        expected = typed ? Without(row.written, U'?') : U"";
        ASSERT_EQ(ui_.message_boxes.size(), typed ? row.refused.size() : 1u);
        for (const char32_t letter : row.refused) {
          const bool named = std::ranges::any_of(ui_.message_boxes, [letter](const auto& box) {
            return box.text.find(CodeOf(letter)) != std::string::npos;
          });
          EXPECT_TRUE(named) << CodeOf(letter) << " named";
        }
      } else if (!path.batch) {
        EXPECT_TRUE(ui_.message_boxes.empty());
      }
      EXPECT_EQ(ComposeLetters(Letters(BoxOf("T"))), expected);
      if (!path.batch && (row.refused.empty() || typed)) {
        for (const char32_t letter : row.look_alikes) {
          const bool said = std::ranges::any_of(ui_.status_texts, [letter](const std::string& t) {
            return t.find(CodeOf(letter)) != std::string::npos;
          });
          EXPECT_TRUE(said) << CodeOf(letter) << " said in the status bar";
        }
        if (row.look_alikes.empty()) {
          EXPECT_TRUE(ui_.status_texts.empty());
        }
      }
      if (path.batch) {
        std::u32string looked;
        std::u32string refused;
        for (const UnheldLetter& u : unheld) {
          EXPECT_EQ(u.line, 1);
          (u.look_alike != 0 ? looked : refused) += u.letter;
        }
        EXPECT_EQ(looked, row.look_alikes);
        EXPECT_EQ(refused, row.refused);
      }
      if (!expected.empty()) {
        // Copied, the clipboard's text is the same letters (a symbol face's
        // as the symbols it shows), and its RTF names the box's script.
        testing::RecordingClipboard copied;
        BoxOf("T").SelectAll();
        static int owner;
        ASSERT_TRUE(CopyToClipboard(BoxOf("T"), reinterpret_cast<WindowHandle>(&owner)));
        EXPECT_EQ(copied.Text(kClipboardText), Utf8(expected) + '\0');
        EXPECT_NE(copied.Text(copied.RichText()).find("\\fcharset" + std::to_string(row.charset)),
                  std::string::npos);
      }
      EXPECT_EQ(ComposeLetters(LettersReopened("letters_table")), expected);
    }
  }
}

// A clean paste takes back the status line an earlier one left.
TEST_F(LetterPathsTest, ACleanPasteTakesBackAnEarlierLookAlikeLine) {
  const LetterRow& minus = LetterRows()[0];
  FreshBox(minus);
  testing::RecordingClipboard clipboard;
  const auto paste = [this, &clipboard](const std::string& utf8) {
    clipboard.data[kClipboardText] = std::vector<std::uint8_t>(utf8.begin(), utf8.end());
    clipboard.data[kClipboardText].push_back(0);
    manager_->PasteText();
  };
  paste("−1");
  EXPECT_NE(CurrentStatusText().find("U+2212"), std::string_view::npos);
  paste("2");
  EXPECT_EQ(CurrentStatusText(), "");
  EXPECT_EQ(Letters(BoxOf("T")), U"-12");
}

}  // namespace
}  // namespace captrix
