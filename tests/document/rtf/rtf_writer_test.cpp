/*
 * Tests for the RTF writer TWriteRTF. They cover the header with its font and effect tables, which
 * Finish places ahead of the body; paragraph formats in twips; escaping of one- and two-byte
 * character codes; font and effect-list numbering; the sticky out-of-memory state; and copying the
 * finished block out. The fixture's helpers build the expected pieces: Rtf exports a box through
 * SelectionToMemory, Record serialises one effect and Hex spells those bytes out for comparison
 * with the effect table.
 */
#include "document/rtf/rtf_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/rtf/selection_export.h"
#include "engine/color/gradient_images.h"
#include "tests/document/text/text_box_test_support.h"

namespace captrix {
namespace {

class RtfWriterTest : public testing::TextBoxTest {
 protected:
  // The selection of `box` (all of it when empty) as RTF.
  static std::string Rtf(const TPageObject& box) {
    // SelectionToMemory fills `block` and returns 0 on success; `true` picks RTF rather than plain
    // text.
    std::vector<std::uint8_t> block;
    EXPECT_EQ(SelectionToMemory(box, block, true), 0);
    return std::string(block.begin(), block.end());
  }
  static std::string Hex(const std::vector<std::uint8_t>& bytes) {
    // High nibble first, in lowercase, so the byte 0x5c becomes "5c", as the writer spells records
    // in the effect table.
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const std::uint8_t b : bytes) {
      hex += kDigits[b >> 4];
      hex += kDigits[b & 15];
    }
    return hex;
  }
  static std::vector<std::uint8_t> Record(const TLBaseEffect& effect) {
    // The buffer is sized by FullRecordSize before SaveToBuffer fills it.
    std::vector<std::uint8_t> record(effect.FullRecordSize());
    effect.SaveToBuffer(record);
    return record;
  }
  static std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // The next search starts one past the last match, so overlapping matches each count: "aa"
    // occurs twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
      ++count;
    }
    return count;
  }
};

// Even with no characters, each paragraph is written with the default format and closed with \par;
// "\n" makes two paragraphs.
TEST_F(RtfWriterTest, ATextWithoutCharactersWritesTheTablesAndItsParagraphs) {
  TWriteRTF empty;
  ASSERT_EQ(empty.Finish(), TWriteRTF::kOk);
  EXPECT_EQ(empty.Text(), "{\\rtf\\ansi\\deflang1049{\\fonttbl}{\\*\\cptrxeffecttbl}}");

  GObjectRef object = Box("\n");
  EXPECT_EQ(Rtf(Text(object)),
            "{\\rtf\\ansi\\deflang1049{\\fonttbl}{\\*\\cptrxeffecttbl}"
            "{\\pard\\li0\\ri0\\fi0\\ql\\sb0\\sa0\\sl240\\slmult1 \\par}"
            "{\\pard\\li0\\ri0\\fi0\\ql\\sb0\\sa0\\sl240\\slmult1 \\par}}");
}

TEST_F(RtfWriterTest, AParagraphWritesItsFormatInTwips) {
  struct Case {
    ParagraphFormat format;
    const char* rtf;
  };
  // Lengths come out as 15 times their value: 10 and 5 give \li150 and \ri75. \fi is the fourth
  // value less the second, (4-10)*15 = -90. The last value is a percentage of a 240-twip line, so
  // 150 gives \sl360.
  const Case cases[] = {
      {{text_align::kCentre, 10, 5, 4, 2, 3, 150},
       "{\\pard\\li150\\ri75\\fi-90\\qc\\sb30\\sa45\\sl360\\slmult1 "},
      {{text_align::kLeft, 0, 0, 0, 0, 0, 100},
       "{\\pard\\li0\\ri0\\fi0\\ql\\sb0\\sa0\\sl240\\slmult1 "},
      {{text_align::kRight, 0, 0, 0, 0, 0, 100},
       "{\\pard\\li0\\ri0\\fi0\\qr\\sb0\\sa0\\sl240\\slmult1 "},
      {{text_align::kJustify, 0, 0, 20, 0, 0, 75},
       "{\\pard\\li0\\ri0\\fi300\\qj\\sb0\\sa0\\sl180\\slmult1 "},
  };
  for (const Case& c : cases) {
    TLParagraph paragraph;
    paragraph.format = c.format;
    TWriteRTF writer;
    writer.BeginParagraph(paragraph);
    EXPECT_EQ(writer.Text(), c.rtf);
  }
}

