#include "document/rtf/rtf_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "document/rtf/selection_export.h"
#include "platform/fonts/code_page.h"
#include "tests/document/text/text_box_test_support.h"

namespace captrix {
namespace {

class RtfReaderTest : public testing::TextBoxTest {
 protected:
  // Reads `rtf` into the box at its caret, as from the clipboard.
  static int Read(TPageObject& box, std::string_view rtf) {
    MemoryInput input(std::span(reinterpret_cast<const std::uint8_t*>(rtf.data()), rtf.size()),
                      true);
    TReadRTF reader(box, input);
    // What was read before an error stays in the box, as TextBeforeAnErrorStays shows.
    const int result = reader.Parse();
    reader.Reset();
    return result;
  }
  static const TLSymbol& Symbol(TPageObject& box, int paragraph, std::int32_t index) {
    return *Paragraph(box, paragraph).SymbolAtIndex(index);
  }
};

// One snippet of RTF body and what reading it gives.
struct Snippet {
  const char* name;
  std::string body;  // inside a document with font 0 in its table
  // Parse's expected result, 0 when the snippet reads cleanly.
  int error;
  // Each optional expectation is checked only when it is set.
  std::optional<std::string> content;
  std::optional<std::int32_t> height;     // of the font of the first character
  std::optional<ParagraphFormat> format;  // of the first paragraph
};

// Trailing expectations default to none, so table rows name only what they check.
Snippet S(const char* name, std::string body, int error = 0,
          std::optional<std::string> content = {}, std::optional<std::int32_t> height = {},
          std::optional<ParagraphFormat> format = {}) {
  return Snippet{name, std::move(body), error, std::move(content), height, format};
}

// gtest prints a parameter through PrintTo, so a failure names the snippet instead of dumping its
// bytes.
void PrintTo(const Snippet& snippet, std::ostream* out) {
  *out << snippet.name;
}

// Spacing is a percentage, 100 for single. Left and first indents are pixels from the box edge:
// \li300\fi-150 gives left 20 and first 20-10 = 10.
ParagraphFormat Format(std::int32_t alignment, std::int32_t left = 0, std::int32_t first = 0,
                       std::int32_t spacing = 100) {
  ParagraphFormat format;
  format.alignment = alignment;
  format.left_indent = left;
  format.first_indent = first;
  format.line_spacing = spacing;
  return format;
}

const Snippet kSnippets[] = {
    S("Size48", "\\fs48 a", 0, "a", -32),
    S("SizeMinus48", "\\fs-48 a", 0, "a", -32),
    // A size not named is the box's: its fixed-advance font's 10 pixels.
    S("SizeNotNamed", "a", 0, "a", -10),
    S("Spacing360Multiple", "\\sl360\\slmult1 a", 0, "a", {}, Format(text_align::kLeft, 0, 0, 150)),
    S("Spacing1000", "\\sl1000 a", 0, "a", {}, Format(text_align::kLeft, 0, 0, 100)),
    S("Spacing0", "\\sl0 a", 0, "a", {}, Format(text_align::kLeft, 0, 0, 100)),
    S("Indents", "\\li300\\fi-150 a", 0, "a", {}, Format(text_align::kLeft, 20, 10)),
    S("IndentSaturates", "\\li9999999999999999999 a", 0, "a", {},
      Format(text_align::kLeft, 143165576, 143165576)),
    S("Right", "\\qr a", 0, "a", {}, Format(text_align::kRight)),
    S("Centre", "\\qc a", 0, "a", {}, Format(text_align::kCentre)),
    S("Justify", "\\qj a", 0, "a", {}, Format(text_align::kJustify)),
    S("ParagraphDefaults", "\\qr\\li300\\pard a", 0, "a", {}, Format(text_align::kLeft)),
    S("BadHex", "\\'4g", TReadRTF::kBadHex),
    S("Hex", "\\'e9\\'C0", 0, "\xE9\xC0"),
    S("UnknownStarGroup", "{\\*\\unknownword hidden}shown", 0, "shown"),
    S("UnknownWord", "{\\unknownword shown}", 0, "shown"),
    S("SkippedDestination", "{\\colortbl;\\red0\\green0\\blue0;}{\\info{\\title t}}a", 0, "a"),
    // A tab keeps words apart: the text has no tab stops.
    S("Tab", "a\\tab b", 0, "a b"),
    S("ControlCharacters", "a\tb\x01", 0, "a b"),
    S("LineEndsIgnored", "a\r\nb", 0, "ab"),
    S("Escapes", "\\{\\}\\\\", 0, "{}\\"),
    S("Quotes", "\\ldblquote x\\rdblquote ", 0, "\"x\""),
    S("Spaces", "a b", 0, "a b"),
    S("Paragraphs", "a\\par b", 0, "a|b"),
    S("LastBreakLeftOut", "a\\par", 0, "a"),
    S("EmptyParagraph", "a\\par\\par b", 0, "a||b"),
    S("BreakByControlSymbol", "a\\\nb", 0, "a|b"),
    S("Binary", "{\\pict\\bin3 {}\\}x", 0, "x"),
    // A symbol font's private code, which no text script holds: its
    // fallback.
    S("Unicode", "\\u1040?\\u-3913?", 0, "\xC0?"),
    S("UnicodeTwoFallbacks", "\\uc2\\u1040\\'3f\\'3fb", 0,
      "\xC0"
      "b"),
    S("UnicodeNoFallback", "{\\uc0\\u1040\\u1041}", 0, "\xC0\xC1"),
    S("UnicodeFallbackEndsWithItsGroup", "{\\u1040}x", 0, "\xC0x"),
    S("KeywordOf29Letters", "\\abcdefghijabcdefghijabcdefghi a", 0, "a"),
    S("KeywordOf30Letters", "\\abcdefghijabcdefghijabcdefghij a", TReadRTF::kBadKeyword),
    S("ParameterOf20Digits", "\\li12345678901234567890 a", TReadRTF::kBadKeyword),
    S("OpenAtEnd", "{a", TReadRTF::kOpenAtEnd),
    S("FontNameTooLong", "{\\fonttbl{\\f1 abcdefghijabcdefghijabcdefghijab;}}",
      TReadRTF::kNameTooLong),
    S("EffectOutsideAList", "{\\*\\cptrxeffect1100  A;}", TReadRTF::kBadData),
};

class RtfSnippetTest : public RtfReaderTest, public ::testing::WithParamInterface<Snippet> {};

TEST_P(RtfSnippetTest, ReadsAsExpected) {
  const Snippet& snippet = GetParam();
  GObjectRef object = Box("");
  TPageObject& box = Text(object);
  const std::string rtf =
      "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset204 Fixed Advance Test;}}" + snippet.body + "}";
  EXPECT_EQ(Read(box, rtf), snippet.error);
  if (snippet.content) {
    EXPECT_EQ(Content(box), *snippet.content);
  }
  if (snippet.height) {
    EXPECT_EQ(Symbol(box, 0, 0).Font()->LogicalFont().lfHeight, *snippet.height);
  }
  if (snippet.format) {
    EXPECT_EQ(Paragraph(box, 0).format, *snippet.format);
  }
}

// Each instance is named by Snippet::name, so those names hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Snippets, RtfSnippetTest, ::testing::ValuesIn(kSnippets),
                         [](const ::testing::TestParamInfo<Snippet>& param) {
                           return std::string(param.param.name);
                         });

// An effect table holding one effect whose data and name are given.
std::string EffectTable(std::uint32_t kind, const std::string& hex, const std::string& name) {
  // List 0 of the effect table holds one effect: its kind, its saved record as hex, then its name.
  // The name's first letter is read as the pass letter. The trailing 'a' gives the body one
  // letter.
  return "{\\rtf1{\\*\\cptrxeffecttbl{\\*\\cptrxeffectlist0{\\*\\cptrxeffect" +
         std::to_string(kind) + " " + hex + " " + name + ";}}}a}";
}

// Spells each byte of a default fill-color record as two lowercase hex digits, high nibble first
// (0x3A becomes "3a"), so a case has a record of valid size.
std::string FillColorHex() {
  std::unique_ptr<TLBaseEffect> effect = CreateEffectByKind(effect_kind::kFillColor);
  std::vector<std::uint8_t> record(effect->FullRecordSize());
  effect->SaveToBuffer(record);
  std::string hex;
  for (const std::uint8_t b : record) {
    hex += "0123456789abcdef"[b >> 4];
    hex += "0123456789abcdef"[b & 15];
  }
  return hex;
}

TEST_F(RtfReaderTest, BadEffectsEndTheReading) {
  struct Case {
    const char* what;
    std::string rtf;
    int error;
  };
  const std::string fill = FillColorHex();
  // One byte more than kMaxEffectData allows, at two hex digits per byte.
  const std::string oversized(2 * (TReadRTF::kMaxEffectData + 1), '0');
  // The pass letter must be A to Z ('a' and '[' fail), and the name after it may be empty. An odd
  // digit count, a record shorter than the kind needs, and an oversized one are bad data. 'A' plus
  // 30 more letters is too long a name.
  const Case cases[] = {
      {"a good one", EffectTable(effect_kind::kFillColor, fill, "AFill"), 0},
      {"an empty name after the pass", EffectTable(effect_kind::kFillColor, fill, "A"), 0},
      {"no pass letter", EffectTable(effect_kind::kFillColor, fill, ""), TReadRTF::kBadData},
      {"a small pass letter", EffectTable(effect_kind::kFillColor, fill, "aFill"),
       TReadRTF::kBadData},
      {"a pass letter past Z", EffectTable(effect_kind::kFillColor, fill, "[Fill"),
       TReadRTF::kBadData},
      {"an unknown kind", EffectTable(9999, fill, "AFill"), TReadRTF::kNoMemory},
      {"half a byte", EffectTable(effect_kind::kFillColor, fill + "0", "AFill"),
       TReadRTF::kBadData},
      {"a bad digit", EffectTable(effect_kind::kFillColor, "0x", "AFill"), TReadRTF::kBadHex},
      {"a short record", EffectTable(effect_kind::kFillColor, "00", "AFill"), TReadRTF::kBadData},
      {"an oversized record", EffectTable(effect_kind::kFillColor, oversized, "AFill"),
       TReadRTF::kBadData},
      {"a name too long", EffectTable(effect_kind::kFillColor, fill, std::string(31, 'A')),
       TReadRTF::kNameTooLong},
  };
  for (const Case& c : cases) {
    GObjectRef object = Box("");
    EXPECT_EQ(Read(Text(object), c.rtf), c.error) << c.what;
  }
}

TEST_F(RtfReaderTest, BrokenDocumentsEndTheReading) {
  struct Case {
    const char* rtf;
    int error;
  };
  // "}" closes a group never opened. "{a\\" and "{\\li-" end inside a control word. An empty input
  // reads as nothing, returning 0.
  const Case cases[] = {
      {"}", TReadRTF::kUnmatchedClose},
      {"{a}}", 0},  // the clipboard's document ends with its group
      {"{a", TReadRTF::kOpenAtEnd},
      {"{a\\", TReadRTF::kEndOfInput},
      {"{\\li-", TReadRTF::kEndOfInput},
      {"{\\li-}", 0},  // a minus without digits is dropped
      {"", 0},
  };
  for (const Case& c : cases) {
    GObjectRef object = Box("");
    EXPECT_EQ(Read(Text(object), c.rtf), c.error) << c.rtf;
  }
}

TEST_F(RtfReaderTest, GroupsNestOnlySoDeep) {
  GObjectRef object = Box("");
  const auto depth = static_cast<std::size_t>(TReadRTF::kMaxGroupDepth);
  // Exactly kMaxGroupDepth nested pairs read; one opening more fails as too deep before any group
  // closes.
  EXPECT_EQ(Read(Text(object), std::string(depth, '{') + std::string(depth, '}')), 0);
  EXPECT_EQ(Read(Text(object), std::string(depth + 1, '{')), TReadRTF::kTooDeep);
}

TEST_F(RtfReaderTest, ErrorsHaveTheirTexts) {
  EXPECT_EQ(RtfErrorText(TReadRTF::kUnmatchedClose), "Unmatched '}'");
  EXPECT_EQ(RtfErrorText(TReadRTF::kEndOfInput), "End of file reached while reading RTF");
  // Codes without a text, such as 0 and 10, give an empty string.
  EXPECT_EQ(RtfErrorText(0), "");
  EXPECT_EQ(RtfErrorText(10), "");
}

TEST_F(RtfReaderTest, TextBeforeAnErrorStays) {
  GObjectRef object = Box("");
  EXPECT_EQ(Read(Text(object), "{\\rtf1 ab\\par cd\\'zz}"), TReadRTF::kBadHex);
  EXPECT_EQ(Content(Text(object)), "ab|cd");
}

TEST_F(RtfReaderTest, PastedTextJoinsTheTextAtTheCaret) {
  GObjectRef object = Box("xy");
  TPageObject& box = Text(object);
  box.caret = PointAt(box, 0, 1);
  // The trailing \par is left out, so "cd" joins "y"; the caret ends after "cd" in paragraph 1.
  EXPECT_EQ(Read(box, "{\\rtf1 ab\\par cd\\par}"), 0);
  EXPECT_EQ(Content(box), "xab|cdy");
  EXPECT_EQ(box.caret, PointAt(box, 1, 2));
}

TEST_F(RtfReaderTest, RtfOfAWordProcessorPastesWithItsLettersFontsSizesAndAlignment) {
  const std::string rtf =
      "{\\rtf1\\ansi\\ansicpg1251\\deff0\\nouicompat\\deflang1049{\\fonttbl"
      "{\\f0\\fswiss\\fcharset204 Arial;}"
      "{\\f1\\fbidi \\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times New Roman;}"
      "{\\f2\\fnil\\fcharset128 MS Mincho;}}\r\n"
      "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
      "{\\stylesheet{ \\ql \\li0\\ri0\\widctlpar\\f1\\fs24 \\snext0 Normal;}}\r\n"
      "{\\*\\generator Riched20 10.0.19041}{\\*\\rsidtbl \\rsid123}\\viewkind4\\uc1 \r\n"
      "\\pard\\sa200\\sl276\\slmult1\\qc\\f0\\fs32\\lang1049 \\u1055?\\u1088?\\'e8\\'e2\\'e5\\'f2"
      "\\u8364?\\par\r\n"
      "\\pard\\qr\\f1\\fs24\\b Hi \\u1052?\\u1080?\\'e9\\par\r\n"
      "\\pard\\plain\\f2\\fs20 \\'82\\'a0{\\f1\\uc2 \\u12354\\'82\\'a0}\\par\r\n"
      "}\r\n\0";
  GObjectRef object = Box("");
  TPageObject& box = Text(object);
  // \fs32 is 16 points, 21.33 pixels, truncated to -21. \sa200/15 = 13.33 gives 13, and
  // \sl276\slmult1 = 276/240 gives 115. \fswiss sets family 0x20. The color table, stylesheet and
  // generator groups leave no text.
  ASSERT_EQ(Read(box, rtf), 0);
  EXPECT_EQ(Content(box), "\xCF\xF0\xE8\xE2\xE5\xF2\x88|Hi \xCC\xE8\xE9|\x82\xA0\x82\xA0");
  EXPECT_TRUE(ui_.beeps.empty());

  // Cyrillic Arial, 16 points, centred, 13 px after, 115 percent.
  const TLFont& arial = *Symbol(box, 0, 0).Font();
  EXPECT_STREQ(arial.LogicalFont().lfFaceName, "Arial");
  EXPECT_EQ(arial.LogicalFont().lfCharSet, kRussianCharset);
  EXPECT_EQ(arial.LogicalFont().lfHeight, -21);
  EXPECT_EQ(arial.LogicalFont().lfPitchAndFamily, 0x20);
  EXPECT_EQ(Paragraph(box, 0).format.alignment, text_align::kCentre);
  EXPECT_EQ(Paragraph(box, 0).format.space_after, 13);
  EXPECT_EQ(Paragraph(box, 0).format.line_spacing, 115);

  // Bold Times New Roman, right aligned; the Cyrillic letters in its
  // Cyrillic set, the Latin ones in its own.
  const TLFont& latin = *Symbol(box, 1, 0).Font();
  const TLFont& cyrillic = *Symbol(box, 1, 3).Font();
  EXPECT_STREQ(latin.LogicalFont().lfFaceName, "Times New Roman");
  EXPECT_EQ(latin.LogicalFont().lfCharSet, kAnsiCharset);
  EXPECT_EQ(latin.LogicalFont().lfWeight, 700);
  EXPECT_EQ(latin.LogicalFont().lfHeight, -16);
  EXPECT_STREQ(cyrillic.LogicalFont().lfFaceName, "Times New Roman");
  EXPECT_EQ(cyrillic.LogicalFont().lfCharSet, kRussianCharset);
  // \'e9 under font 1 (charset 0) is read in the Western set, so it shares the Latin letters'
  // font.
  EXPECT_EQ(Symbol(box, 1, 5).Font(), &latin) << "\\'e9 of the Western set";
  EXPECT_EQ(Paragraph(box, 1).format.alignment, text_align::kRight);

  // Double-byte characters of the Japanese set, by bytes and by Unicode.
  EXPECT_EQ(Symbol(box, 2, 0).Code(), 0x82A0);
  EXPECT_EQ(Symbol(box, 2, 0).Font()->LogicalFont().lfCharSet, 128);
  // \plain drops the bold of the paragraph before it, back to 400.
  EXPECT_EQ(Symbol(box, 2, 0).Font()->LogicalFont().lfWeight, 400) << "\\plain";
  EXPECT_EQ(Symbol(box, 2, 1).Code(), 0x82A0);
  EXPECT_STREQ(Symbol(box, 2, 1).Font()->LogicalFont().lfFaceName, "Times New Roman");
}

// What the RTF leaves unnamed is the box's, as for typed text: its whole
// font (slant and scales too) where no font is named, its size, weight,
// italics, slant and scales where a font is named without them, and each
// paragraph property of the paragraph at its caret; \plain and \pard go
// back to the box's. What the RTF names stands.
TEST_F(RtfReaderTest, WhatTheRtfLeavesUnnamedIsTheBoxs) {
  struct Look {
    const char* face;
    std::int32_t height;
    std::int32_t weight;
    std::int32_t slant;
    std::int32_t alignment;
    std::int32_t left;
    std::int32_t first;
    std::int32_t spacing;
    // 255 matches the lfItalic given to the box's font below, so only a case naming \i0 expects 0.
    std::uint8_t italic = 255;
  };
  // First indent 8 against left 5: the first line starts 3 pixels in from the left indent.
  const Look box_look{"Box Face", -40, 700, 12, text_align::kRight, 5, 8, 120};
  const struct {
    const char* what;
    const char* rtf;
    std::vector<Look> letters;  // the look of each letter
  } cases[] = {
      {"nothing named", "{\\rtf1\\ansi ab}", {box_look, box_look}},
      {"a size",
       "{\\rtf1\\ansi\\fs48 a}",
       {{"Box Face", -32, 700, 12, text_align::kRight, 5, 8, 120}}},
      {"not bold",
       "{\\rtf1\\ansi\\b0 a}",
       {{"Box Face", -40, 400, 12, text_align::kRight, 5, 8, 120}}},
      {"not bold, then plain",
       "{\\rtf1\\ansi\\b0 a\\plain b}",
       {{"Box Face", -40, 400, 12, text_align::kRight, 5, 8, 120}, box_look}},
      {"a font",
       "{\\rtf1\\ansi{\\fonttbl{\\f0 Named Face;}}\\f0 a}",
       {{"Named Face", -40, 700, 12, text_align::kRight, 5, 8, 120}}},
      {"a font, not bold",
       "{\\rtf1\\ansi{\\fonttbl{\\f0 Named Face;}}\\f0\\b0 a}",
       {{"Named Face", -40, 400, 12, text_align::kRight, 5, 8, 120}}},
      {"a font, upright",
       "{\\rtf1\\ansi{\\fonttbl{\\f0 Named Face;}}\\f0\\i0 a}",
       {{"Named Face", -40, 700, 12, text_align::kRight, 5, 8, 120, 0}}},
      {"a font and a size",
       "{\\rtf1\\ansi{\\fonttbl{\\f0 Named Face;}}\\f0\\fs48 a}",
       {{"Named Face", -32, 700, 12, text_align::kRight, 5, 8, 120}}},
      {"a font number the table lacks",
       "{\\rtf1\\ansi{\\fonttbl{\\f0 Named Face;}}\\f7 a}",
       {box_look}},
      {"alignment and left indent",
       "{\\rtf1\\ansi\\qc\\li300 a}",
       {{"Box Face", -40, 700, 12, text_align::kCentre, 20, 23, 120}}},
      {"first-line offset and spacing",
       "{\\rtf1\\ansi\\fi-45\\sl360 a}",
       {{"Box Face", -40, 700, 12, text_align::kRight, 5, 2, 150}}},
      {"paragraph defaults",
       "{\\rtf1\\ansi\\qc\\li300 a\\par\\pard b}",
       {{"Box Face", -40, 700, 12, text_align::kCentre, 20, 23, 120}, box_look}},
  };
  // \li300 makes left 20, and first keeps its offset of 3, giving 23. \fi-45 is -3 pixels from
  // left 5, giving 2. \sl360 gives 150.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GObjectRef object = Box("");
    TPageObject& box = Text(object);
    DefaultTextFont described = DescribeFont(*Font(box_look.face, box_look.height, 700));
    described.font.lfItalic = box_look.italic;
    // Slant and the width and kerning scales, 90 and 110, are set only here; RTF never names them,
    // so every letter must keep them.
    const FontRef font = TLFont::Acquire(described.font, box_look.slant, 90, 110);
    box.SetCurrentFont(font.get());
    ParagraphFormat& format = Paragraph(box, 0).format;
    format.alignment = box_look.alignment;
    format.left_indent = box_look.left;
    format.first_indent = box_look.first;
    format.line_spacing = box_look.spacing;
    // space_after is never named in these documents, so every paragraph must keep 4.
    format.space_after = 4;
    ASSERT_EQ(Read(box, c.rtf), 0);
    std::vector<Look> seen;
    // Walks every paragraph through Next and records each letter's font and its paragraph's format
    // in reading order.
    for (const TLParagraph* p = &Paragraph(box, 0); p != nullptr; p = p->Next()) {
      for (std::int32_t i = 0; i < p->SymbolCount(); ++i) {
        const TLFont& letter = *p->SymbolAtIndex(i)->Font();
        const LOGFONTA& logical = letter.LogicalFont();
        seen.push_back({logical.lfFaceName, logical.lfHeight, logical.lfWeight, letter.Slant(),
                        p->format.alignment, p->format.left_indent, p->format.first_indent,
                        p->format.line_spacing, logical.lfItalic});
        EXPECT_EQ(p->format.space_after, 4) << "never named";
        EXPECT_EQ(letter.WidthScale(), 90);
        EXPECT_EQ(letter.KerningScale(), 110);
      }
    }
    ASSERT_EQ(seen.size(), c.letters.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_STREQ(seen[i].face, c.letters[i].face);
      EXPECT_EQ(seen[i].height, c.letters[i].height);
      EXPECT_EQ(seen[i].weight, c.letters[i].weight);
      EXPECT_EQ(seen[i].slant, c.letters[i].slant);
      EXPECT_EQ(seen[i].alignment, c.letters[i].alignment);
      EXPECT_EQ(seen[i].left, c.letters[i].left);
      EXPECT_EQ(seen[i].first, c.letters[i].first);
      EXPECT_EQ(seen[i].spacing, c.letters[i].spacing);
      EXPECT_EQ(seen[i].italic, c.letters[i].italic);
    }
  }
}

