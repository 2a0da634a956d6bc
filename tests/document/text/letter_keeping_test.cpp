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
#include "document/text/letter_reports.h"
#include "engine/raster/pixel_buffer.h"
#include "engine/support/status_text.h"
#include "platform/base/utf8.h"
#include "platform/fonts/code_page.h"
#include "platform/fonts/letter_composition.h"
#include "tests/document/manager/object_manager_fixture.h"
#include "tests/document/text/widening_effects.h"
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

// The rows of the box's drawing, from 40 rows above it to 20 below, that
// hold painted pixels: [first, last], and the rows between without any.
struct InkedRows {
  std::int32_t first;
  std::int32_t last;
  std::vector<bool> inked;  // from `top` on
  std::int32_t top;
  bool Inked(std::int32_t y) const { return inked[static_cast<std::size_t>(y - top)]; }
};

InkedRows InkedRowsOf(TPageObject& box) {
  const Rect rect = box.Rectangle();
  PixelBuffer32 buffer(Rect{rect.left - 20, rect.top - 40, rect.right + 20, rect.bottom + 20});
  box.Draw(buffer.Pixels(), buffer.Bounds(), buffer.Bounds(), ReferenceRects{});
  InkedRows rows{buffer.Bounds().bottom, buffer.Bounds().top - 1, {}, buffer.Bounds().top};
  for (std::int32_t y = buffer.Bounds().top; y < buffer.Bounds().bottom; ++y) {
    bool inked = false;
    for (std::int32_t x = buffer.Bounds().left; x < buffer.Bounds().right && !inked; ++x) {
      inked = buffer.At(x, y) != kTransparentPixel;
    }
    rows.inked.push_back(inked);
    if (inked) {
      rows.first = std::min(rows.first, y);
      rows.last = std::max(rows.last, y);
    }
  }
  return rows;
}

// Marks stacked over capitals and over circumflexes stay in their line and
// their box: with the box at the region's top no ink lies above the box or
// in its top row, with effects that reach past the letters too; at single
// line spacing a clear row parts each line's ink from the ink of the line
// above. A line without marks keeps the font's ascent and descent.
TEST_F(LetterKeepingTest, MarksStayInTheirLineAndTheirBox) {
  const EffectListRef plain = TLNEffectList::AcquireEmpty();
  const EffectListRef outline = List(effect_kind::kOutline, 0x00FFFFFF);
  const EffectListRef glow = List(effect_kind::kGlow, 0x00FFFFFF);
  const EffectListRef shadow = List(effect_kind::kShadow, 0x00FFFFFF);
  const FontRef vietnamese = RunFont("DejaVu Sans", 163, -40);
  const std::u32string lines = U"ẮẰẲẴẶ\nỐỒỔỖỘ\nẮẴỐ ế ấ ở\nỆ Ộ ặ ợ ỹ";
  for (TLNEffectList* list : {plain.get(), outline.get(), glow.get(), shadow.get()}) {
    SCOPED_TRACE(list == plain.get()     ? "plain"
                 : list == outline.get() ? "outline"
                 : list == glow.get()    ? "glow"
                                         : "shadow");
    TTreePageObject& node = EmptyBox("DejaVu Sans", 163);
    BoxOf("T").SetCurrentFont(vietnamese.get());
    BoxOf("T").SetCurrentEffectList(list);
    node.ImportUtf8Text(Utf8(lines), [](std::int32_t, const LetterNote&) {});
    TPageObject& box = BoxOf("T");  // the edit's own copy
    std::u32string paragraphs = lines;
    std::replace(paragraphs.begin(), paragraphs.end(), U'\n', U'|');
    ASSERT_EQ(Utf8(ComposeLetters(Letters(box))), Utf8(paragraphs));
    const InkedRows rows = InkedRowsOf(box);
    EXPECT_GT(rows.first, box.Rectangle().top) << "ink above the box or in its top row";
    if (list != plain.get()) {
      continue;  // an effect reaching past its letter may meet the line beside, as any letter's
    }
    const TLPage& page = box.Page();
    std::vector<std::int64_t> baselines;
    for (const TLParagraph* p = page.Paragraphs().First(); p != nullptr; p = p->Next()) {
      for (const TLString* line = p->Lines().First(); line != nullptr; line = line->Next()) {
        baselines.push_back(std::int64_t{page.y} + p->y + line->y);
      }
    }
    ASSERT_EQ(baselines.size(), 4u);
    for (std::size_t i = 1; i < baselines.size(); ++i) {
      bool parted = false;
      for (std::int64_t y = baselines[i - 1] + 1; y < baselines[i] && !parted; ++y) {
        parted = !rows.Inked(static_cast<std::int32_t>(y));
      }
      EXPECT_TRUE(parted) << "line " << i + 1 << " meets the line above";
    }
  }
  // Western, Cyrillic and Greek lines keep the font's own height.
  for (const auto& [charset, text] :
       {std::pair<std::uint8_t, std::u32string>{0, U"ÅÉÎÖ Ñ"}, {204, U"ЙЁЩ"}, {161, U"ΆΈΪΰ"}}) {
    EmptyBox("DejaVu Sans", charset)
        .ImportUtf8Text(Utf8(text), [](std::int32_t, const LetterNote&) {});
    const TLFont& font = *BoxOf("T").CurrentFont();
    const TLString& line = *BoxOf("T").Page().Paragraphs().First()->Lines().First();
    EXPECT_EQ(line.ascent, font.TextMetrics().tmAscent) << charset;
    EXPECT_EQ(line.descent, font.TextMetrics().tmDescent) << charset;
  }
}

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