TEST_F(RtfWriterTest, CharacterCodesAreEscapedWhereRtfNeedsIt) {
  struct Case {
    std::uint16_t code;
    const char* rtf;
  };
  // Bytes from 0x80 up are written as \'hh, and a code above 0xFF writes its high byte then its
  // low byte. A trail byte that reads as a backslash or brace is written in hex so it is not taken
  // as RTF syntax, while 0x41 stays a plain "A".
  const Case cases[] = {
      {'a', "a"},
      {0xE9, "\\'e9"},
      {'\\', "\\\\"},
      {'{', "\\{"},
      {'}', "\\}"},
      {0x82A0, "\\'82\\'a0"},  // lead byte first
      {0x815C, "\\'81\\'5c"},  // a trail byte that reads as a backslash
      {0x817B, "\\'81\\'7b"},
      {0x817D, "\\'81\\'7d"},
      {0x8141, "\\'81A"},
  };
  for (const Case& c : cases) {
    TWriteRTF writer;
    writer.PutCharCode(c.code);
    EXPECT_EQ(writer.Text(), c.rtf) << std::hex << c.code;
  }
}

TEST_F(RtfWriterTest, FontsAreNumberedInTheTableAndSwitchedInTheText) {
  // Fonts are numbered in the order they are first selected, and selecting one again reuses its
  // number. \fs is the height's magnitude times 1.5 (-32 gives 48, 24 gives 36), and weight 700
  // gives \b1 where 500 gives \b0. The high nibble of the last argument picks \fswiss or \froman,
  // and the low nibble gives \fprq2.
  const FontRef cyrillic = Font("Arial Cyr", -32, 700, false, 204, 0x22);
  const FontRef roman = Font("Times", 24, 500, true, 0, 0x12);
  TWriteRTF writer;
  writer.SelectFont(*cyrillic);
  writer.PutCharCode('a');
  writer.SelectFont(*roman);
  writer.PutCharCode('b');
  // The switch back is written even though no character follows it.
  writer.SelectFont(*cyrillic);
  ASSERT_EQ(writer.Finish(), TWriteRTF::kOk);
  EXPECT_EQ(writer.Text(),
            "{\\rtf\\ansi\\deflang1049{\\fonttbl"
            "{\\f0\\fswiss\\fcharset204\\fprq2 Arial Cyr;}"
            "{\\f1\\froman\\fcharset0\\fprq2 Times;}}"
            "{\\*\\cptrxeffecttbl}"
            "\\f0\\fs48\\b1\\i0 a\\f1\\fs36\\b0\\i1 b\\f0\\fs48\\b1\\i0 }");
}

TEST_F(RtfWriterTest, EffectListsAreWrittenWholeInTheEffectTable) {
  // A list selected twice gets one table entry, number 0, but each selection writes its own
  // reference into the text. The entry holds the effect's record in hex, a letter, then the name
  // with braces escaped and a closing semicolon.
  const EffectListRef red = List(effect_kind::kFillColor, 0x00FF0000, 2);
  red->Effects().First()->SetName("Red {fill}");
  TWriteRTF writer;
  writer.SelectEffectList(*red);
  writer.SelectEffectList(*red);
  ASSERT_EQ(writer.Finish(), TWriteRTF::kOk);
  EXPECT_EQ(writer.Text(),
            "{\\rtf\\ansi\\deflang1049{\\fonttbl}{\\*\\cptrxeffecttbl"
            "{\\*\\cptrxeffectlist0{\\*\\cptrxeffect1100 " +
                Hex(Record(*red->Effects().First())) +
                " CRed \\{fill\\};}}}"
                "{\\*\\cptrxeffectlist0}{\\*\\cptrxeffectlist0}}");
}

// The semicolon ends a table entry, so one inside a font or effect name is written as \'3b.
TEST_F(RtfWriterTest, ASemicolonInANameIsEscaped) {
  const FontRef font = Font("A;B");
  const EffectListRef list = List(effect_kind::kFillColor, 0x00FF0000);
  list->Effects().First()->SetName("x;y");
  TWriteRTF writer;
  writer.SelectFont(*font);
  writer.SelectEffectList(*list);
  ASSERT_EQ(writer.Finish(), TWriteRTF::kOk);
  EXPECT_NE(writer.Text().find(" A\\'3bB;}"), std::string::npos) << writer.Text();
  EXPECT_NE(writer.Text().find(" Ax\\'3by;}"), std::string::npos) << writer.Text();
}

