/*
 * Drives the plain-text and RTF paste sources from memory, from a file and from a recording
 * clipboard into a fresh box of the shared text-box fixture. Each test checks the box's content,
 * its fonts, and the interface calls that ui_ records. In the expected contents '|' separates
 * paragraphs. TemporaryFile feeds the file sources, and PutOnClipboard stocks clipboard_ for the
 * clipboard sources. Each source's Paste reports whether the paste went through.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "document/rtf/plain_text_paste.h"
#include "document/rtf/rtf_paste.h"
#include "platform/fonts/code_page.h"
#include "tests/document/text/text_box_test_support.h"
#include "tests/support/recording_clipboard.h"

namespace captrix {
namespace {

// A temporary file holding `bytes`, open for reading from its start.
class TemporaryFile {
 public:
  // tmpfile opens an unnamed file for update; rewinding after the write makes the paste source
  // read from the first byte.
  explicit TemporaryFile(std::string_view bytes) : file_(std::tmpfile()) {
    std::fwrite(bytes.data(), 1, bytes.size(), file_);
    std::rewind(file_);
  }
  // Each object closes the handle it opened, so copying is deleted; two copies would close one
  // handle twice.
  ~TemporaryFile() { std::fclose(file_); }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  std::FILE* get() const { return file_; }

 private:
  std::FILE* file_;
};

class PasteTest : public testing::TextBoxTest {
 protected:
  // Replaces whatever bytes the clipboard held for that format.
  void PutOnClipboard(ClipboardFormat format, std::string_view bytes) {
    clipboard_.data[format].assign(bytes.begin(), bytes.end());
  }

  testing::RecordingClipboard clipboard_;
};

TEST_F(PasteTest, LineFeedsOfPlainTextMakeParagraphsOrSpaces) {
  struct Case {
    LineFeeds line_feeds;
    const char* content;
  };
  // A tab keeps words apart, as a space: the text has no tab stops.
  const Case cases[] = {{LineFeeds::kParagraphBreaks, "a|b c"}, {LineFeeds::kSpaces, "a b c"}};
  for (const Case& c : cases) {
    GObjectRef object = Box("");
    // The CRLF either ends a paragraph or becomes one space, and the tab becomes a space in both
    // modes.
    EXPECT_TRUE(PasteMemoryText(Text(object), "a\r\nb\tc", 0).Paste(c.line_feeds));
    EXPECT_EQ(Content(Text(object)), c.content);
  }
}

TEST_F(PasteTest, MemoryTextRunsToItsLengthOrItsEnd) {
  GObjectRef whole = Box("");
  // A length of 5 takes in the zero byte, which is dropped while "cd" after it is kept.
  EXPECT_TRUE(PasteMemoryText(Text(whole), "ab\0cd", 5).Paste(LineFeeds::kSpaces));
  EXPECT_EQ(Content(Text(whole)), "abcd") << "a 0 byte within the length is left out";
  GObjectRef to_zero = Box("");
  // A length of -1 stops at the first zero byte; the other tests pass 0 and get their whole texts.
  EXPECT_TRUE(PasteMemoryText(Text(to_zero), "ab\0cd", -1).Paste(LineFeeds::kSpaces));
  EXPECT_EQ(Content(Text(to_zero)), "ab");
}

// Plain text in bytes is in the code page of the box's font.
TEST_F(PasteTest, DoubleByteCharactersOfTheBoxsCodePageStayWhole) {
  GObjectRef object = Box("");
  TPageObject& box = Text(object);
  constexpr std::uint8_t kJapaneseCharset = 128;
  const FontRef japanese = Font("Fixed Advance Test", -10, 400, false, kJapaneseCharset);
  box.SetCurrentFont(japanese.get());
  // 0x82 followed by 0xA0 forms one code, 0x82A0, in the Japanese page; the last 0x82 has no trail
  // byte.
  EXPECT_TRUE(PasteMemoryText(box, "\x82\xA0x\x82", 0).Paste(LineFeeds::kParagraphBreaks));
  const TLParagraph& paragraph = Paragraph(box, 0);
  ASSERT_EQ(paragraph.SymbolCount(), 3);
  EXPECT_EQ(paragraph.SymbolAtIndex(0)->Code(), 0x82A0);
  EXPECT_EQ(paragraph.SymbolAtIndex(1)->Code(), 'x');
  EXPECT_EQ(paragraph.SymbolAtIndex(2)->Code(), 0x82) << "a lone lead byte stands alone";
}

TEST_F(PasteTest, AFileIsPastedFromWhereItStands) {
  TemporaryFile file("ab\ncd");
  GObjectRef object = Box("xy");
  TPageObject& box = Text(object);
  // Caret between 'x' and 'y', so the file's two lines split "xy" around them.
  box.caret = PointAt(box, 0, 1);
  EXPECT_TRUE(PasteFileText(box, file.get()).Paste(LineFeeds::kParagraphBreaks));
  EXPECT_EQ(Content(box), "xab|cdy");
  // The wait cursor is shown for the read and taken down after it.
  EXPECT_EQ(ui_.wait_cursor_calls, (std::vector<bool>{true, false}));
}

// Letters go into the code page of the font at the caret; one it lacks
// goes into the same face in a script that holds it, and one no script
// holds goes in as its look-alike, with a beep and a status line.
TEST_F(PasteTest, ClipboardTextGoesIntoTheCodePageOfTheFontAtTheCaret) {
  GObjectRef object = Box("");
  TPageObject& box = Text(object);
  const FontRef cyrillic = Font("Fixed Advance Test", -10, 400, false, kRussianCharset);
  box.SetCurrentFont(cyrillic.get());
  // A string_view built from a char pointer stops at the first zero byte, so "after" never reaches
  // the clipboard.
  PutOnClipboard(kClipboardText, "Привет, мир\r\nü€\xE2\x88\x92ü\0after");
  EXPECT_TRUE(PasteClipboardText(box, clipboard_).Paste());
  // The CRLF makes a second paragraph; the minus sign U+2212, held by no script, goes in as '-'.
  EXPECT_EQ(Content(box), "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0|\xFC\x88-\xFC");
  EXPECT_EQ(ui_.beeps, (std::vector<unsigned>{kBeepExclamation})) << "for the minus sign";
  ASSERT_EQ(ui_.status_texts.size(), 1u);
  EXPECT_NE(ui_.status_texts[0].find("(U+2212)"), std::string::npos) << ui_.status_texts[0];
  const TLFont* western = Paragraph(box, 1).SymbolAtIndex(0)->Font();
  // The Cyrillic page lacks 'ü', so it goes into the same face in character set 0.
  EXPECT_EQ(western->RequestedCharSet(), 0);
  EXPECT_STREQ(western->LogicalFont().lfFaceName, "Fixed Advance Test");
  EXPECT_EQ(Paragraph(box, 1).SymbolAtIndex(1)->Font(), cyrillic.get());
  EXPECT_EQ(Paragraph(box, 1).SymbolAtIndex(2)->Font(), cyrillic.get()) << "'-' for the minus";
  EXPECT_EQ(Paragraph(box, 1).SymbolAtIndex(3)->Font(), western);
  EXPECT_EQ(box.CurrentFont(), cyrillic.get()) << "typing goes on in the box's own font";
}

TEST_F(PasteTest, AClipboardWithoutTextSaysSo) {
  GObjectRef object = Box("");
  PasteClipboardText source(Text(object), clipboard_);
  EXPECT_FALSE(source.Paste());
  ASSERT_EQ(ui_.message_boxes.size(), 1u);
  EXPECT_EQ(ui_.message_boxes[0].text, "Clipboard is empty");
  EXPECT_EQ(ui_.message_boxes[0].caption, "Rich Text Format Reader");

  PutOnClipboard(kClipboardText, "");
  // Empty text fails too, but shows no second message box.
  EXPECT_FALSE(PasteClipboardText(Text(object), clipboard_).Paste()) << "nor with empty text";
  EXPECT_EQ(ui_.message_boxes.size(), 1u);
}

TEST_F(PasteTest, ClipboardRtfIsReadUpToTheEndOfItsDocument) {
  GObjectRef object = Box("");
  // Reading stops where the first document's group closes, so "}stray{" is never parsed.
  PutOnClipboard(clipboard_.RichText(), "{\\rtf1 a\xE0\\par b}}stray{");
  EXPECT_TRUE(PasteClipboardRTF(Text(object), clipboard_).Paste());
  EXPECT_EQ(Content(Text(object)), "a\xE0|b");
  EXPECT_TRUE(ui_.message_boxes.empty());
  // Two on/off pairs of the wait cursor for one RTF paste.
  EXPECT_EQ(ui_.wait_cursor_calls, (std::vector<bool>{true, false, true, false}));
}

TEST_F(PasteTest, RtfThatFailsIsReportedWithItsText) {
  GObjectRef object = Box("");
  // 'g' is not a hex digit, so \'4g is a bad hex escape.
  PutOnClipboard(clipboard_.RichText(), "{\\rtf1 a\\'4g}");
  EXPECT_FALSE(PasteClipboardRTF(Text(object), clipboard_).Paste());
  ASSERT_EQ(ui_.message_boxes.size(), 1u);
  EXPECT_EQ(ui_.message_boxes[0].text, "Invalid hex character found in data");
  EXPECT_EQ(ui_.message_boxes[0].caption, "Rich Text Format Reader");
  EXPECT_EQ(ui_.message_boxes[0].style, mb::kOk | mb::kIconError);
  EXPECT_EQ(Content(Text(object)), "a") << "what came before the error stays";
}

TEST_F(PasteTest, AClipboardWithoutRtfEndsTheReadingAtOnce) {
  GObjectRef object = Box("");
  PasteClipboardRTF source(Text(object), clipboard_);
  // With no RTF on the clipboard, two boxes show: the empty clipboard and then the end of input.
  EXPECT_FALSE(source.Paste());
  ASSERT_EQ(ui_.message_boxes.size(), 2u);
  EXPECT_EQ(ui_.message_boxes[0].text, "Clipboard is empty");
  EXPECT_EQ(ui_.message_boxes[1].text, "End of file reached while reading RTF");
}

TEST_F(PasteTest, AnRtfFileIsReadToItsEnd) {
  TemporaryFile file("{\\rtf1 a}\r\n{\\rtf1 b}\r\n");
  GObjectRef object = Box("");
  // A file source reads every document up to the end of the file, here both "a" and "b".
  EXPECT_TRUE(PasteFileRTF(Text(object), file.get()).Paste());
  EXPECT_EQ(Content(Text(object)), "ab");
  // The same FILE, already at its end, gives the RTF reader nothing.
  EXPECT_FALSE(PasteFileRTF(Text(object), file.get()).Paste()) << "nothing is left";
  ASSERT_EQ(ui_.message_boxes.size(), 1u);
  EXPECT_EQ(ui_.message_boxes[0].text, "End of file reached while reading RTF");
}

}  // namespace
}  // namespace captrix
