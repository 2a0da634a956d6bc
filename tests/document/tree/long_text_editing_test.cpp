// Edits of a long text: undo and redo give back its text, layout and
// pixels; an edit copies and wraps only the paragraphs it changes and
// repaints only the lines that changed or moved.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/files/region/region_file.h"
#include "document/text/text_reformat.h"
#include "engine/raster/pixel_buffer.h"
#include "tests/document/manager/object_manager_fixture.h"
#include "tests/support/recording_clipboard.h"
#include "tests/support/scratch_folder.h"

namespace captrix {
namespace {

using testing::ObjectManagerTest;

// The text box "T" at (20, 30), 300 wide, holding kParagraphs paragraphs
// of "NN ab cd ef" in the fixed-advance font (lines 10 px high), as tall as
// its text, selected and focused in a region of 640 x 480; its caret in
// paragraph 5, after "05 a".
class LongTextEditingTest : public ObjectManagerTest {
 protected:
  static constexpr int kParagraphs = 60;

  void SetUp() override {
    std::string text;
    for (int p = 0; p < kParagraphs; ++p) {
      text +=
          (p < 10 ? "0" : "") + std::to_string(p) + " ab cd ef" + (p + 1 < kParagraphs ? "\n" : "");
    }
    texts_["T"] = text;
    rects_["T"] = Rect{20, 30, 320, 30 + 10 * kParagraphs};
    Build("T");
    SelectOnly({"T"});
    manager_->SetFocus(N("T"), true, false);
    CaretAt(5, 4);
    view_.ClearRecords();
  }

  TTreePageObject& Node() const { return static_cast<TTreePageObject&>(*N("T")); }
  TPageObject& BoxOfT() const { return *Node().Box(); }

  void CaretAt(int paragraph, std::int32_t index) {
    const TextPoint point = PointAt(BoxOfT(), paragraph, index);
    Node().SetCaretAt(point.x, point.y);
  }

  // What a person sees of the text: its codes, where each line lies, and
  // the pixels the box draws over the region.
  struct Seen {
    std::string text;
    std::string layout;
    std::vector<Pixel32> pixels;
    bool operator==(const Seen&) const = default;
  };

  // Where each paragraph, line and character of `page` lies.
  static std::string LayoutOf(const TLPage& page) {
    std::string layout = std::to_string(page.height) + " " + std::to_string(page.ink.top) + " " +
                         std::to_string(page.ink.bottom);
    for (const TLParagraph* p = page.Paragraphs().First(); p != nullptr; p = p->Next()) {
      layout += " [" + std::to_string(p->y) + "," + std::to_string(p->height);
      for (const TLString* line = p->Lines().First(); line != nullptr; line = line->Next()) {
        layout += " " + std::to_string(line->x) + ":" + std::to_string(line->y) + ":" +
                  std::to_string(line->width) + ":";
        for (const TLSymbol* s = line->Symbols().First(); s != nullptr; s = s->Next()) {
          layout += std::to_string(s->advance) + ",";
        }
      }
      layout += "]";
    }
    return layout;
  }

  // `page` with every paragraph wrapped anew.
  static std::string FullLayoutOf(const TLPage& page) {
    std::unique_ptr<TLPage> copy = page.Clone();
    const std::int32_t wrap_width = copy->WrapWidth();
    std::int64_t running = copy->top_margin;
    for (TLParagraph* p = copy->Paragraphs().First(); p != nullptr; p = p->Next()) {
      p->y = static_cast<std::int32_t>(running);
      running += p->Wrap(wrap_width);
    }
    copy->CalcHeight();
    return LayoutOf(*copy);
  }

  // The first line of paragraph `number`, as it is, not made the box's own.
  const TLString* FirstLine(int number) const {
    return std::as_const(Paragraph(BoxOfT(), number)).Lines().First();
  }