// Letters as RTF of another program: "\uN" for each letter past ASCII,
// each followed by `fallback`, in a font of `face` and `charset`; with no
// face, in no font named.
std::string RtfOf(const std::u32string& letters, const char* face = nullptr,
                  std::uint8_t charset = 0, char32_t fallback = U'?');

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
      // Said with a beep: the minus sign's look-alike, and that the face
      // has no glyph for the Japanese letter (typing says each at once; the
      // symbol face lacks the other scripts' letters too).
      const bool typed = std::string_view(arrival.name) == "typed";
      std::string said;
      for (const std::string& text : ui_.status_texts) {
        said += text + '\n';
      }
      EXPECT_NE(said.find("'\xE2\x88\x92' (U+2212) as '-'"), std::string::npos) << said;
      EXPECT_NE(said.find("No glyph in '" + std::string(run.face) + "' for "), std::string::npos)
          << said;
      if (run.charset != 2) {
        EXPECT_EQ(ui_.beeps, std::vector<unsigned>(typed ? 2 : 1, kBeepExclamation));
        EXPECT_EQ(ui_.status_texts.size(), typed ? 2u : 1u);
        EXPECT_NE(said.find("for '\xE6\x97\xA5' (U+65E5)"), std::string::npos) << said;
      }
      EXPECT_EQ(LettersReopened("arrived"), mixed + U"-");
    }
  }
}