TEST_F(RtfReaderTest, AFontWithoutACharacterSetIsInTheDocumentsCodePage) {
  GObjectRef object = Box("");
  TPageObject& box = Text(object);
  ASSERT_EQ(Read(box,
                 "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset0 Arial;}"
                 "{\\f1\\fswiss Helvetica;}{\\f2\\fcharset1 Courier;}}"
                 "\\f1 \\'e9\\f0 \\'e9\\f2 \\'e9}"),
            0);
  // Font 1 has no \fcharset, so it takes the document's \ansicpg1251 and becomes the Cyrillic set.
  EXPECT_EQ(Symbol(box, 0, 0).Font()->LogicalFont().lfCharSet, kRussianCharset);
  EXPECT_EQ(Symbol(box, 0, 1).Font()->LogicalFont().lfCharSet, kAnsiCharset);
  // \fcharset1 also takes the document's code page, while font 0's explicit 0 stays Western.
  EXPECT_EQ(Symbol(box, 0, 2).Font()->LogicalFont().lfCharSet, kRussianCharset);
}

TEST_F(RtfReaderTest, LatinTextInAFontWhoseFaceIsMissingStaysLatin) {
  GObjectRef object = Box("");
  TPageObject& box = Text(object);
  // The installed fonts, which lack the face.
  InstallGlyphDeviceMaker(nullptr);
  ASSERT_EQ(Read(box,
                 "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss\\fcharset0 No Such Face Captrix;}}"
                 "\\f0 Caf\\'e9}"),
            0);
  // Index 3 is the \'e9 after "Caf"; without the face the set stays Western, and the code maps
  // back to U+00E9.
  const TLFont& font = *Symbol(box, 0, 3).Font();
  EXPECT_EQ(font.LogicalFont().lfCharSet, kAnsiCharset);
  EXPECT_EQ(CodeToUnicode(font.CodePage(), Symbol(box, 0, 3).Code()), U'\u00E9');
}

