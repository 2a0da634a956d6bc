/*
 * Tests the batch text operations on a region built by the ObjectManagerTest fixture: filling
 * named text boxes from name and text pairs, loading a text file into the first text box, and
 * widening text boxes and the region to fit their text. Each test fills the fixture's texts_ and
 * rects_, builds the listed items and runs one operation. It then checks the returned result, the
 * boxes' contents and which items end up selected.
 */
#include "document/batch/text_fill.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/document/manager/object_manager_fixture.h"
#include "tests/support/scratch_folder.h"

namespace captrix {
namespace {

using testing::ObjectManagerTest;

class TextFillTest : public ObjectManagerTest {
 protected:
  std::string ContentOf(std::string_view name) const {
    // Called only for items that were given a text in texts_.
    return Content(*static_cast<TTreePageObject*>(N(name))->Box());
  }
  bool Selected(std::string_view name) const { return N(name)->HasFlags(tree_flag::kSelected); }
};

TEST_F(TextFillTest, NamedTextBoxesTakeTheFirstMatchingTextAndJoinTheSelection) {
  texts_["Title"] = "old title";
  texts_["Name"] = "old name";
  texts_["Other"] = "stays";
  rects_["Title"] = Rect{0, 0, 400, 40};
  rects_["Name"] = Rect{0, 50, 400, 90};
  rects_["Other"] = Rect{0, 100, 400, 140};
  Build("Title Shape Name Other");
  const std::vector<NamedText> texts{
      {"NAME", "Jane\nDoe"}, {"title", "Evening news"}, {"Name", "not this one"}};
  // Each names a text box, the one not taken too.
  EXPECT_EQ(SetTextBoxTexts(*manager_, texts), (std::vector<bool>{true, true, true}));
  // Names match without regard to case, and the first matching entry wins: NAME comes before Name,
  // so the box holds Jane Doe and not the third text.
  EXPECT_EQ(ContentOf("Title"), "Evening news");
  EXPECT_EQ(ContentOf("Name"), "Jane Doe");  // a line feed becomes a space
  EXPECT_EQ(ContentOf("Other"), "stays");
  EXPECT_TRUE(Selected("Title"));
  EXPECT_TRUE(Selected("Name"));
  EXPECT_FALSE(Selected("Other"));
  EXPECT_FALSE(Selected("Shape"));
}

// Texts that name no text box change nothing, and say so.
TEST_F(TextFillTest, TextsNamingNoTextBoxTellSo) {
  texts_["Title"] = "old title";
  Build("Title Shape");
  // Titel names nothing, and Shape is not a text box. The empty list gives an empty result and
  // likewise changes nothing.
  const std::vector<NamedText> mistyped{{"Titel", "Evening news"}, {"Shape", "a shape"}};
  for (const std::vector<NamedText>& texts : {mistyped, std::vector<NamedText>{}}) {
    EXPECT_EQ(SetTextBoxTexts(*manager_, texts), std::vector<bool>(texts.size(), false));
    EXPECT_EQ(ContentOf("Title"), "old title");
    EXPECT_FALSE(Selected("Title"));
  }
}

TEST_F(TextFillTest, TheFirstTextBoxTakesTheFileAsItsWholeText) {
  texts_["First"] = "template";
  texts_["Second"] = "second";
  // Shape comes first but holds no text, so First is the first text box. Second starts selected so
  // the test can show that loading moves the selection.
  Build("Shape First Second");
  manager_->Select(N("Second"), select_mode::kOnly);
  const testing::ScratchFolder folder("captrix-text-fill");
  const std::string path = (folder / "first.txt").string();
  std::ofstream(path) << "Hello\nworld";
  EXPECT_TRUE(LoadFirstTextBoxFile(*manager_, path));
  std::filesystem::remove(path);
  // Each line of the file becomes its own paragraph, shown joined by |, whereas SetTextBoxTexts
  // turned a line feed into a space.
  EXPECT_EQ(ContentOf("First"), "Hello|world");
  EXPECT_EQ(ContentOf("Second"), "second");
  EXPECT_TRUE(Selected("First"));
  EXPECT_FALSE(Selected("Second"));

  // With the file removed, loading fails and the box keeps its text.
  EXPECT_FALSE(LoadFirstTextBoxFile(*manager_, path));  // gone now
  EXPECT_EQ(ContentOf("First"), "Hello|world");
}

// A text file in UTF-16 or with CR alone ending its lines gives the same
// paragraphs as LF; one that holds a NUL byte loads nothing.
TEST_F(TextFillTest, AHandedTextFileReadsAsMeant) {
  using namespace std::string_literals;
  texts_["First"] = "template";
  Build("First");
  const testing::ScratchFolder folder("captrix-text-fill");
  const std::string path = (folder / "first.txt").string();
  const struct {
    std::string bytes;
    const char* content;
  } cases[] = {
      {"Hello\rworld", "Hello|world"},
      {"\xEF\xBB\xBFHello\r\nworld", "Hello|world"},
      {"\xFF\xFEH\0i\0\r\0y\0"s, "Hi|y"},
      {"\xFE\xFF\0H\0i\0\n\0y"s, "Hi|y"},
      {"H\0i\0\r\0\n\0y\0"s, "Hi|y"},
      // Code-page bytes: CR alone ends their lines too.
      {"\xE9t\xE9\rhiver", "\xE9t\xE9|hiver"},
  };
  // The box is rewritten by each case in turn, so each check sees only that case's text.
  for (const auto& test : cases) {
    std::ofstream(path, std::ios::binary) << test.bytes;
    EXPECT_TRUE(LoadFirstTextBoxFile(*manager_, path)) << test.bytes;
    EXPECT_EQ(ContentOf("First"), test.content) << test.bytes;
  }
  // A NUL byte inside the text fails the load and leaves the last case's content in place.
  std::ofstream(path, std::ios::binary) << "Hel\0lo"s;
  EXPECT_FALSE(LoadFirstTextBoxFile(*manager_, path));
  EXPECT_EQ(ContentOf("First"), "\xE9t\xE9|hiver");
}

TEST_F(TextFillTest, ARegionWithoutTextBoxesLoadsNothing) {
  Build("A B");
  // Neither A nor B was given a text in texts_.
  EXPECT_FALSE(LoadFirstTextBoxFile(*manager_, "/nonexistent/text.txt"));
}

TEST_F(TextFillTest, FittingWidensEachBoxAndTheRegionByTheMarginAndKeepsHeights) {
  texts_["Wide"] = "abcd";
  texts_["Narrow"] = "ab";
  rects_["Wide"] = Rect{10, 20, 210, 80};
  rects_["Narrow"] = Rect{100, 100, 400, 160};
  rects_["Shape"] = Rect{0, 0, 50, 50};
  Build("Wide Narrow Shape");
  const Rect wide = RectOf("Wide");
  const Rect narrow = RectOf("Narrow");
  const ItemSize wide_text = Object("Wide")->GetSize();
  const ItemSize narrow_text = Object("Narrow")->GetSize();
  ASSERT_GT(narrow_text.width, 0);
  ASSERT_GT(wide_text.width, narrow_text.width);

  // Each text box's right edge becomes its left edge plus its text width plus the margin of 8,
  // with top and bottom kept. Shape has no text and keeps its rectangle.
  EXPECT_TRUE(FitRegionToText(*manager_, 8, -1));
  EXPECT_EQ(RectOf("Wide"), (Rect{10, 20, 10 + wide_text.width + 8, wide.bottom}));
  const std::int32_t narrow_right = 100 + narrow_text.width + 8;
  EXPECT_EQ(RectOf("Narrow"), (Rect{100, 100, narrow_right, narrow.bottom}));
  EXPECT_EQ(RectOf("Shape"), (Rect{0, 0, 50, 50}));
  // The rightmost edge is the narrow box's; the height stays 480.
  ASSERT_GT(narrow_right, 10 + wide_text.width + 8);
  ASSERT_FALSE(view_.sizes.empty());
  // The region's last recorded size is the rightmost box edge plus the margin, here narrow_right +
  // 8, with the height unchanged at 480.
  EXPECT_EQ(view_.sizes.back(), (Point{narrow_right + 8, 480}));
}

TEST_F(TextFillTest, FittingNeedsObjectsAndAMargin) {
  Build("");
  // An empty region and a negative margin both return false, and no region size is recorded.
  EXPECT_FALSE(FitRegionToText(*manager_, 8, -1));
  texts_["T"] = "ab";
  Build("T");
  EXPECT_FALSE(FitRegionToText(*manager_, -1, -1));
  EXPECT_TRUE(view_.sizes.empty());
}

}  // namespace
}  // namespace captrix