// The Effects List's and the Font dialog's samples hold the box's letters,
// as the box draws them: letters the box holds in the same face's other
// scripts go on in one of the run's fonts whose script holds them all.
TEST_F(LetterKeepingTest, TheLetterSampleKeepsEveryLetterOfTheBox) {
  const struct {
    const char* name;
    std::uint8_t charset;
    std::u32string input;
    std::u32string sample;  // each code read in the sample's font
    std::uint8_t sample_charset;
  } rows[] = {
      {"Vietnamese composed in a Western box", 0, U"Nguyễn Thị Minh",
       U"Nguy\u00EA\u0303n Thi\u0323 Minh", 163},
      {"Vietnamese decomposed in a Western box", 0, U"Nguye\u0302\u0303n Thi\u0323 Minh",
       U"Nguy\u00EA\u0303n Thi\u0323 Minh", 163},
      {"Vietnamese in a Vietnamese box", 163, U"Nguyễn Thị Minh",
       U"Nguy\u00EA\u0303n Thi\u0323 Minh", 163},
      {"Cyrillic in a Western box", 0, U"Москва 2024", U"Москва 2024", 204},
      {"Greek in a Western box", 0, U"Αθήνα 2004", U"Αθήνα 2004", 161},
      {"Romanian in a Western box", 0, U"Constanța, Iași", U"Constanţa, Iaşi", 238},
      {"Western", 0, U"Çà et là", U"Çà et là", 0},
      // No one script holds Cyrillic and Greek: the first font's run.
      {"Cyrillic and Greek", 0, U"Жук Ωμέγα", U"Жук", 204},
  };
  for (const auto& row : rows) {
    EmptyBox("DejaVu Sans", row.charset);
    testing::RecordingClipboard clipboard;
    const std::string utf8 = Utf8(row.input);
    clipboard.data[kClipboardText] = std::vector<std::uint8_t>(utf8.begin(), utf8.end());
    clipboard.data[kClipboardText].push_back(0);
    manager_->PasteText();
    const SampleRun run = BoxOf("T").GetLetterSample();
    ASSERT_NE(run.font, nullptr) << row.name;
    const std::string text = run.text;  // a scratch string
    EXPECT_EQ(run.font->RequestedCharSet(), row.sample_charset) << row.name;
    std::u32string letters;
    for (const char code : text) {
      letters += run.font->LetterOf(static_cast<std::uint8_t>(code)).value_or(U'#');
    }
    EXPECT_EQ(Utf8(letters), Utf8(row.sample)) << row.name;
    // The Effects List is given that sample, in that font.
    dialogs_.effects.push_back({false, nullptr});
    manager_->EditEffectList(N("T"));
    EXPECT_EQ(dialogs_.calls.back(), "text effects " + text) << row.name;
    EXPECT_EQ(dialogs_.text_effect_fonts.back().lfCharSet, row.sample_charset) << row.name;
    // The Font dialog on the box's text is given the same letters, as
    // letters, to draw in the script of the face it edits that holds each.
    BoxOf("T").SelectAll();
    manager_->EditFont();
    ASSERT_FALSE(dialogs_.font_samples.empty()) << row.name;
    EXPECT_EQ(Utf8(dialogs_.font_samples.back()), Utf8(row.sample)) << row.name;
  }
}

// One row of the letters table: text arriving as Unicode in a box of one
// font, and what every path makes of it.
struct LetterRow {
  const char* name;
  const char* face;
  std::uint8_t charset;
  std::u32string input;
  // What a batch writes: look-alikes in place, letters that draw nothing
  // left out, '?' for a refused letter.
  std::u32string written;
  std::u32string look_alikes = {};  // the letters written as look-alikes
  std::u32string refused = {};      // the letters like none a script holds
  std::u32string left_out = {};     // the letters that draw nothing
  std::u32string no_glyph = {};     // the letters the face has no glyph for
  // The fallback RTF gives after each "\uN", and what the RTF path writes
  // where that differs from `written` (a refused letter's fallback).
  char32_t rtf_fallback = U'?';
  std::u32string rtf_written = {};
  // Text whose drawing spans the same columns (the marks on their letters),
  // and whether the box draws with effects that widen each character's
  // cell.
  std::u32string drawn_like = {};
  bool widening = false;
};