TEST_F(RtfReaderTest, NamesWithSemicolonsReadBackWhole) {
  GObjectRef object = Box("");
  TPageObject& box = Text(object);
  const FontRef font = Font("Semi;Colon Face", -10, 400, false, kAnsiCharset);
  EffectListRef list = List(effect_kind::kFillColor, 0x00FF0000);
  // The semicolons in the face and in the effect name must come back inside the names, not end the
  // table entries early.
  list->Effects().First()->SetName("Fill; red");
  box.SetCurrentFont(font.get());
  box.SetCurrentEffectList(list.get());
  Type(box, "a");
  std::vector<std::uint8_t> rtf;
  ASSERT_EQ(SelectionToMemory(box, rtf, true), 0);

  GObjectRef copy = Box("");
  ASSERT_EQ(Read(Text(copy), std::string(rtf.begin(), rtf.end())), 0);
  EXPECT_EQ(Content(Text(copy)), "a");
  // Pointer equality: the reader hands back the very font object already acquired, not an equal
  // one.
  EXPECT_EQ(Symbol(Text(copy), 0, 0).Font(), font.get());
  const TLNEffectList* read = Symbol(Text(copy), 0, 0).Effects();
  ASSERT_NE(read, nullptr);
  EXPECT_STREQ(read->Effects().First()->Name(), "Fill; red");
}

