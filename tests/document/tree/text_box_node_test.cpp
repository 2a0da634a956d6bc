/*
 * Drives a focused text-box node through the object-manager fixture to check editing: typing,
 * editing keys and their repeat counts, caret and selection moves, double-byte input, locking, the
 * box growing with its text, repaints and scrolls, paste, import, export, replacement by name,
 * cut, popup menus and copies. Each test builds the tree with BuildText, acts through the manager
 * or the node, and reads back the text, the caret points, the undo kinds and what the fake view
 * and UI recorded. LetterKeysTest adds helpers that count a letter and its marks as one letter in
 * code page 1258.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "document/rtf/rtf_clipboard_format.h"
#include "document/undo/undo_action_text.h"
#include "engine/core/errors.h"
#include "platform/base/utf8.h"
#include "platform/fonts/code_page.h"
#include "platform/fonts/letter_composition.h"
#include "tests/document/manager/object_manager_fixture.h"
#include "tests/support/file_contents.h"
#include "tests/support/named_pipe.h"
#include "tests/support/recording_clipboard.h"
#include "tests/support/scratch_folder.h"

namespace captrix {
namespace {

using testing::ObjectManagerTest;

// Undo kinds of text-box edits are a base kind plus this object type, as the expectations below
// add it.
constexpr std::int32_t kTextBox = object_type::kTextBox;

// Encodes each code point as UTF-8 and joins them, so that letter strings compare and print
// readably in failure messages.
std::string Utf8Of(std::u32string_view letters) {
  std::string utf8;
  for (const char32_t letter : letters) {
    AppendUtf8(utf8, letter);
  }
  return utf8;
}

// A text box "T" at (20, 30), 200 x 20, in the fixed-advance font (letters
// 10 px, spaces 6 px, lines 10 px with the baseline 8 px down), selected and
// focused in a region of 640 x 480.
class TextBoxNodeTest : public ObjectManagerTest {
 protected:
  // Tests that loop over cases call this once per case to start from a fresh box; clearing the
  // view's records keeps repaints made while building out of the checks.
  void BuildText(std::string_view text, std::string_view tree = "T",
                 const Rect& rect = Rect{20, 30, 220, 50}) {
    texts_["T"] = std::string(text);
    rects_["T"] = rect;
    Build(tree);
    SelectOnly({"T"});
    manager_->SetFocus(N("T"), true, false);
    view_.ClearRecords();
  }
  TTreePageObject& Node() const { return static_cast<TTreePageObject&>(*N("T")); }
  TPageObject& BoxOfT() const { return *Node().Box(); }
  std::string Text() const { return Content(BoxOfT()); }
  // Puts the caret before character `index` of the first paragraph.
  void CaretAt(std::int32_t index) {
    // PointAt gives the point of an index in paragraph 0, and SetCaretAt then places the caret by
    // that point.
    const TextPoint point = PointAt(BoxOfT(), 0, index);
    Node().SetCaretAt(point.x, point.y);
  }
  // Selects characters `from` to `to` of the first paragraph.
  void SelectCharacters(std::int32_t from, std::int32_t to) {
    // `from` may be greater than `to`, which gives a selection dragged backward.
    CaretAt(from);
    const TextPoint point = PointAt(BoxOfT(), 0, to);
    Node().DragSelectionTo(point.x, point.y);
  }
  // The repeat count stands for a held key; only some keys honour it, as
  // ARepeatCountCountsForSpaceAndBackspaceOnly checks.
  void Key(std::uint32_t key, std::uint32_t repeat = 1) { manager_->TextKeyDown(key, repeat); }
  void Type(std::string_view text) {
    for (const char c : text) {
      // The cast through uint8_t makes bytes above 127 reach TextChar as 128 to 255 rather than as
      // negative values.
      manager_->TextChar(static_cast<std::uint8_t>(c), 1);
    }
  }
  // The character index of the caret, and of the selection's anchor and
  // end, in the first paragraph ("caret anchor end").
  std::string Points() const {
    // Finds the index by trying every position from 0 to SymbolCount of paragraph 0; a point in
    // any other paragraph yields "-".
    auto index = [this](TextPoint point) {
      for (std::int32_t i = 0; i <= Paragraph(BoxOfT(), 0).SymbolCount(); ++i) {
        if (PointAt(BoxOfT(), 0, i) == point) {
          return std::to_string(i);
        }
      }
      return std::string("-");
    };
    const TPageObject& box = BoxOfT();
    // An empty selection prints only the caret, so "2 empty" means the caret at 2 and nothing
    // selected.
    if (box.anchor == box.end) {
      return index(box.caret) + " empty";
    }
    return index(box.caret) + " " + index(box.anchor) + " " + index(box.end);
  }
};

TEST_F(TextBoxNodeTest, TypingOverASelectionIsOneUndoStep) {
  BuildText("abcd");
  // Selecting 1..3 of "abcd" takes "bc"; typing X over it leaves "aXd" with the caret after X, at
  // 2.
  SelectCharacters(1, 3);
  Type("X");
  EXPECT_EQ(Text(), "aXd");
  EXPECT_EQ(Points(), "2 empty");
  // Deleting the selection and typing the letter are one kTypeText step, not a delete step
  // followed by a typing step.
  EXPECT_EQ(UndoKinds(), (std::vector<std::int32_t>{undo_kind::kTypeText + kTextBox}));
  EXPECT_EQ(UndoActionText(UndoKinds()[0]), "Type text in text box");
  EXPECT_TRUE(region_.IsModified());

  manager_->Undo();
  EXPECT_EQ(Text(), "abcd") << "one step takes back deletion and typing";
}

TEST_F(TextBoxNodeTest, EachEditingKeyRecordsItsOwnAction) {
  struct Case {
    std::uint32_t key;
    std::string text;
    std::int32_t kind;
    const char* label;
  };
  // At index 2 of "abcd": Space inserts, Enter splits (Text() shows the paragraph break as |),
  // Delete removes c and Backspace removes b.
  const Case cases[] = {
      {vk::kSpace, "ab cd", undo_kind::kTypeSpace, "Type 'spacebar' in text box"},
      {vk::kReturn, "ab|cd", undo_kind::kTypeEnter, "Type 'enter' in text box"},
      {vk::kDelete, "abd", undo_kind::kTypeDelete, "Type 'delete' in text box"},
      {vk::kBack, "acd", undo_kind::kTypeBackspace, "Type 'backspace' in text box"},
  };
  for (const Case& c : cases) {
    BuildText("abcd");
    CaretAt(2);
    Key(c.key);
    EXPECT_EQ(Text(), c.text) << c.label;
    ASSERT_EQ(UndoKinds().size(), 1u) << c.label;
    EXPECT_EQ(UndoKinds()[0], c.kind + kTextBox) << c.label;
    EXPECT_EQ(UndoActionText(UndoKinds()[0]), c.label);
    // None of these keys beeps with the caret inside the text.
    EXPECT_TRUE(ui_.beeps.empty()) << c.label;
  }
}

TEST_F(TextBoxNodeTest, ARepeatCountCountsForSpaceAndBackspaceOnly) {
  struct Case {
    std::uint32_t key;
    std::string text;  // after the key with repeat 3 at index 2 of "abcd"
    std::int32_t caret;
  };
  // Repeat 3 at index 2: Space inserts three spaces and leaves the caret at 5; Backspace finds
  // only b and a before the caret, leaving "cd" with the caret at 0; Enter and Delete act once. A
  // caret of -1 skips the caret check for the split, where the caret leaves paragraph 0.
  const Case cases[] = {
      {vk::kSpace, "ab   cd", 5},
      {vk::kBack, "cd", 0},
      {vk::kReturn, "ab|cd", -1},
      {vk::kDelete, "abd", 2},
  };
  for (const Case& c : cases) {
    BuildText("abcd");
    CaretAt(2);
    Key(c.key, 3);
    EXPECT_EQ(Text(), c.text) << c.key;
    if (c.caret >= 0) {
      EXPECT_EQ(Points(), std::to_string(c.caret) + " empty") << c.key;
    }
    // However many repeats, a held key makes one undo step.
    EXPECT_EQ(UndoKinds().size(), 1u) << "one step for the held key " << c.key;
  }
}

TEST_F(TextBoxNodeTest, DeleteWithASelectionDeletesTheSelection) {
  BuildText("abcdef");
  // Selection 1..4 holds "bcd"; Delete with repeat 5 removes only that and records kDeleteText
  // rather than kTypeDelete.
  SelectCharacters(4, 1);
  Key(vk::kDelete, 5);
  EXPECT_EQ(Text(), "aef");
  EXPECT_EQ(UndoKinds(), (std::vector<std::int32_t>{undo_kind::kDeleteText + kTextBox}));

  SelectCharacters(0, 1);
  // Backspace with repeat 3 on a selection of "a" likewise removes only "a".
  Key(vk::kBack, 3);
  EXPECT_EQ(Text(), "ef") << "Backspace deletes only the selection";
}

TEST_F(TextBoxNodeTest, ShiftExtendsTheSelectionAndAPlainMoveCollapsesIt) {
  BuildText("abcdef");
  CaretAt(1);
  // held_keys makes Shift count as down while the keys arrive.
  ui_.held_keys = {vk::kShift};
  Key(vk::kRight);
  Key(vk::kRight);
  // Two Shift+Right from 1 move the caret to 3; the anchor stays at 1 and the end follows the
  // caret.
  EXPECT_EQ(Points(), "3 1 3");
  EXPECT_TRUE(Node().HasSelection());
  ui_.held_keys.clear();
  // Right without Shift from a selection ending at 3 moves on to 4 and drops the selection.
  Key(vk::kRight);
  EXPECT_EQ(Points(), "4 empty");
  EXPECT_FALSE(Node().HasSelection());
  EXPECT_TRUE(UndoKinds().empty()) << "caret moves record nothing";
  EXPECT_EQ(Text(), "abcdef");
}

TEST_F(TextBoxNodeTest, CaretKeysMoveByTheirCounts) {
  BuildText("ab cd ef");
  struct Case {
    std::uint32_t key;
    std::uint32_t repeat;
    bool control;
    std::int32_t from;
    std::int32_t to;
  };
  // Page Down (34) is not a caret key.
  const Case cases[] = {
      {vk::kRight, 3, false, 0, 3},  {vk::kLeft, 2, false, 5, 3}, {vk::kRight, 5, true, 0, 3},
      {vk::kLeft, 5, true, 7, 6},    {vk::kHome, 4, false, 5, 0}, {vk::kEnd, 4, false, 1, 8},
      {vk::kRight, 50, false, 6, 8}, {vk::kUp, 1, false, 4, 4},   {34, 1, false, 2, 2},
  };
  // In "ab cd ef": Control+Right x5 from 0 stops at 3, the next word, so a word move ignores the
  // count; Control+Left x5 from 7 stops at 6; Home and End ignore counts; Right x50 from 6 stops
  // at the end, 8; Up in a single line stays at 4.
  for (const Case& c : cases) {
    CaretAt(c.from);
    ui_.held_keys.clear();
    if (c.control) {
      ui_.held_keys.insert(vk::kControl);
    }
    Key(c.key, c.repeat);
    EXPECT_EQ(Points(), std::to_string(c.to) + " empty")
        << c.key << " x" << c.repeat << " from " << c.from;
  }
}

TEST_F(TextBoxNodeTest, UpAndDownMoveBetweenParagraphs) {
  BuildText("abc\ndef\nghi");
  CaretAt(2);
  // Down with repeat 2 still stops in paragraph 1, keeping column 2.
  Key(vk::kDown, 2);
  TPageObject& box = BoxOfT();
  EXPECT_EQ(box.caret, PointAt(box, 1, 2)) << "a move ends in the next paragraph";
  Key(vk::kDown);
  EXPECT_EQ(box.caret, PointAt(box, 2, 2));
  Key(vk::kUp);
  EXPECT_EQ(box.caret, PointAt(box, 1, 2));
}

TEST_F(TextBoxNodeTest, ADoubleByteCharacterComesAsLeadAndTrailByte) {
  BuildText("ab");
  // Code page 932: 0x82 leads a double-byte character.
  CaretAt(1);
  const FontRef japanese = Font("Fixed", -10, 400, false, 128);
  BoxOfT().SetCurrentFont(japanese.get());
  // The lead byte is held until its trail arrives; nothing is inserted or recorded yet.
  manager_->TextChar(0x82, 1);
  EXPECT_EQ(Text(), "ab") << "a lead byte alone inserts nothing";
  EXPECT_TRUE(UndoKinds().empty());
  manager_->TextChar(0xA0, 1);
  EXPECT_EQ(Paragraph(BoxOfT(), 0).SymbolCount(), 3);
  // The two bytes become one symbol whose code is lead * 256 + trail, 0x82A0, and the caret moves
  // past that one symbol.
  EXPECT_EQ(Paragraph(BoxOfT(), 0).SymbolAtIndex(1)->Code(), 0x82A0);
  EXPECT_EQ(Points(), "2 empty");
  EXPECT_EQ(UndoKinds().size(), 1u);

  manager_->TextChar('x', 1);
  EXPECT_EQ(Paragraph(BoxOfT(), 0).SymbolAtIndex(2)->Code(), 'x') << "a single-byte code";
}

TEST_F(TextBoxNodeTest, ControlCharactersBeepExceptThoseTheKeysHandled) {
  BuildText("ab");
  // 13, 32 and 8 are the characters of Enter, Space and Backspace, which arrive as keys as well;
  // TextChar passes them over without a beep.
  for (const std::uint32_t code : {13u, 32u, 8u}) {
    manager_->TextChar(code, 1);
  }
  EXPECT_TRUE(ui_.beeps.empty());
  // Tab (9) and a code above 255 each beep and insert nothing.
  manager_->TextChar(9, 1);
  manager_->TextChar(0x100, 1);
  EXPECT_EQ(ui_.beeps.size(), 2u);
  EXPECT_EQ(Text(), "ab");
  EXPECT_TRUE(UndoKinds().empty());
}

TEST_F(TextBoxNodeTest, LockedEffectsRefuseTyping) {
  BuildText("ab");
  // kState4 locks the node: letters, Space and Backspace are all refused and the region stays
  // unmodified.
  N("T")->SetState(tree_flag::kState4);
  Type("x");
  Key(vk::kSpace);
  Key(vk::kBack);
  EXPECT_EQ(Text(), "ab");
  EXPECT_TRUE(UndoKinds().empty());
  EXPECT_FALSE(region_.IsModified());
}

TEST_F(TextBoxNodeTest, TheBoxGrowsWithItsTextUpToTheRegionsHeight) {
  // "G(T)" builds T inside group G, so the group's bounds can be watched as the box grows.
  BuildText("ab", "G(T)");
  const Rect group_before = AsGraphicGroup(N("G"))->GetBounds();
  Key(vk::kReturn);
  Key(vk::kReturn);
  // Two Enters make three 10 px lines: 30 px from top 30 gives bottom 60, 10 below the first
  // bottom of 50.
  EXPECT_EQ(RectOf("T"), (Rect{20, 30, 220, 60})) << "three lines of 10 px";
  EXPECT_EQ(AsGraphicGroup(N("G"))->GetBounds().bottom - group_before.bottom, 10)
      << "the group's bounds follow";

  // With the region 75 high, five lines would reach bottom 80, so the box stops at 75.
  region_.SetSize(640, 75);
  Key(vk::kReturn);
  Key(vk::kReturn);
  EXPECT_EQ(RectOf("T"), (Rect{20, 30, 220, 75})) << "no lower than the region";
}

TEST_F(TextBoxNodeTest, AnAnchoredBoxKeepsItsBottom) {
  BuildText("ab");
  // kState2 anchors the box: three Enters add three paragraphs, yet the rect stays 20,30,220,50.
  N("T")->SetState(tree_flag::kState2);
  Key(vk::kReturn);
  Key(vk::kReturn);
  Key(vk::kReturn);
  EXPECT_EQ(Text(), "|||ab");
  EXPECT_EQ(RectOf("T"), (Rect{20, 30, 220, 50}));
}

TEST_F(TextBoxNodeTest, TypingRepaintsOnlyTheChangedLine) {
  BuildText("abc\ndef\nghi", "T", Rect{20, 30, 220, 70});
  // Zoom 2 doubles every view coordinate, including the repaint bounds checked below.
  view_.zoom = 2;
  const TextPoint at = PointAt(BoxOfT(), 1, 1);
  Node().SetCaretAt(at.x, at.y);
  view_.ClearRecords();
  Type("x");
  ASSERT_FALSE(view_.invalidated.empty());
  for (const Rect& rect : view_.invalidated) {
    // The second line lies from y 40 to 50, its ink a pixel further: 78
    // to 102 in view pixels; the lines above and below are left alone.
    EXPECT_GE(rect.top, 78);
    EXPECT_LE(rect.bottom, 102);
  }
  ASSERT_EQ(view_.scrolls.size(), 1u) << "the caret is brought into view";
  // The scroll rect is the caret after the typed x: 10 px right of where it was, from 8 above the
  // baseline to 2 below it, all doubled by the zoom.
  EXPECT_EQ(view_.scrolls[0],
            (Rect{2 * (at.x + 10), 2 * (at.y - 8), 2 * (at.x + 10), 2 * (at.y + 2)}));
}

TEST_F(TextBoxNodeTest, CaretAndHighlightFollowSelectionAndFocus) {
  BuildText("abcd");
  // BuildText selects and focuses T, so its caret and highlight show and the view holds T as the
  // owner of the caret.
  EXPECT_TRUE(Node().CaretShown());
  EXPECT_TRUE(Node().HighlightShown());
  EXPECT_EQ(view_.caret, &Node());
  EXPECT_TRUE(manager_->TextCaretShown());

  const TextPoint start = PointAt(BoxOfT(), 0, 0);
  // Without a selection the caret rect is a zero-width line from 8 above the baseline to 2 below
  // it, the 10 px line height.
  EXPECT_EQ(Node().CaretRect(), (Rect{start.x, start.y - 8, start.x, start.y + 2}));
  EXPECT_TRUE(Node().HighlightRects().empty()) << "no selection";

  // Deselecting hides both and clears the view's caret; CaretRect answers nullopt while the caret
  // is hidden.
  manager_->DeselectAll();
  EXPECT_FALSE(Node().CaretShown());
  EXPECT_FALSE(Node().HighlightShown());
  EXPECT_EQ(view_.caret, nullptr);
  EXPECT_EQ(Node().CaretRect(), std::nullopt);

  manager_->Select(N("T"), select_mode::kOnly);
  EXPECT_TRUE(Node().CaretShown()) << "the focused node shows it again";
  EXPECT_EQ(view_.caret, &Node());
}

TEST_F(TextBoxNodeTest, TheHighlightCoversTheSelectedPartOfEachLine) {
  BuildText("abc\ndef\nghi", "T", Rect{20, 30, 220, 70});
  TPageObject& box = BoxOfT();
  const TextPoint from = PointAt(box, 0, 1);
  const TextPoint to = PointAt(box, 2, 2);
  Node().SetCaretAt(to.x, to.y);
  Node().DragSelectionTo(from.x, from.y);  // backwards
  // One rect per line touched: from the selection start to the end of its line, the whole middle
  // line, and from the line start to the selection end. Each line ends at left + 30, three letters
  // of 10 px.
  const std::vector<Rect> rects = Node().HighlightRects();
  ASSERT_EQ(rects.size(), 3u);
  const std::int32_t left = PointAt(box, 1, 0).x;
  EXPECT_EQ(rects[0], (Rect{from.x, from.y - 8, left + 30, from.y + 2}));
  // The middle rect starts where the first one ends, 2 below the first baseline, and is 10 high.
  EXPECT_EQ(rects[1], (Rect{left, from.y + 2, left + 30, from.y + 12}));
  EXPECT_EQ(rects[2], (Rect{left, to.y - 8, to.x, to.y + 2}));
}

TEST_F(TextBoxNodeTest, ACaretBelowTheBoxIsShownButNotDrawn) {
  // A box 10 high has room for one line, so a caret in the third paragraph lies below it.
  BuildText("ab\ncd\nef", "T", Rect{20, 30, 220, 40});
  const TextPoint below = PointAt(BoxOfT(), 2, 1);
  Node().SetCaretAt(below.x, below.y);
  EXPECT_TRUE(Node().CaretShown());
  // Shown, but without a rect: the caret lies outside the box, so nothing is drawn for it.
  EXPECT_EQ(Node().CaretRect(), std::nullopt);
}

TEST_F(TextBoxNodeTest, PasteTakesRtfBeforeTextAndGrowsTheBox) {
  testing::RecordingClipboard clipboard;
  BuildText("ab");
  CaretAt(1);
  // Three \par split the runs R, S, T and U, inserted at index 1; the RTF is taken although plain
  // text is on the clipboard too.
  const std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Fixed;}}\\f0 R\\par S\\par T\\par U}";
  clipboard.data[clipboard.RichText()] = std::vector<std::uint8_t>(rtf.begin(), rtf.end());
  clipboard.data[kClipboardText] = {'p', 'l', 'a', 'i', 'n', 0};
  manager_->PasteText();
  EXPECT_EQ(Text(), "aR|S|T|Ub");
  // A paste records kPasteText with no object type added, unlike typing.
  EXPECT_EQ(UndoKinds(), (std::vector<std::int32_t>{undo_kind::kPasteText}));
  // Four 10 px lines from top 30 give bottom 70.
  EXPECT_EQ(RectOf("T").bottom, 70) << "grown to hold four lines";
  // The clipboard must be closed again after the paste has read it.
  EXPECT_FALSE(clipboard.is_open);
}

// Text that arrives whole goes in whole or not at all, by one rule for a
// paste of plain text or RTF, an import of a text or RTF file, and UTF-8
// text imported at the screen: with a letter like none a script holds (and,
// in RTF, no fallback for it) nothing changes, the selection neither, no
// undo step is recorded, and one message box names every such letter;
// otherwise the text goes in over the selection as one undo step.
TEST_F(TextBoxNodeTest, TextArrivingWholeGoesInWholeOrNotAtAll) {
  testing::RecordingClipboard clipboard;
  // One scratch path serves both file entries; it is written again before each import and removed
  // at the end.
  const std::string path = ::testing::TempDir() + "whole.txt";
  const auto write = [&path](const std::string& bytes) {
    std::ofstream file(path, std::ios::binary);
    file << bytes;
  };
  const auto rtf_of = [](const std::string& body) {
    return "{\\rtf1\\ansi\\uc0{\\fonttbl{\\f0\\fcharset0 Fixed;}}\\f0 " + body + "}";
  };
  struct Entry {
    const char* name;
    std::function<void(const std::string& utf8, const std::string& rtf_body)> put;
    std::int32_t undo_kind;
  };
  // Each entry brings the same letters along one path, as UTF-8 for the plain routes and as an RTF
  // body for the RTF ones, and names the undo kind it must record on success.
  const Entry entries[] = {
      {"plain text pasted",
       [&](const std::string& utf8, const std::string&) {
         clipboard.data.clear();
         clipboard.data[kClipboardText] = std::vector<std::uint8_t>(utf8.begin(), utf8.end());
         clipboard.data[kClipboardText].push_back(0);
         manager_->PasteText();
       },
       undo_kind::kPasteText},
      {"RTF pasted",
       [&](const std::string&, const std::string& body) {
         const std::string rtf = rtf_of(body);
         clipboard.data.clear();
         clipboard.data[clipboard.RichText()] = std::vector<std::uint8_t>(rtf.begin(), rtf.end());
         manager_->PasteText();
       },
       undo_kind::kPasteText},
      {"text file imported",
       [&](const std::string& utf8, const std::string&) {
         write(utf8);
         EXPECT_EQ(Node().ImportText(path, true), 0);
       },
       undo_kind::kImportText},
      {"RTF file imported",
       [&](const std::string&, const std::string& body) {
         write(rtf_of(body));
         EXPECT_EQ(Node().ImportText(path, false), 0);
       },
       undo_kind::kImportText},
      {"UTF-8 text imported",
       [&](const std::string& utf8, const std::string&) { Node().ImportUtf8Text(utf8, {}); },
       undo_kind::kImportText},
  };
  for (const Entry& entry : entries) {
    SCOPED_TRACE(entry.name);
    BuildText("abcd");
    SelectCharacters(1, 3);
    ui_.message_boxes.clear();
    entry.put("x\xF0\x9F\x98\x80y\xE2\x9D\x84", "x\\u-10179\\u-8704 y\\u10052 ");
    EXPECT_EQ(Text(), "abcd");
    // The refusal leaves the selection 1..3 made at the start of the loop untouched.
    EXPECT_EQ(Points(), "3 1 3");
    EXPECT_TRUE(UndoKinds().empty());
    // One message box for both refused letters, naming each by its U+ code.
    ASSERT_EQ(ui_.message_boxes.size(), 1u);
    EXPECT_NE(ui_.message_boxes[0].text.find("U+1F600"), std::string::npos);
    EXPECT_NE(ui_.message_boxes[0].text.find("U+2744"), std::string::npos);

    // Letters that can be written go in over the selection.
    entry.put("x\xE2\x88\x92y", "x\\u8722 y");
    // The middle letter is written as '-' and "x-y" replaces "bc".
    EXPECT_EQ(Text(), "ax-yd");
    // The refusal recorded nothing, so this success is the only undo step, and no second message
    // appears.
    EXPECT_EQ(UndoKinds(), (std::vector<std::int32_t>{entry.undo_kind}));
    EXPECT_EQ(ui_.message_boxes.size(), 1u);
  }
  std::remove(path.c_str());
}

// Decomposed letters are joined before they are written, on every path, so
// that each is written as the code page writes the letter: ệ as ê and a dot
// below, whichever order its marks came in, never e and two marks.
TEST_F(TextBoxNodeTest, DecomposedLettersAreJoinedBeforeTheyAreWritten) {
  testing::RecordingClipboard clipboard;
  // The box font requests char set 163, which the check on the first symbol's font below expects.
  const FontRef vietnamese = Font("Fixed Vietnamese", -10, 400, false, 163);
  // The two inputs differ only in the order of the marks on e; both must give the same bytes.
  const std::u32string decomposed[] = {U"e\u0323\u0302u\u031B\u0303",
                                       U"e\u0302\u0323u\u031B\u0303"};
  const std::string written = "\xEA\xF2\xFD\xDE";  // ê, dot below, ư, tilde
  const std::function<void(const std::u32string&)> paths[] = {
      [this](const std::u32string& letters) {
        for (const char32_t letter : letters) {
          manager_->TextLetter(letter);
        }
      },
      [&clipboard, this](const std::u32string& letters) {
        std::string utf8;
        for (const char32_t letter : letters) {
          AppendUtf8(utf8, letter);
        }
        clipboard.data.clear();
        clipboard.data[kClipboardText] = std::vector<std::uint8_t>(utf8.begin(), utf8.end());
        manager_->PasteText();
      },
      [&clipboard, this](const std::u32string& letters) {
        std::string rtf = "{\\rtf1\\ansi\\uc0{\\fonttbl{\\f0\\fcharset163 Fixed Vietnamese;}}\\f0 ";
        for (const char32_t letter : letters) {
          rtf += "\\u" + std::to_string(static_cast<int>(letter)) + ' ';
        }
        rtf += '}';
        clipboard.data.clear();
        clipboard.data[clipboard.RichText()] = std::vector<std::uint8_t>(rtf.begin(), rtf.end());
        manager_->PasteText();
      },
      [this](const std::u32string& letters) {
        std::string utf8;
        for (const char32_t letter : letters) {
          AppendUtf8(utf8, letter);
        }
        const std::vector<NamedText> texts = {{"T", utf8, true, 1}};
        // The callback for letter notes does nothing; the check is on the text alone.
        EXPECT_TRUE(Node().ReplaceTextByName(texts, [](std::int32_t, const LetterNote&) {}));
      },
  };
  // `number` counts paths, not inputs, so SCOPED_TRACE names the path that failed.
  int number = 0;
  for (const auto& put : paths) {
    for (const std::u32string& letters : decomposed) {
      SCOPED_TRACE(number);
      BuildText("");
      BoxOfT().SetCurrentFont(vietnamese.get());
      put(letters);
      EXPECT_EQ(Text(), written);
      // The written letter's symbol keeps a font that requested char set 163.
      EXPECT_EQ(Paragraph(BoxOfT(), 0).SymbolAtIndex(0)->Font()->RequestedCharSet(), 163);
      EXPECT_TRUE(ui_.message_boxes.empty());
    }
    ++number;
  }
}

// A tone mark has no width and goes with the letter it is drawn over: a
// selection of the letter changes its mark too, and leaves the mark of the
// letter before it, whose caret position is the same.
TEST_F(TextBoxNodeTest, AToneMarkIsSelectedWithItsLetter) {
  const FontRef vietnamese = Font("Fixed Vietnamese", -10, 400, false, 163);
  const FontRef bold = Font("Fixed Vietnamese", -10, 700, false, 163);
  BuildText("");
  BoxOfT().SetCurrentFont(vietnamese.get());
  // Two of the same letter and a plain a: each of the two is written as a base letter and a
  // zero-width mark, five symbols in all.
  for (const char32_t letter : std::u32string(U"\u1EEF\u1EEFa")) {
    manager_->TextLetter(letter);
  }
  ASSERT_EQ(Text(),
            "\xFD\xDE\xFD\xDE"
            "a");
  // A mark has no width, so index 1, before the first mark, and index 2, after it, are the same
  // caret point.
  EXPECT_EQ(PointAt(BoxOfT(), 0, 1), PointAt(BoxOfT(), 0, 2));
  // Selecting 2..4 takes the second letter and its mark, symbols 2 and 3; bold lands on those
  // alone, giving "--BB-".
  SelectCharacters(2, 4);
  Node().ChangeFont(FontChange::Whole(*bold));
  std::string weights;
  for (std::int32_t i = 0; i < 5; ++i) {
    weights += Paragraph(BoxOfT(), 0).SymbolAtIndex(i)->Font() == bold.get() ? 'B' : '-';
  }
  EXPECT_EQ(weights, "--BB-");
}

// A letter and its marks, stored as code page 1258 stores them (a base
// letter and marks), are the one letter a person typed or pasted: every
// caret and deletion key steps over it or takes it whole, whether it came
// composed or decomposed.
class LetterKeysTest : public TextBoxNodeTest {
 protected:
  // Pastes `text` (composed, or each letter taken apart) as plain text into
  // the box in the Vietnamese fixed-advance font.
  void PasteLetters(std::u32string_view text, bool decomposed) {
    // Building anew for each paste keeps earlier pastes out of the box.
    BuildText("");
    BoxOfT().SetCurrentFont(vietnamese_.get());
    std::string utf8;
    for (const char32_t letter : text) {
      // DecomposeLetter splits a letter into its base and marks; on the composed path each letter
      // goes in as it is.
      for (const char32_t part : decomposed ? DecomposeLetter(letter) : std::u32string(1, letter)) {
        AppendUtf8(utf8, part);
      }
    }
    clipboard_.data.clear();
    clipboard_.data[kClipboardText] = std::vector<std::uint8_t>(utf8.begin(), utf8.end());
    manager_->PasteText();
  }
  // The box's first paragraph as the letters it shows.
  std::u32string Letters() {
    std::u32string letters;
    const TLParagraph& paragraph = Paragraph(BoxOfT(), 0);
    for (std::int32_t i = 0; i < paragraph.SymbolCount(); ++i) {
      // Each symbol is read back as code page 1258 maps its code, '?' where it maps to nothing,
      // and the marks are then composed onto their bases so the result can equal the pasted
      // letters.
      letters += CodeToUnicode(1258, paragraph.SymbolAtIndex(i)->Code()).value_or(U'?');
    }
    return ComposeLetters(letters);
  }
  // The caret point before letter `letter` (counting letters with their
  // marks as one).
  TextPoint LetterPoint(std::int32_t letter) {
    const TLParagraph& paragraph = Paragraph(BoxOfT(), 0);
    std::int32_t index = 0;
    // Counts symbols that are not marks; the loop stops at the first symbol of the wanted letter,
    // or at SymbolCount, the end of the paragraph, when `letter` equals the number of letters.
    for (std::int32_t seen = 0; index < paragraph.SymbolCount(); ++index) {
      if (!paragraph.SymbolAtIndex(index)->IsMark() && seen++ == letter) {
        break;
      }
    }
    return PointAt(BoxOfT(), 0, index);
  }
  // The letter before which `point` lies; -1 for none.
  std::int32_t LetterOf(TextPoint point) {
    // Tries each boundary from 0 to the letter count, the end included; -1 when the point is at
    // none of them.
    for (std::int32_t letter = 0; letter <= static_cast<std::int32_t>(Letters().size()); ++letter) {
      if (LetterPoint(letter) == point) {
        return letter;
      }
    }
    return -1;
  }

  testing::RecordingClipboard clipboard_;
  // One font for every paste in the fixture.
  FontRef vietnamese_ = Font("Fixed Vietnamese", -10, 400, false, 163);
};

TEST_F(LetterKeysTest, ALetterWithItsMarksIsOneLetterToEveryKey) {
  struct Case {
    const char32_t* text;
    std::int32_t from;  // the caret, before this letter
    std::uint32_t key;
    std::uint32_t repeat;
    bool shift;
    const char32_t* result;
    std::int32_t caret;
    std::int32_t anchor;  // -1: no selection
  };
  // In "NguyễZn Thị", letter 4 is ễ and the end is 11: Delete at 4 and Backspace at 5 both remove
  // ễ with its marks, and Backspace x2 at 11 removes ị and h. In "được", Backspace at 2 removes ư
  // whole.
  const Case cases[] = {
      {U"NguyễZn Thị", 5, vk::kLeft, 1, false, U"NguyễZn Thị", 4, -1},
      {U"NguyễZn Thị", 11, vk::kLeft, 1, false, U"NguyễZn Thị", 10, -1},
      {U"NguyễZn Thị", 11, vk::kLeft, 3, false, U"NguyễZn Thị", 8, -1},
      {U"NguyễZn Thị", 4, vk::kRight, 1, false, U"NguyễZn Thị", 5, -1},
      {U"NguyễZn Thị", 3, vk::kRight, 2, false, U"NguyễZn Thị", 5, -1},
      {U"NguyễZn Thị", 10, vk::kRight, 5, false, U"NguyễZn Thị", 11, -1},
      {U"NguyễZn Thị", 11, vk::kLeft, 1, true, U"NguyễZn Thị", 10, 11},
      {U"NguyễZn Thị", 4, vk::kRight, 1, true, U"NguyễZn Thị", 5, 4},
      {U"NguyễZn Thị", 11, vk::kHome, 1, false, U"NguyễZn Thị", 0, -1},
      {U"NguyễZn Thị", 2, vk::kEnd, 1, false, U"NguyễZn Thị", 11, -1},
      {U"NguyễZn Thị", 10, vk::kDelete, 1, false, U"NguyễZn Th", 10, -1},
      {U"NguyễZn Thị", 4, vk::kDelete, 1, false, U"NguyZn Thị", 4, -1},
      {U"NguyễZn Thị", 5, vk::kBack, 1, false, U"NguyZn Thị", 4, -1},
      {U"NguyễZn Thị", 11, vk::kBack, 2, false, U"NguyễZn T", 9, -1},
      {U"Việt Nam", 3, vk::kLeft, 1, false, U"Việt Nam", 2, -1},
      {U"Việt Nam", 2, vk::kDelete, 1, false, U"Vit Nam", 2, -1},
      {U"được", 4, vk::kBack, 1, false, U"đượ", 3, -1},
      {U"được", 2, vk::kBack, 1, false, U"đợc", 1, -1},
      {U"được", 0, vk::kRight, 3, true, U"được", 3, 0},
      {U"ở đây", 1, vk::kLeft, 1, false, U"ở đây", 0, -1},
  };
  for (const Case& c : cases) {
    // Each case runs on composed and on decomposed input, which must store and edit alike.
    for (const bool decomposed : {false, true}) {
      SCOPED_TRACE(::testing::Message()
                   << Utf8Of(c.text) << (decomposed ? " decomposed" : "") << ", key " << c.key
                   << " x" << c.repeat << (c.shift ? " with Shift" : "") << " before letter "
                   << c.from);
      PasteLetters(c.text, decomposed);
      // Checks the paste itself before the key is judged.
      ASSERT_EQ(Letters(), c.text);
      const TextPoint from = LetterPoint(c.from);
      Node().SetCaretAt(from.x, from.y);
      ui_.held_keys.clear();
      if (c.shift) {
        ui_.held_keys.insert(vk::kShift);
      }
      Key(c.key, c.repeat);
      ui_.held_keys.clear();
      EXPECT_EQ(Utf8Of(Letters()), Utf8Of(c.result));
      // The caret is compared as a letter index; -1 means no letter boundary matched.
      EXPECT_EQ(LetterOf(BoxOfT().caret), c.caret);
      if (c.anchor < 0) {
        EXPECT_EQ(BoxOfT().anchor, BoxOfT().end) << "no selection";
      } else {
        EXPECT_EQ(LetterOf(BoxOfT().anchor), c.anchor);
        // With a selection, its end follows the caret.
        EXPECT_EQ(BoxOfT().end, BoxOfT().caret);
      }
    }
  }
}

// A click or a drag lands between letters, never between a letter and its
// marks: a selection dragged over a letter takes its marks with it.
TEST_F(LetterKeysTest, ClicksAndDragsLandBetweenLetters) {
  for (const bool decomposed : {false, true}) {
    SCOPED_TRACE(decomposed ? "decomposed" : "composed");
    PasteLetters(U"NguyễZn", decomposed);
    const TextPoint before = LetterPoint(4);
    const TextPoint after = LetterPoint(5);
    // Clicks near the boundary before Z: an offset left of half the distance back to the boundary
    // before ễ lands before ễ (4), any other offset after it (5).
    for (const std::int32_t dx : {-6, -4, -1, 4}) {
      Node().SetCaretAt(after.x + dx, after.y);
      EXPECT_EQ(LetterOf(BoxOfT().caret), dx < -(after.x - before.x) / 2 ? 4 : 5) << dx;
    }
    Node().SetCaretAt(before.x + 2, before.y);
    // A drag from inside ễ to inside Z lands on the letter edges 4 and 5, so Delete removes ễ with
    // all its marks.
    Node().DragSelectionTo(after.x + 3, after.y);
    EXPECT_EQ(LetterOf(BoxOfT().anchor), 4);
    EXPECT_EQ(LetterOf(BoxOfT().end), 5);
    Key(vk::kDelete);
    EXPECT_EQ(Utf8Of(Letters()), Utf8Of(U"NguyZn"));
  }
}

TEST_F(TextBoxNodeTest, PasteIntoALockedBoxDoesNothing) {
  testing::RecordingClipboard clipboard;
  BuildText("ab");
  // A locked node refuses a paste called on the node itself, not only one made through the
  // manager.
  N("T")->SetState(tree_flag::kState4);
  clipboard.data[kClipboardText] = {'x', 0};
  Node().PasteText(view_.Handle());
  EXPECT_EQ(Text(), "ab");
  EXPECT_TRUE(UndoKinds().empty());
}

TEST_F(TextBoxNodeTest, PlainTextImportMakesOneParagraphOfEachLine) {
  BuildText("");
  const std::string path = ::testing::TempDir() + "lines.txt";
  {
    std::ofstream file(path, std::ios::binary);
    file << "one\r\ntwo\r\n\r\nthree";
  }
  // Each CR LF ends one paragraph, and the empty line between two and three becomes an empty
  // paragraph.
  EXPECT_TRUE(Node().ImportTextFile(path));
  EXPECT_EQ(Text(), "one|two||three");
  EXPECT_EQ(UndoKinds(), (std::vector<std::int32_t>{undo_kind::kImportText}));
  // Four 10 px lines from top 30 give bottom 70.
  EXPECT_EQ(RectOf("T").bottom, 70) << "grown to the text against the region";
  std::remove(path.c_str());
}

TEST_F(TextBoxNodeTest, AByteOrderMarkIsNoPartOfAnImportedText) {
  BuildText("");
  const std::string path = ::testing::TempDir() + "marked.txt";
  {
    std::ofstream file(path, std::ios::binary);
    file << "\xEF\xBB\xBFone\r\ntwo";
  }
  EXPECT_TRUE(Node().ImportTextFile(path));
  EXPECT_EQ(Text(), "one|two");
  std::remove(path.c_str());
}

TEST_F(TextBoxNodeTest, AFailedImportChangesNothingAndSaysSo) {
  BuildText("ab");
  const std::string missing = ::testing::TempDir() + "no such file.txt";
  // A missing file answers false and shows one message box captioned "Import Text".
  EXPECT_FALSE(Node().ImportTextFile(missing));
  EXPECT_EQ(Text(), "ab");
  EXPECT_TRUE(UndoKinds().empty());
  ASSERT_EQ(ui_.message_boxes.size(), 1u);
  EXPECT_EQ(ui_.message_boxes[0].caption, "Import Text");
  // A named pipe is no text file: refused at once, not waited on.
  const testing::ScratchFolder folder("captrix-text-pipe");
  // Opening a pipe for reading can wait for a writer; the import must refuse the pipe without such
  // a wait.
  const testing::NamedPipe pipe(folder / "pipe .txt");
  ASSERT_TRUE(pipe.Made());
  EXPECT_FALSE(Node().ImportTextFile(pipe.Path().string()));
  EXPECT_FALSE(pipe.ReaderWaited());
  EXPECT_EQ(Text(), "ab");
  ASSERT_EQ(ui_.message_boxes.size(), 2u);
  // The second message quotes the path as it was given.
  EXPECT_EQ(ui_.message_boxes[1].text, "Can not open file '" + pipe.Path().string() + "'");
}

TEST_F(TextBoxNodeTest, PasteImportAndReplacementGrowTheBoxNoLowerThanTheRegion) {
  testing::RecordingClipboard clipboard;
  const std::string path = ::testing::TempDir() + "four lines.txt";
  {
    std::ofstream file(path, std::ios::binary);
    file << "1\n2\n3\n4";
  }
  // A line long enough to wrap in the 100 px box.
  const std::vector<NamedText> texts = {
      {"T", "a long line of text that wraps past the box's width"}};
  const std::function<void(TTreePageObject&)> edits[] = {
      [&clipboard](TTreePageObject& node) {
        clipboard.data[kClipboardText] = {'1', '\n', '2', '\n', '3', '\n', '4', 0};
        node.PasteText(nullptr);
      },
      [&path](TTreePageObject& node) { node.ImportTextFile(path); },
      [&texts](TTreePageObject& node) { node.ReplaceTextByName(texts); },
  };
  int number = 0;
  for (const auto& edit : edits) {
    // A box 10 high in a region 55 high: each edit brings four or more lines, needing bottom 70 or
    // lower, so the box stops at 55.
    BuildText("", "T", Rect{20, 30, 120, 40});
    region_.SetSize(640, 55);
    edit(Node());
    EXPECT_EQ(RectOf("T"), (Rect{20, 30, 120, 55})) << "edit " << number;
    ++number;
  }
  std::remove(path.c_str());
}

TEST_F(TextBoxNodeTest, ExportWritesRtfUnlessPlainTextIsAsked) {
  BuildText("abcd");
  SelectCharacters(1, 3);
  const std::string path = ::testing::TempDir() + "export.out";
  auto read = [&path] { return testing::FileText(path); };
  // A plain export writes only the selected "bc"; the other mode writes RTF that holds the same
  // text.
  EXPECT_EQ(Node().ExportText(path, true), 0);
  EXPECT_EQ(read(), "bc");
  EXPECT_EQ(Node().ExportText(path, false), 0);
  EXPECT_EQ(read().rfind("{\\rtf", 0), 0u);
  EXPECT_NE(read().find(" bc\\par"), std::string::npos);
  // A path that cannot be opened answers kCannotOpenFile rather than 0.
  EXPECT_EQ(Node().ExportText(::testing::TempDir() + "missing/dir/x.txt", true),
            Errors::kCannotOpenFile);
  std::remove(path.c_str());
}

TEST_F(TextBoxNodeTest, ATextIsReplacedByTheEntryOfItsName) {
  BuildText("old text");
  const std::vector<NamedText> texts = {{"other", "no"}, {"t", "new\nline"}, {"T", "second"}};
  EXPECT_TRUE(Node().ReplaceTextByName(texts));
  EXPECT_EQ(Text(), "new line") << "the first entry, case ignored; a line feed is a space";
  EXPECT_EQ(UndoKinds(), (std::vector<std::int32_t>{undo_kind::kImportText}));

  // No entry names T: false, and the text stays as it was.
  const std::vector<NamedText> others = {{"U", "x"}};
  EXPECT_FALSE(Node().ReplaceTextByName(others));
  EXPECT_EQ(Text(), "new line");
}

TEST_F(TextBoxNodeTest, CutPutsTheSelectionOnTheClipboardAsOneStep) {
  testing::RecordingClipboard clipboard;
  BuildText("abcd");
  SelectCharacters(0, 2);
  manager_->CutText();
  EXPECT_EQ(Text(), "cd");
  // Cut puts the text with its ending NUL, three bytes, on the text format and records a delete
  // step.
  EXPECT_EQ(clipboard.Text(kClipboardText), std::string("ab\0", 3));
  EXPECT_EQ(UndoKinds(), (std::vector<std::int32_t>{undo_kind::kDeleteText + kTextBox}));
  EXPECT_EQ(Points(), "0 empty");
}

TEST_F(TextBoxNodeTest, ThePopupMenuDependsOnWhereTheClickWas) {
  BuildText("ab");
  // Point 25,35 lies in the box's text at 20..220 by 30..50 and gives the editing menu; 5,35 lies
  // left of the box and gives the object menu.
  EXPECT_EQ(Node().PopupMenu(Point{25, 35}), TTreePageObject::kTextEditingMenu);
  EXPECT_EQ(Node().PopupMenu(Point{5, 35}), TTreePageObject::kTextBoxObjectMenu);
}

TEST_F(TextBoxNodeTest, EditsLeaveSharedCopiesAlone) {
  BuildText("ab");
  // The clone shares the page until an edit; typing gives the node its own copy first, so the
  // clone still reads "ab".
  const std::unique_ptr<TTreeObject> copy = Node().Clone();
  Type("x");
  EXPECT_EQ(Text(), "xab");
  EXPECT_EQ(Content(*static_cast<TTreePageObject&>(*copy).Box()), "ab");
}

TEST_F(TextBoxNodeTest, ACopiedTextBoxOwnsItsCaretAndSelection) {
  struct Case {
    const char* how;
    // Makes the copy of the focused "T" and answers it.
    std::function<TTreeObject*(TTreeObjectManager&)> copy;
  };
  // Three ways to copy T: duplicating the focus, copy and paste at the focus, and a copying drop
  // onto X. Each answers the node that follows its target.
  const Case cases[] = {
      {"duplicate",
       [this](TTreeObjectManager& manager) {
         manager.DuplicateFocused();
         return N("T")->Next();
       }},
      {"paste",
       [this](TTreeObjectManager& manager) {
         manager.CopySelection();
         manager.PasteAtFocus();
         return N("T")->Next();
       }},
      {"drag copy",
       [this](TTreeObjectManager& manager) {
         manager.DropSelection(N("X"), true);
         return N("X")->Next();
       }},
  };
  for (const Case& c : cases) {
    BuildText("abcd", "T X");
    CaretAt(1);
    TTreeObject* made = c.copy(*manager_);
    ASSERT_NE(made, nullptr) << c.how;
    ASSERT_TRUE(made->IsA(classes::TTreePageObject)) << c.how;
    auto& copy = static_cast<TTreePageObject&>(*made);
    ASSERT_NE(&copy, &Node()) << c.how;
    // Selecting all in the copy must select nothing in T, and T's caret stays at 1.
    copy.SelectAllText();
    EXPECT_TRUE(copy.HasSelection()) << c.how;
    EXPECT_FALSE(Node().HasSelection()) << c.how;
    EXPECT_EQ(Points(), "1 empty") << c.how << ": the original's caret stays";

    // T has no selection, so DeleteText removes nothing there; the copy's full selection removes
    // all of its text and none of T's.
    Node().DeleteText();
    EXPECT_EQ(Text(), "abcd") << c.how;
    copy.DeleteText();
    EXPECT_EQ(Content(*copy.Box()), "") << c.how;
    EXPECT_EQ(Text(), "abcd") << c.how;
  }
}

}  // namespace
}  // namespace captrix