const std::vector<LetterRow>& LetterRows() {
  static const std::vector<LetterRow> rows = {
      {"minus sign from a spreadsheet", "DejaVu Sans", 204, U"Москва −11°", U"Москва -11°", U"−"},
      {"narrow no-break space", "DejaVu Sans", 0, U"1\u202F000 m²", U"1\u00A0000 m²", U"\u202F"},
      {"signs and emoji", "DejaVu Sans", 0, U"A−B😀C\u202FD🚀", U"A-B?C\u00A0D?", U"−\u202F", U"😀🚀"},
      {"Vietnamese", "DejaVu Sans", 163, U"Việt ữ ở | Đà Nẵng | Hà Nội",
       U"Việt ữ ở | Đà Nẵng | Hà Nội"},
      {"Vietnamese in a Western box", "DejaVu Sans", 0, U"Việt ữ ở | Đà Nẵng | Hà Nội",
       U"Việt ữ ở | Đà Nẵng | Hà Nội"},
      {"Vietnamese decomposed", "DejaVu Sans", 163,
       U"Vie\u0323\u0302t u\u031B\u0303 o\u031B\u0309 | \u0110a\u0300 Na\u0306\u0303ng | "
       U"Ha\u0300 No\u0323\u0302i",
       U"Việt ữ ở | Đà Nẵng | Hà Nội"},
      // The tone mark sits on its letter: "ữa" spans the columns "ưa" does,
      // with effects that widen every cell too.
      {.name = "Vietnamese drawn",
       .face = "DejaVu Sans",
       .charset = 163,
       .input = U"Nguyễn ữa",
       .written = U"Nguyễn ữa",
       .drawn_like = U"Nguyên ưa"},
      {.name = "Vietnamese drawn with a widening style",
       .face = "DejaVu Sans",
       .charset = 163,
       .input = U"Nguyễn ữa",
       .written = U"Nguyễn ữa",
       .drawn_like = U"Nguyên ưa",
       .widening = true},
      {"Greek decomposed", "DejaVu Sans", 161, U"\u0391\u03B8\u03B7\u0301\u03BD\u03B1", U"Αθήνα"},
      {"symbol face", "Standard Symbols PS", 2, U"abg Wd", U"αβγ Ωδ"},
      // Romanian's comma below is written as the cedilla code page 1250
      // holds, said.
      {"Romanian comma below", "DejaVu Sans", 238,
       U"București, Iași, Timișoara, Constanța, Chișinău, ȘȚ",
       U"Bucureşti, Iaşi, Timişoara, Constanţa, Chişinău, ŞŢ", U"șțȘȚ"},
      {"Romanian in a Western box", "DejaVu Sans", 0, U"Constanța, Iași", U"Constanţa, Iaşi",
       U"țș"},
      // A letter no script holds is written as its best fit, said: without
      // its mark, a digraph letter as its two letters, polytonic Greek as
      // monotonic.
      {"Welsh", "DejaVu Sans", 0, U"Ŵyn ŷd", U"Wyn yd", U"Ŵŷ"},
      {"Esperanto", "DejaVu Sans", 238, U"ĉu ĝi ĥoro ĵus ŝi aŭ", U"cu gi horo jus si au",
       U"ĉĝĥĵŝŭ"},
      {"Maltese", "DejaVu Sans", 238, U"Ċirkewwa, Għawdex, Żejtun, ġobon",
       U"Cirkewwa, Għawdex, Żejtun, gobon", U"Ċġ"},
      {"Irish dotted consonants", "DejaVu Sans", 0, U"ḃean ċara ḋuine ḟear ġlan ṁór ṗota ṡúil ṫír",
       U"bean cara duine fear glan mór pota súil tír", U"ḃċḋḟġṁṗṡṫ"},
      {"Croatian digraph letters", "DejaVu Sans", 238, U"ǅak ǈudi ǋegoš Ǆ ǆ",
       U"Džak Ljudi Njegoš DŽ dž", U"ǅǈǋǄǆ"},
      {"German capital sharp s", "DejaVu Sans", 0, U"STRAẞE", U"STRASSE", U"ẞ"},
      {"Bulgarian", "DejaVu Sans", 204, U"Той ѝ каза", U"Той и каза", U"ѝ"},
      {"Azerbaijani", "DejaVu Sans", 162, U"Azərbaycan, Gəncə, Şəki", U"Azärbaycan, Gäncä, Şäki",
       U"ə"},
      {"Greek polytonic", "DejaVu Sans", 161, U"ἀρχὴ ῥῆμα ᾳ ᾶ", U"αρχή ρήμα α ά", U"ἀὴῥῆᾳᾶ"},
      // Fullwidth forms are their ASCII letters where the box's script lacks
      // them; where it holds them, a face without their glyphs says so.
      {"fullwidth forms in a Western box", "DejaVu Sans", 0, U"ＡＢＣ１２３", U"ABC123",
       U"ＡＢＣ１２３"},
      {.name = "fullwidth forms in a Japanese box",
       .face = "DejaVu Sans",
       .charset = 128,
       .input = U"ＡＢＣ１２３",
       .written = U"ＡＢＣ１２３",
       .no_glyph = U"ＡＢＣ１２３"},
      // Letters that draw nothing are left out and said, never refused.
      {.name = "soft hyphen",
       .face = "DejaVu Sans",
       .charset = 0,
       .input = U"Donau\u00ADdampf",
       .written = U"Donaudampf",
       .left_out = U"\u00AD"},
      {.name = "zero width space",
       .face = "DejaVu Sans",
       .charset = 204,
       .input = U"Новости\u200B дня",
       .written = U"Новости дня",
       .left_out = U"\u200B"},
      {.name = "zero width non-joiner",
       .face = "DejaVu Sans",
       .charset = 0,
       .input = U"Auf\u200Clage",
       .written = U"Auflage",
       .left_out = U"\u200C"},
      {.name = "zero width joiner",
       .face = "DejaVu Sans",
       .charset = 0,
       .input = U"A\u200DB",
       .written = U"AB",
       .left_out = U"\u200D"},
      {.name = "word joiner",
       .face = "DejaVu Sans",
       .charset = 161,
       .input = U"Α\u2060Β",
       .written = U"ΑΒ",
       .left_out = U"\u2060"},
      {.name = "direction marks",
       .face = "DejaVu Sans",
       .charset = 177,
       .input = U"\u200Fשלום\u200E 2024",
       .written = U"שלום 2024",
       .left_out = U"\u200F\u200E"},
      {.name = "byte-order mark inside text",
       .face = "DejaVu Sans",
       .charset = 162,
       .input = U"İz\uFEFFmir",
       .written = U"İzmir",
       .left_out = U"\uFEFF"},
      // RTF's own fallback stands for a letter like none a script holds.
      {.name = "RTF's fallback",
       .face = "DejaVu Sans",
       .charset = 0,
       .input = U"Gǥ",
       .written = U"G?",
       .refused = U"ǥ",
       .rtf_fallback = U'g',
       .rtf_written = U"Gg"},
  };
  return rows;
}