// A "\uN" letter goes in as itself or as its look-alike, its fallback
// skipped; one like none a script holds goes in as its fallback, as a
// reader that knows no "\uN" reads it, and is noted; with no fallback it is
// left out with one beep. Letters that draw nothing are left out and noted.
TEST_F(RtfReaderTest, ALetterNoScriptHoldsIsWrittenAsItsFallback) {
  const std::string western = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 Arial;}}\\f0 ";
  const std::string central = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset238 Arial;}}\\f0 ";
  const struct {
    const char* what;
    std::string rtf;
    std::string content;
    std::vector<LetterNote> notes;
    bool beep;
  } cases[] = {
      {"a word processor's Romanian",
       central + "Bucure\\u537\\'bati}",
       "Bucure\xBAti",
       {{U'\u0219', LetterFate::kLookAlike, U"\u015F", {}}},
       false},
      {"a fallback letter",
       western + "G\\u485g}",
       "Gg",
       {{U'\u01E5', LetterFate::kFallback, U"g", {}}},
       false},
      {"question marks",
       western + "a\\u10052?\\u10053?b}",
       "a??b",
       {{U'\u2744', LetterFate::kFallback, U"?", {}}, {U'\u2745', LetterFate::kFallback, U"?", {}}},
       false},
      {"a fallback of two bytes",
       western + "\\uc2\\u10052ab c}",
       "ab c",
       {{U'\u2744', LetterFate::kFallback, U"ab", {}}},
       false},
      {"a fallback given as a hex byte",
       western + "\\u10052\\'3fb}",
       "?b",
       {{U'\u2744', LetterFate::kFallback, U"?", {}}},
       false},
      {"a letter past U+FFFF",
       western + "\\u-10179?\\u-8704?}",
       "?",
       {{U'\U0001F600', LetterFate::kFallback, U"?", {}}},
       false},
      {"no fallback", western + "\\uc0 a\\u10052 b}", "ab", {}, true},
      {"a soft hyphen",
       western + "Donau\\u173-dampf \\'ad}",
       "Donaudampf ",
       {{U'\u00AD', LetterFate::kLeftOut, U"", {}}},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ui_.beeps.clear();
    GObjectRef object = Box("");
    // Builds a fresh input for each reader, so the second scan starts from the first byte.
    const auto input_of = [&c] {
      return MemoryInput(
          std::span(reinterpret_cast<const std::uint8_t*>(c.rtf.data()), c.rtf.size()), true);
    };
    MemoryInput input = input_of();
    TReadRTF reader(Text(object), input);
    EXPECT_EQ(reader.Parse(), 0);
    EXPECT_EQ(Content(Text(object)), c.content);
    EXPECT_EQ(reader.Notes(), c.notes);
    EXPECT_EQ(ui_.beeps.size(), c.beep ? 1u : 0u);
    // The scan before a paste refuses only the letter without a fallback.
    reader.Reset();
    MemoryInput again = input_of();
    EXPECT_EQ(TReadRTF(Text(object), again).RefusedLetters(),
              c.beep ? std::u32string(U"\u2744") : std::u32string());
  }
}