TEST_F(RtfWriterTest, ALongEffectRecordIsWrittenWhole) {
  std::unique_ptr<TLBaseEffect> effect = CreateEffectByKind(effect_kind::kHorizontalGradient);
  auto& gradient = static_cast<TLAxisGradient&>(*effect->ColorFunction());
  TLinearGradientColorList points(&gradient.ColorList());
  // 499 added gradient points push the record past 4096 bytes; the check below needs the whole hex
  // in one run.
  for (int i = 1; i < 500; ++i) {
    points.AddPoint(static_cast<EffectColor>(i), static_cast<float>(i) / 500.0f, 0);
  }
  gradient.SetColorList(&points);
  ASSERT_GT(effect->FullRecordSize(), 4096u);
  const std::string hex = Hex(Record(*effect));
  EffectChain chain;
  chain.InsertAfter(std::move(effect), nullptr);
  const EffectListRef list = MakeRef<TLNEffectList>(std::move(chain));
  TWriteRTF writer;
  writer.SelectEffectList(*list);
  ASSERT_EQ(writer.Finish(), TWriteRTF::kOk);
  EXPECT_NE(writer.Text().find("{\\*\\cptrxeffect6100 " + hex + " A"), std::string::npos);
}

TEST_F(RtfWriterTest, ATextWritesEachFontAndListSwitchWhereItIsNeeded) {
  GObjectRef object = Box("ab\ncd");
  TPageObject& box = Text(object);
  const FontRef other = Font("Second", -10);
  // Only "b" gets the second font, which becomes \f1.
  box.anchor = PointAt(box, 0, 1);
  box.end = PointAt(box, 0, 2);
  box.SetSelectionFont(other.get());
  box.Page().Layout(100);
  // Collapsing the selection makes Rtf export the whole text.
  box.anchor = box.end;
  const std::string rtf = Rtf(box);
  const std::string body = rtf.substr(rtf.find("{\\pard"));
  EXPECT_EQ(body,
            "{\\pard\\li0\\ri0\\fi0\\ql\\sb0\\sa0\\sl240\\slmult1 "
            "{\\*\\cptrxeffectlist0}\\f0\\fs15\\b0\\i0 a\\f1\\fs15\\b0\\i0 b\\par}"
            "{\\pard\\li0\\ri0\\fi0\\ql\\sb0\\sa0\\sl240\\slmult1 \\f0\\fs15\\b0\\i0 cd\\par}}")
      << "the list switch once, the font at every paragraph's start";
  EXPECT_EQ(Occurrences(body, "{\\*\\cptrxeffectlist0}"), 1u);
}

TEST_F(RtfWriterTest, AFailedWriteIsKeptAndReportedByFinish) {
  // The writer holds at most 8 bytes: eight fit, the ninth fails, and the failure stays for every
  // later call, Finish included.
  TWriteRTF writer(8);
  EXPECT_EQ(writer.PutString("12345678"), TWriteRTF::kOk);
  EXPECT_EQ(writer.PutByte('9'), TWriteRTF::kNoMemory);
  EXPECT_EQ(writer.Finish(), TWriteRTF::kNoMemory);
  EXPECT_EQ(writer.PutByte('x'), TWriteRTF::kNoMemory);

  // The header does not fit either.
  TWriteRTF small(20);
  EXPECT_EQ(small.Finish(), TWriteRTF::kNoMemory);
}

TEST_F(RtfWriterTest, CopyingOutStopsAtTheBlocksEnd) {
  TWriteRTF writer;
  writer.PutString("body");
  ASSERT_EQ(writer.Finish(), TWriteRTF::kOk);
  const std::string text = writer.Text();
  std::vector<std::uint8_t> block(30);
  // CopyTo copies at most the block's size and returns the number of bytes copied, so a 30-byte
  // block gets the first 30 bytes.
  EXPECT_EQ(writer.CopyTo(block), 30u);
  EXPECT_EQ(std::string(block.begin(), block.end()), text.substr(0, 30));
  // With room to spare only Size() bytes are copied.
  block.assign(writer.Size() + 5, 0);
  EXPECT_EQ(writer.CopyTo(block), writer.Size());
  EXPECT_EQ(std::string(block.begin(), block.begin() + static_cast<long>(text.size())), text);
}

}  // namespace
}  // namespace captrix