  Seen Look() const {
    Seen seen;
    const TPageObject& box = BoxOfT();
    seen.text = Content(box);
    seen.layout = LayoutOf(box.Page()) + " " + std::to_string(box.Rectangle().bottom);
    PixelBuffer32 buffer(Rect{0, 0, 640, 480});
    Node().Box()->Draw(buffer.Pixels(), buffer.Bounds(), buffer.Bounds(), ReferenceRects{});
    seen.pixels.assign(buffer.Pixels().begin(), buffer.Pixels().end());
    return seen;
  }
};

// Each edit, undone and redone, as a person makes it at the caret.
struct Edit {
  const char* name;
  std::function<void()> make;
};

TEST_F(LongTextEditingTest, UndoAndRedoGiveBackTheTextItsLayoutAndItsPixels) {
  testing::RecordingClipboard clipboard;
  clipboard.data[kClipboardText] = {'w', 'o', 'r', 'd', 0};
  const auto key = [this](std::uint32_t code) {
    return [this, code] { manager_->TextKeyDown(code, 1); };
  };
  const Edit edits[] = {
      {"a letter", [this] { manager_->TextChar('x', 1); }},
      {"a space", key(vk::kSpace)},
      {"Backspace", key(vk::kBack)},
      {"Delete", key(vk::kDelete)},
      {"Enter", key(vk::kReturn)},
      {"a word pasted", [this] { manager_->PasteText(); }},
      {"Backspace joining two paragraphs",
       [this] {
         CaretAt(5, 0);
         manager_->TextKeyDown(vk::kBack, 1);
       }},
      {"Delete joining two paragraphs",
       [this] {
         CaretAt(5, 11);
         manager_->TextKeyDown(vk::kDelete, 1);
       }},
      {"a selection over three paragraphs typed over",
       [this] {
         CaretAt(4, 3);
         const TextPoint to = PointAt(BoxOfT(), 6, 5);
         Node().DragSelectionTo(to.x, to.y);
         manager_->TextChar('y', 1);
       }},
  };
  for (const Edit& edit : edits) {
    SetUp();
    // A few edits before, so that the edit undone follows others.
    manager_->TextChar('q', 1);
    manager_->TextKeyDown(vk::kBack, 1);
    const Seen before = Look();
    edit.make();
    const Seen after = Look();
    ASSERT_NE(after.text, before.text) << edit.name;
    EXPECT_EQ(LayoutOf(BoxOfT().Page()), FullLayoutOf(BoxOfT().Page()))
        << edit.name << ": laid out as a layout of every paragraph lays it out";
    manager_->Undo();
    EXPECT_EQ(Look(), before) << edit.name << ": undone";
    manager_->Redo();
    EXPECT_EQ(Look(), after) << edit.name << ": redone";
    manager_->Undo();
    manager_->Undo();
    manager_->Undo();
    EXPECT_EQ(Content(BoxOfT()).substr(0, 40), before.text.substr(0, 40))
        << edit.name << ": undone back to the start";
  }
}

TEST_F(LongTextEditingTest, AKeyCopiesAndWrapsOnlyTheParagraphItChanges) {
  const TLString* first_line = FirstLine(0);
  const TLString* last_line = FirstLine(kParagraphs - 1);
  const TLString* typed_line = FirstLine(5);
  manager_->TextChar('x', 1);
  // The undo state keeps the text as it was; the box typed into shares
  // with it the lines of every paragraph the key left alone, laid out as
  // they were.
  EXPECT_EQ(FirstLine(0), first_line);
  EXPECT_EQ(FirstLine(kParagraphs - 1), last_line);
  EXPECT_NE(FirstLine(5), typed_line);
  EXPECT_EQ(FirstLine(5)->Symbols().Count(), 12u);
  manager_->Undo();
  EXPECT_EQ(FirstLine(5), typed_line) << "the kept lines come back";
  EXPECT_EQ(FirstLine(5)->Symbols().Count(), 11u);
}

TEST_F(LongTextEditingTest, AKeyRepaintsItsLineAndEnterMovesTheLinesBelow) {
  manager_->TextChar('x', 1);
  ASSERT_FALSE(view_.invalidated.empty());
  EXPECT_TRUE(view_.moves.empty()) << "nothing moved";
  for (const Rect& rect : view_.invalidated) {
    // Paragraph 5 lies from 80 to 90; its ink one pixel around.
    EXPECT_GE(rect.top, 79);
    EXPECT_LE(rect.bottom, 91);
  }

  // A window that moves pixels moves the lines below and repaints the two
  // made of paragraph 5.
  view_.moves_pixels = true;
  view_.ClearRecords();
  manager_->TextKeyDown(vk::kReturn, 1);
  ASSERT_EQ(view_.moves.size(), 1u);
  EXPECT_EQ(view_.moves[0].dy, 10);
  EXPECT_GE(view_.moves[0].from.top, 89) << "from paragraph 6 on";
  // The box is as tall as its text: its last line goes below its bottom
  // edge, where no line is drawn, and is repainted where it was.
  const int last_line = 30 + 10 * (kParagraphs - 1);
  EXPECT_GE(view_.moves[0].from.bottom, last_line - 2) << "to the one before the last";
  ASSERT_FALSE(view_.invalidated.empty());
  for (const Rect& rect : view_.invalidated) {
    const bool edited = rect.top >= 79 && rect.bottom <= 101;
    const bool last = rect.top >= last_line - 2;
    EXPECT_TRUE(edited || last) << rect.top << " to " << rect.bottom;
  }

  // One that cannot repaints them where they were and went, as one block.
  view_.moves_pixels = false;
  view_.ClearRecords();
  manager_->TextKeyDown(vk::kBack, 1);
  ASSERT_EQ(view_.moves.size(), 1u);
  EXPECT_EQ(view_.moves[0].dy, -10);
  ASSERT_FALSE(view_.invalidated.empty());
  EXPECT_LE(view_.invalidated[0].top, 100);
  EXPECT_GE(view_.invalidated[0].bottom, 30 + 10 * kParagraphs);
}

TEST_F(LongTextEditingTest, ASaveBetweenEditsWritesTheTextAsItIsAndKeepsUndo) {
  const testing::ScratchFolder folder("long_text_editing");
  const std::string before = Content(BoxOfT());
  manager_->TextChar('x', 1);
  const std::string typed = Content(BoxOfT());
  ASSERT_TRUE(SaveRegionFile(region_, folder / "typed.rgn").Succeeded());
  manager_->TextKeyDown(vk::kReturn, 1);
  const std::string broken = Content(BoxOfT());
  manager_->Undo();
  EXPECT_EQ(Content(BoxOfT()), typed);
  manager_->Undo();
  EXPECT_EQ(Content(BoxOfT()), before);
  manager_->Redo();
  manager_->Redo();
  EXPECT_EQ(Content(BoxOfT()), broken);

  RegionModel read(640, 480);
  ASSERT_TRUE(OpenRegionFile(read, nullptr, folder / "typed.rgn").Succeeded());
  const auto* node = static_cast<const TTreePageObject*>(read.Objects().Root()->FirstChild());
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(Content(*node->Box()), typed);
}

}  // namespace
}  // namespace captrix