TEST_F(RtfReaderTest, TheClipboardsRtfEndsWithItsDocument) {
  GObjectRef object = Box("");
  // Reading ends with the first document's group; the second document and the rest are never read.
  EXPECT_EQ(Read(Text(object), "{\\rtf1 a\xE0}{\\rtf1 b}garbage{"), 0);
  EXPECT_EQ(Content(Text(object)), "a\xE0");
}

TEST_F(RtfReaderTest, DoubleByteCharactersComeBackWithTrailBytesThatLookLikeRtf) {
  GObjectRef object = Box("");
  TPageObject& box = Text(object);
  const FontRef japanese = Font("Fixed Advance Test", -24, 400, false, 128);
  box.SetCurrentFont(japanese.get());
  {
    TextInserter inserter(box);
    // The trail bytes 0x5C, 0x7B and 0x7D are '\\', '{' and '}' in ASCII; the read must keep them
    // inside their double-byte letters.
    for (const std::uint16_t code : {0x82A0, 0x815C, 0x817B, 0x61, 0x817D}) {
      inserter.InsertChar(code);
    }
  }
  std::vector<std::uint8_t> rtf;
  ASSERT_EQ(SelectionToMemory(box, rtf, true), 0);
  GObjectRef copy = Box("");
  ASSERT_EQ(Read(Text(copy), std::string(rtf.begin(), rtf.end())), 0);
  EXPECT_EQ(Content(Text(copy)), "\x82\xA0\x81\\\x81{a\x81}");
  EXPECT_EQ(Symbol(Text(copy), 0, 1).Code(), 0x815C);
  EXPECT_EQ(Symbol(Text(copy), 0, 1).Font(), japanese.get());
}

