/*
 * Tests for copying, cutting and exporting a text box's selection, run against a
 * RecordingClipboard. That clipboard records owners, empties, closes and the data of each format,
 * and it can refuse to open or refuse chosen formats. A copy puts both plain text and RTF on it.
 * An empty selection beeps and copies nothing. A cut deletes the text only when the clipboard took
 * at least one format. SelectionToMemory gives UTF-8 without a terminator, or RTF, and the whole
 * text when nothing is selected.
 */
#include "document/rtf/selection_export.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/document/text/text_box_test_support.h"
#include "tests/support/recording_clipboard.h"

namespace captrix {
namespace {

// A window handle for the clipboard's owner.
WindowHandle Window() {
  // A static local keeps one address across calls, so the owner recorded by the clipboard compares
  // equal to a later Window().
  static int window;
  return reinterpret_cast<WindowHandle>(&window);
}

class SelectionExportTest : public testing::TextBoxTest {
 protected:
  static std::vector<std::uint8_t> Bytes(std::string_view text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
  }
  static std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // Searching again from one past each match counts overlapping matches too.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
      ++count;
    }
    return count;
  }

  // The tests read back from this what the export calls recorded: data per format, owners, empties
  // and closes.
  testing::RecordingClipboard clipboard_;
};

TEST_F(SelectionExportTest, CopyingPutsRtfAndPlainTextOnTheClipboard) {
  GObjectRef object = Box("ab\nc");
  TPageObject& box = Text(object);
  box.SelectAll();
  ASSERT_TRUE(CopyToClipboard(box, Window()));

  // Each paragraph break becomes "\r\n", and a single NUL ends the text: 6 bytes for "ab\nc".
  EXPECT_EQ(clipboard_.data.at(kClipboardText), Bytes(std::string_view("ab\r\nc\0", 6)));
  const std::string rtf = clipboard_.Text(clipboard_.RichText());
  EXPECT_EQ(rtf.rfind("{\\rtf\\ansi\\deflang1049", 0), 0u);
  EXPECT_EQ(Count(rtf, "{\\pard"), 2u);
  EXPECT_EQ(Count(rtf, "\\par}"), 2u);
  EXPECT_EQ(clipboard_.owners, (std::vector<WindowHandle>{Window()}));
  EXPECT_EQ(clipboard_.empties, 1);
  EXPECT_EQ(clipboard_.closes, 1);
  // The wait cursor is shown for the copy and then hidden again.
  EXPECT_EQ(ui_.wait_cursor_calls, (std::vector<bool>{true, false}));
  EXPECT_EQ(Content(box), "ab|c") << "copying leaves the text";
}

TEST_F(SelectionExportTest, ThePlainTextOfTheClipboardIsUnicode) {
  GObjectRef object = Box("");
  TPageObject& box = Text(object);
  const FontRef cyrillic = Font("Fixed Advance Test", -10, 400, false, kRussianCharset);
  const FontRef japanese = Font("Fixed Advance Test", -10, 400, false, 128);
  box.SetCurrentFont(cyrillic.get());
  Type(box, "\xCF\xF0");
  box.SetCurrentFont(japanese.get());
  TextInserter(box).InsertChar(0x82A0);
  box.SelectAll();
  ASSERT_TRUE(CopyToClipboard(box, Window()));
  // Letters typed under two different charsets both come out as UTF-8, followed by a NUL.
  EXPECT_EQ(clipboard_.Text(kClipboardText), std::string("Пр\u3042") + '\0');
}

TEST_F(SelectionExportTest, AnEmptySelectionIsNotCopied) {
  GObjectRef object = Box("ab");
  EXPECT_FALSE(CopyToClipboard(Text(object), Window()));
  EXPECT_FALSE(CutToClipboard(Text(object), Window()));
  // Both refusals beep once with the exclamation sound, and the clipboard is never opened.
  EXPECT_EQ(ui_.beeps, (std::vector<unsigned>{kBeepExclamation, kBeepExclamation}));
  EXPECT_TRUE(clipboard_.owners.empty());
  EXPECT_EQ(Content(Text(object)), "ab");
}

TEST_F(SelectionExportTest, CuttingDeletesWhatWasPutOnTheClipboard) {
  GObjectRef object = Box("abcd");
  TPageObject& box = Text(object);
  box.anchor = PointAt(box, 0, 1);
  box.end = PointAt(box, 0, 3);
  ASSERT_TRUE(CutToClipboard(box, Window()));
  EXPECT_EQ(Content(box), "ad");
  // The expected string includes the trailing NUL, 3 bytes for "bc".
  EXPECT_EQ(clipboard_.Text(kClipboardText), std::string("bc", 3));
}

TEST_F(SelectionExportTest, WhatTheClipboardRefusesIsNotCut) {
  struct Case {
    const char* what;
    bool refuse_open;
    bool refuse_rtf;
    bool refuse_text;
    bool cut;
  };
  // Cutting deletes only when the clipboard can be opened and takes at least one of the two
  // formats.
  const Case cases[] = {
      {"the clipboard cannot be opened", true, false, false, false},
      {"neither format is taken", false, true, true, false},
      {"the plain text alone is taken", false, true, false, true},
      {"the RTF alone is taken", false, false, true, true},
  };
  for (const Case& c : cases) {
    GObjectRef object = Box("abcd");
    TPageObject& box = Text(object);
    box.SelectAll();
    clipboard_.refuse_open = c.refuse_open;
    // Refusals are reset for each case so that one case's settings do not carry into the next.
    clipboard_.refused.clear();
    if (c.refuse_rtf) {
      clipboard_.refused.insert(clipboard_.RichText());
    }
    if (c.refuse_text) {
      clipboard_.refused.insert(kClipboardText);
    }
    EXPECT_EQ(CutToClipboard(box, Window()), c.cut) << c.what;
    EXPECT_EQ(Content(box), c.cut ? "" : "abcd") << c.what;
  }
}

// Plain text is UTF-8 whatever code pages its letters are in, as the
// clipboard's text is and as importing reads it back.
TEST_F(SelectionExportTest, TheSelectionGoesToMemoryAsUtf8TextOrAsRtf) {
  GObjectRef object = Box("ab\n\nc");
  TPageObject& box = Text(object);
  // The caret goes after "c", in the third paragraph; the middle paragraph is empty.
  box.caret = PointAt(box, 2, 1);
  {
    TextInserter inserter(box);
    // The U"" array ends with a 0, which is skipped.
    for (const char32_t letter : U"Жあά") {
      if (letter != 0) {
        ASSERT_TRUE(inserter.InsertLetter(letter));
      }
    }
  }
  std::vector<std::uint8_t> block;
  ASSERT_EQ(SelectionToMemory(box, block, false), 0);
  EXPECT_EQ(block, Bytes("ab\r\n\r\ncЖあά")) << "the whole text, no terminator";

  // From after "a" to after "c", the selection spans all three paragraphs, including the empty
  // one.
  box.anchor = PointAt(box, 0, 1);
  box.end = PointAt(box, 2, 1);
  ASSERT_EQ(SelectionToMemory(box, block, false), 0);
  EXPECT_EQ(block, Bytes("b\r\n\r\nc"));

  ASSERT_EQ(SelectionToMemory(box, block, true), 0);
  const std::string rtf(block.begin(), block.end());
  // The RTF writes one paragraph for each of the three paragraphs the selection touches, and the
  // block ends with the closing brace.
  EXPECT_EQ(Count(rtf, "{\\pard"), 3u);
  EXPECT_EQ(rtf.back(), '}');
}

}  // namespace
}  // namespace captrix