std::string RtfOf(const std::u32string& letters, const char* face, std::uint8_t charset,
                  char32_t fallback) {
  std::string rtf = "{\\rtf1\\ansi\\uc1";
  if (face != nullptr) {
    rtf += "{\\fonttbl{\\f0\\fcharset" + std::to_string(charset) + " " + face + ";}}\\f0";
  }
  rtf += " ";
  const auto put = [&rtf, fallback](char32_t unit) {
    rtf += "\\u" + std::to_string(static_cast<std::int16_t>(unit)) + static_cast<char>(fallback);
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

// How a path takes a letter like none a script holds: the screen refuses a
// pasted or imported text whole and a typed letter alone; RTF writes its
// fallback; a batch writes '?' and is told.
enum class Refusal { kTyped, kWhole, kRtfFallback, kBatch };

// One way text arrives.
struct LetterPath {
  const char* name;
  Refusal refusal;
  std::function<void(const LetterRow&, std::vector<LetterNote>&)> put;
};

// The columns that hold painted pixels of the box's drawing: [first, last].
std::pair<std::int32_t, std::int32_t> InkedColumns(TPageObject& box) {
  const Rect rect = box.Rectangle();
  PixelBuffer32 buffer(Rect{rect.left - 20, rect.top - 20, rect.right + 20, rect.bottom + 20});
  box.Draw(buffer.Pixels(), buffer.Bounds(), buffer.Bounds(), ReferenceRects{});
  std::int32_t first = buffer.Bounds().right;
  std::int32_t last = buffer.Bounds().left - 1;
  for (std::int32_t y = buffer.Bounds().top; y < buffer.Bounds().bottom; ++y) {
    for (std::int32_t x = buffer.Bounds().left; x < buffer.Bounds().right; ++x) {
      if (buffer.At(x, y) != kTransparentPixel) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
    }
  }
  return {first, last};
}

class LetterPathsTest : public LetterKeepingTest {
 protected:
  LetterPathsTest() : widening_(testing::CellWideningEffects()) {}

  TTreePageObject& FreshBox(const LetterRow& row) {
    TTreePageObject& node = EmptyBox(row.face, row.charset);
    if (row.widening) {
      BoxOf("T").SetCurrentEffectList(widening_.get());
    }
    return node;
  }

  std::string TempPath(const char* name) const {
    return (std::filesystem::path(::testing::TempDir()) / name).string();
  }

  std::vector<LetterPath> Paths() {
    const auto collector = [](std::vector<LetterNote>& notes) {
      return [&notes](std::int32_t line, const LetterNote& note) {
        EXPECT_EQ(line, 1);
        AddLetterNote(notes, note);
      };
    };
    return {
        {"typed", Refusal::kTyped,
         [this](const LetterRow& row, std::vector<LetterNote>&) {
           for (const char32_t letter : row.input) {
             if (letter == U' ') {
               manager_->TextKeyDown(vk::kSpace, 1);
             } else {
               manager_->TextLetter(letter);
             }
           }
         }},
        {"pasted", Refusal::kWhole,
         [this](const LetterRow& row, std::vector<LetterNote>&) {
           testing::RecordingClipboard clipboard;
           const std::string utf8 = Utf8(row.input);
           clipboard.data[kClipboardText] = std::vector<std::uint8_t>(utf8.begin(), utf8.end());
           clipboard.data[kClipboardText].push_back(0);
           manager_->PasteText();
         }},
        {"imported", Refusal::kWhole,
         [this](const LetterRow& row, std::vector<LetterNote>&) {
           const std::string path = TempPath("letters_in.txt");
           WriteFile(path, Utf8(row.input));
           EXPECT_EQ(static_cast<TTreePageObject*>(N("T"))->ImportText(path, true), 0);
         }},
        {"RTF", Refusal::kRtfFallback,
         [this](const LetterRow& row, std::vector<LetterNote>&) {
           testing::RecordingClipboard clipboard;
           const std::string rtf = RtfOf(row.input, row.face, row.charset, row.rtf_fallback);
           clipboard.data[clipboard.RichText()] = std::vector<std::uint8_t>(rtf.begin(), rtf.end());
           manager_->PasteText();
         }},
        {"RTF naming no font", Refusal::kRtfFallback,
         [this](const LetterRow& row, std::vector<LetterNote>&) {
           testing::RecordingClipboard clipboard;
           const std::string rtf = RtfOf(row.input, nullptr, 0, row.rtf_fallback);
           clipboard.data[clipboard.RichText()] = std::vector<std::uint8_t>(rtf.begin(), rtf.end());
           manager_->PasteText();
         }},
        {"batch list", Refusal::kBatch,
         [this, collector](const LetterRow& row, std::vector<LetterNote>& notes) {
           const std::vector<NamedText> texts = {{"T", Utf8(row.input), true, 1}};
           EXPECT_TRUE(
               static_cast<TTreePageObject*>(N("T"))->ReplaceTextByName(texts, collector(notes)));
         }},
        {"batch text", Refusal::kBatch,
         [this, collector](const LetterRow& row, std::vector<LetterNote>& notes) {
           static_cast<TTreePageObject*>(N("T"))->ImportUtf8Text(Utf8(row.input), collector(notes));
         }},
        {"exported text then imported", Refusal::kBatch,
         [this, collector](const LetterRow& row, std::vector<LetterNote>& notes) {
           static_cast<TTreePageObject*>(N("T"))->ImportUtf8Text(Utf8(row.input), collector(notes));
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

  EffectListRef widening_;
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

// The letters of the notes of `fate`, in order.
std::u32string NotedOf(const std::vector<LetterNote>& notes, LetterFate fate) {
  std::u32string letters;
  for (const LetterNote& note : notes) {
    if (note.fate == fate) {
      letters += note.letter;
    }
  }
  return letters;
}

// Every path writes a letter the same way: held letters as themselves (a
// Vietnamese letter as its code page writes it, a decomposed one joined
// first, its marks drawn on it), signs no script holds as their
// look-alikes, letters that draw nothing left out, and each of these said;
// a letter like none a script holds refuses the text at the screen, is the
// RTF's fallback in RTF and '?' in a batch, which is told. Read back
// (composed), the letters are the ones written, after saving and opening
// again too.
TEST_F(LetterPathsTest, EveryPathTakesALetterByOneRule) {
  for (const LetterRow& row : LetterRows()) {
    for (const LetterPath& path : Paths()) {
      SCOPED_TRACE(std::string(row.name) + ", " + path.name);
      FreshBox(row);
      std::vector<LetterNote> notes;
      path.put(row, notes);
      const bool refused = !row.refused.empty();
      std::u32string expected = row.written;
      if (path.refusal == Refusal::kRtfFallback && !row.rtf_written.empty()) {
        expected = row.rtf_written;
      }
      if (refused && (path.refusal == Refusal::kTyped || path.refusal == Refusal::kWhole)) {
        // The screen refuses the whole text; typing refuses each letter.
        const bool typed = path.refusal == Refusal::kTyped;
        expected = typed ? Without(row.written, U'?') : U"";
        ASSERT_EQ(ui_.message_boxes.size(), typed ? row.refused.size() : 1u);
        for (const char32_t letter : row.refused) {
          const bool named = std::ranges::any_of(ui_.message_boxes, [letter](const auto& box) {
            return box.text.find(CodeOf(letter)) != std::string::npos;
          });
          EXPECT_TRUE(named) << CodeOf(letter) << " named";
        }
      } else if (path.refusal != Refusal::kBatch) {
        EXPECT_TRUE(ui_.message_boxes.empty());
      }
      EXPECT_EQ(ComposeLetters(Letters(BoxOf("T"))), expected);
      // What is said: in the status bar at the screen, to the batch's
      // notes in a batch.
      std::u32string said = row.look_alikes + row.left_out + row.no_glyph;
      if (path.refusal == Refusal::kRtfFallback) {
        said += row.refused;
      }
      if (path.refusal == Refusal::kBatch) {
        EXPECT_EQ(NotedOf(notes, LetterFate::kLookAlike), row.look_alikes);
        EXPECT_EQ(NotedOf(notes, LetterFate::kLeftOut), row.left_out);
        EXPECT_EQ(NotedOf(notes, LetterFate::kNoGlyph), row.no_glyph);
        EXPECT_EQ(NotedOf(notes, LetterFate::kRefused), row.refused);
        EXPECT_EQ(NotedOf(notes, LetterFate::kFallback), U"");
      } else if (!refused || path.refusal == Refusal::kTyped ||
                 path.refusal == Refusal::kRtfFallback) {
        // Each letter is named, or, past what the status line holds,
        // counted at its end.
        std::size_t untold = 0;
        for (const char32_t letter : said) {
          untold += std::ranges::none_of(ui_.status_texts, [letter](const std::string& t) {
            return t.find(CodeOf(letter)) != std::string::npos;
          });
        }
        if (untold > 0) {
          // Each group counts its own: the counts add up to those untold.
          const bool counted =
              std::ranges::any_of(ui_.status_texts, [untold](const std::string& t) {
                std::size_t sum = 0;
                for (std::size_t at = t.find("(and "); at != std::string::npos;
                     at = t.find("(and ", at + 1)) {
                  sum += std::stoul(t.substr(at + 5));
                }
                return sum == untold;
              });
          EXPECT_TRUE(counted) << untold << " letters neither named nor counted";
        }
        if (said.empty()) {
          EXPECT_TRUE(ui_.status_texts.empty());
        }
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
      if (!row.drawn_like.empty()) {
        // The marks sit on their letters: the text spans the columns the
        // same letters without their tone marks do, by the same path.
        const std::pair<std::int32_t, std::int32_t> drawn = InkedColumns(BoxOf("T"));
        EXPECT_EQ(ComposeLetters(LettersReopened("letters_table")), expected);
        LetterRow like = row;
        like.input = row.drawn_like;
        FreshBox(row);
        std::vector<LetterNote> ignored;
        path.put(like, ignored);
        ASSERT_EQ(ComposeLetters(Letters(BoxOf("T"))), row.drawn_like);
        EXPECT_EQ(drawn, InkedColumns(BoxOf("T")));
        continue;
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

// Past what the status line holds, each group names its first letters and
// counts the rest after them, its own; the whole list is there to read.
TEST_F(LetterPathsTest, EachGroupOfAStatusLineThatDoesNotFitCountsItsOwnLetters) {
  struct Case {
    const char* name;
    std::u32string input;
    std::u32string look_alikes;
    std::u32string left_out;
  };
  const Case cases[] = {
      {"four look-alikes after one", U"X−Y Ș\u00ADț ＡＢ", U"−ȘțＡＢ", U"\u00AD"},
      {"a name with soft hyphens", U"Ș\u00ADte\u00ADfa\u200Bnia Țur\u00ADcanu", U"ȘȚ",
       U"\u00AD\u200B"},
  };
  const std::pair<const char*, std::u32string Case::*> groups[] = {
      {"Written as look-alikes: ", &Case::look_alikes},
      {"Left out, as they draw nothing: ", &Case::left_out},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EmptyBox("DejaVu Sans", 0);
    testing::RecordingClipboard clipboard;
    const std::string utf8 = Utf8(c.input);
    clipboard.data[kClipboardText] = std::vector<std::uint8_t>(utf8.begin(), utf8.end());
    clipboard.data[kClipboardText].push_back(0);
    manager_->PasteText();
    ASSERT_FALSE(ui_.status_texts.empty());
    const std::string& line = ui_.status_texts.back();
    EXPECT_LE(line.size(), kMaxStatusTextLength);
    for (const auto& [words, letters] : groups) {
      SCOPED_TRACE(words);
      const std::size_t start = line.find(words);
      ASSERT_NE(start, std::string::npos);
      const std::string group = line.substr(start, line.find(". ", start) - start);
      std::size_t named = 0;
      for (const char32_t letter : c.*letters) {
        named += group.find(CodeOf(letter)) != std::string::npos;
        // The whole list names every letter.
        EXPECT_NE(ui_.whole_status_text.find(CodeOf(letter)), std::string::npos);
      }
      EXPECT_GE(named, 1u);
      const std::size_t more = (c.*letters).size() - named;
      if (more > 0) {
        EXPECT_TRUE(group.ends_with(" (and " + std::to_string(more) + " more)")) << group;
      } else {
        EXPECT_EQ(group.find("more)"), std::string::npos) << group;
      }
    }
  }
}

}  // namespace
}  // namespace captrix