TEST_F(RtfReaderTest, WhatTheWriterWritesReadsBackEqual) {
  GObjectRef object = Box("");
  TPageObject& box = Text(object);
  const FontRef cyrillic = Font("Fixed Advance Test", -10, 400, false, kRussianCharset, 0x22);
  const FontRef second = Font("Second Face", -16, 700, true, kAnsiCharset, 0x12);
  const EffectListRef red = List(effect_kind::kFillColor, 0x00FF0000);
  EffectListRef outlined = List(effect_kind::kOutline, 0x000000FF, 1);
  {
    std::unique_ptr<TLBaseEffect> shadow = CreateEffectByKind(effect_kind::kShadow);
    shadow->SetPassNumber(3);
    shadow->SetName("Long shadow");
    outlined->Effects().InsertAfter(std::move(shadow), nullptr);
  }
  // "Пр {x}" in the Cyrillic font with red, "ab" in the second with the
  // outline; an empty paragraph; "\xFF" back in the first.
  struct Run {
    const char* text;
    TLFont* font;
    TLNEffectList* list;
  };
  // Font and list change between runs; "\n\n" ends the first paragraph and leaves an empty second
  // one.
  const Run runs[] = {{"\xCF\xF0 {x}", cyrillic.get(), red.get()},
                      {"ab\n\n", second.get(), outlined.get()},
                      {"\xFF", cyrillic.get(), red.get()}};
  for (const Run& run : runs) {
    box.SetCurrentFont(run.font);
    box.SetCurrentEffectList(run.list);
    Type(box, run.text);
  }
  // Each paragraph gets its own alignment and field values, so a field dropped in the round trip
  // shows.
  Paragraph(box, 0).format = ParagraphFormat{text_align::kCentre, 10, 5, 4, 2, 3, 150};
  Paragraph(box, 1).format = ParagraphFormat{text_align::kRight, 0, 0, 0, 7, 0, 100};
  Paragraph(box, 2).format = ParagraphFormat{text_align::kJustify, 0, 0, 20, 0, 0, 75};
  std::vector<std::uint8_t> rtf;
  ASSERT_EQ(SelectionToMemory(box, rtf, true), 0);

  GObjectRef copy_object = Box("");
  TPageObject& copy = Text(copy_object);
  ASSERT_EQ(Read(copy, std::string(rtf.begin(), rtf.end())), 0);
  EXPECT_EQ(Content(copy), Content(box));
  for (int p = 0; p < 3; ++p) {
    EXPECT_EQ(Paragraph(copy, p).format, Paragraph(box, p).format) << "paragraph " << p;
    for (std::int32_t i = 0; i < Paragraph(box, p).SymbolCount(); ++i) {
      // Fonts and lists are compared by pointer, so each read back must resolve to the same shared
      // object.
      EXPECT_EQ(Symbol(copy, p, i).Font(), Symbol(box, p, i).Font()) << p << ":" << i;
      EXPECT_EQ(Symbol(copy, p, i).Effects(), Symbol(box, p, i).Effects()) << p << ":" << i;
    }
  }
  // Index 3 is '{', which must survive escaping; index 6 is 'a', the first letter of the outlined
  // run.
  EXPECT_EQ(Symbol(copy, 0, 3).Effects(), red.get()) << "the list is shared, not copied";
  EXPECT_EQ(Symbol(copy, 0, 6).Effects(), outlined.get());
  // The list read back is the original, whose second effect still carries the shadow's name.
  EXPECT_STREQ(outlined->Effects().First()->Next()->Name(), "Long shadow");
}

}  // namespace
}  // namespace captrix
