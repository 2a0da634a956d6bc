/*
 * Tests aligning and resizing the selection through the ObjectManagerTest fixture, and the table
 * that gives toolbar commands their alignment modes. A parameterised suite places A, B and C,
 * selects all three and calls AlignSelected once with a horizontal and a vertical mode. It
 * compares the resulting rectangles and expects one undo step when anything moved and none
 * otherwise. The other tests cover rectangles at the 32-bit extremes that must stay within the
 * item limits, ties in spacing order, anchored items that are measured but not moved, resize modes
 * and the size dialog.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "document/commands/alignment_commands.h"
#include "document/undo/undo_action_text.h"
#include "tests/document/manager/object_manager_fixture.h"

namespace captrix {
namespace {

using testing::ObjectManagerTest;

constexpr std::uint32_t kNoH = align_mode::kNoChange;
// Vertical gives the vertical form of a mode, so kNoV asks for no vertical change.
constexpr std::uint32_t kNoV = align_mode::Vertical(align_mode::kNoChange);

// Three items A, B, C aligned with one pair of modes, and where they end.
struct AlignCase {
  // AlignCaseName returns this as the test's name suffix.
  std::string name;
  std::vector<Rect> before;
  std::uint32_t horizontal;
  std::uint32_t vertical;
  std::vector<Rect> after;
};

std::string AlignCaseName(const ::testing::TestParamInfo<AlignCase>& info) {
  return info.param.name;
}

class AlignTest : public ObjectManagerTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(AlignTest, MovesTheMeasuredItems) {
  const AlignCase& c = GetParam();
  rects_["A"] = c.before[0];
  rects_["B"] = c.before[1];
  rects_["C"] = c.before[2];
  Build("A B C");
  SelectOnly({"A", "B", "C"});
  manager_->AlignSelected(c.horizontal, c.vertical);
  EXPECT_EQ(RectOf("A"), c.after[0]);
  EXPECT_EQ(RectOf("B"), c.after[1]);
  EXPECT_EQ(RectOf("C"), c.after[2]);
  // A case whose rectangles do not change must record no undo step at all.
  const bool moved = c.before != c.after;
  EXPECT_EQ(UndoKinds(), moved ? std::vector<std::int32_t>{undo_kind::kAlignSelected}
                               : std::vector<std::int32_t>{})
      << "one step, however many items move";
  EXPECT_EQ(Frames(), "A B C");
}

const std::vector<Rect> kRow = {{0, 0, 10, 10}, {50, 0, 70, 10}, {200, 0, 210, 10}};
const std::vector<Rect> kColumn = {{0, 0, 10, 10}, {0, 50, 10, 70}, {0, 200, 10, 210}};

// The row spans 0 to 210, so Centres puts every centre at 105: A and C at 100..110 and B at
// 95..115. LeftSides and RightSides keep the widths and move the edges to 0 and 210. In the
// vertical window case the block spans 100..180 with its centre at 140; in a region 480 tall that
// centre goes to 240, moving everything down by 100.
INSTANTIATE_TEST_SUITE_P(
    Modes, AlignTest,
    ::testing::Values(
        // (R - L - widths) / 2 = (210 - 40) / 2 = 85: B's left edge at 0 + 10 + 85.
        AlignCase{"EdgesSpacedEqually",
                  kRow,
                  align_mode::kSpaceEdges,
                  kNoV,
                  {{0, 0, 10, 10}, {95, 0, 115, 10}, {200, 0, 210, 10}}},
        // (210 - 5 - 5) / 2 = 100: B's centre at 0 + 5 + 100.
        AlignCase{"CentresSpacedEqually",
                  kRow,
                  align_mode::kSpaceCentres,
                  kNoV,
                  {{0, 0, 10, 10}, {95, 0, 115, 10}, {200, 0, 210, 10}}},
        AlignCase{"LeftSides",
                  kRow,
                  align_mode::kLeftOrTop,
                  kNoV,
                  {{0, 0, 10, 10}, {0, 0, 20, 10}, {0, 0, 10, 10}}},
        AlignCase{"RightSides",
                  kRow,
                  align_mode::kRightOrBottom,
                  kNoV,
                  {{200, 0, 210, 10}, {190, 0, 210, 10}, {200, 0, 210, 10}}},
        AlignCase{"Centres",
                  kRow,
                  align_mode::kCentres,
                  kNoV,
                  {{100, 0, 110, 10}, {95, 0, 115, 10}, {100, 0, 110, 10}}},
        // A block from 0 to 100 in a region 640 wide moves by 320 - 50.
        AlignCase{"CentreInWindow",
                  {{0, 0, 10, 10}, {40, 5, 60, 15}, {90, 0, 100, 10}},
                  align_mode::kCentreInWindow,
                  kNoV,
                  {{270, 0, 280, 10}, {310, 5, 330, 15}, {360, 0, 370, 10}}},
        AlignCase{"TopsAndCentreInWindowVertically",
                  {{0, 100, 10, 110}, {20, 140, 30, 180}, {40, 120, 50, 130}},
                  kNoH,
                  align_mode::Vertical(align_mode::kCentreInWindow),
                  {{0, 200, 10, 210}, {20, 240, 30, 280}, {40, 220, 50, 230}}},
        AlignCase{"EdgesSpacedEquallyVertically",
                  kColumn,
                  align_mode::kNoChange,
                  align_mode::Vertical(align_mode::kSpaceEdges),
                  {{0, 0, 10, 10}, {0, 95, 10, 115}, {0, 200, 10, 210}}},
        AlignCase{"NothingToMove",
                  {{0, 0, 10, 10}, {0, 20, 20, 30}, {0, 40, 5, 50}},
                  align_mode::kLeftOrTop,
                  kNoV,
                  {{0, 0, 10, 10}, {0, 20, 20, 30}, {0, 40, 5, 50}}}),
    AlignCaseName);

// Items as wide as 32-bit edges can make them, from a file or a typed
// value: held within the limits, they align and resize without a wrap.
TEST_F(ObjectManagerTest, HugeItemsAlignAndResizeWithinTheLimits) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  // The differences between A's edges, and between A's and B's, do not fit in 32 bits.
  rects_["A"] = Rect{kMin, kMin, kMax, kMax};
  rects_["B"] = Rect{kMax - 10, 0, kMax, 10};
  rects_["C"] = Rect{-20, kMin, -10, kMin + 10};
  Build("A B C");
  SelectOnly({"A", "B", "C"});
  for (const std::uint32_t mode :
       {align_mode::kLeftOrTop, align_mode::kCentres, align_mode::kRightOrBottom,
        align_mode::kSpaceEdges, align_mode::kSpaceCentres, align_mode::kCentreInWindow}) {
    // The same mode is used in both directions, and each mode runs on the result of the one
    // before.
    manager_->AlignSelected(mode, align_mode::Vertical(mode));
    for (const char* name : {"A", "B", "C"}) {
      const Rect rect = RectOf(name);
      // Left and width are checked against their lower limits, top and height against their upper
      // ones.
      EXPECT_GE(rect.left, kMinItemPosition) << name << " " << mode;
      EXPECT_LE(rect.top, kMaxItemPosition) << name << " " << mode;
      EXPECT_GE(rect.Width(), kMinItemSide) << name << " " << mode;
      EXPECT_LE(rect.Height(), kMaxItemSide) << name << " " << mode;
    }
  }
  // A request for kMax by kMax is held at kMaxItemSide on both sides.
  manager_->ResizeSelected(resize_mode::kGiven, resize_mode::Height(resize_mode::kGiven), kMax,
                           kMax);
  EXPECT_EQ(RectOf("B").Width(), kMaxItemSide);
  EXPECT_EQ(RectOf("B").Height(), kMaxItemSide);
}

TEST_F(ObjectManagerTest, EqualCentresKeepTheDisplayOrder) {
  // A and B share a centre; the first of them in display order is the first
  // of the spacing order and stays, the other one moves.
  for (const std::string tree : {"A B C", "B A C"}) {
    rects_["A"] = Rect{0, 0, 10, 10};
    rects_["B"] = Rect{0, 0, 10, 10};
    rects_["C"] = Rect{100, 0, 110, 10};
    Build(tree);
    SelectOnly({"A", "B", "C"});
    manager_->AlignSelected(align_mode::kSpaceCentres, kNoV);
    const std::string first(1, tree[0]);
    const std::string second(1, tree[2]);
    // (110 - 5 - 5) / 2 = 50: the middle item's centre goes to 55.
    EXPECT_EQ(RectOf(first), (Rect{0, 0, 10, 10})) << tree;
    EXPECT_EQ(RectOf(second), (Rect{50, 0, 60, 10})) << tree;
  }
}

TEST_F(ObjectManagerTest, AnAnchoredItemIsMeasuredButStays) {
  rects_["A"] = Rect{0, 0, 10, 10};
  rects_["B"] = Rect{50, 0, 80, 10};
  rects_["C"] = Rect{200, 0, 210, 10};
  Build("A B C");
  // kState2 marks C as anchored: its right edge of 210 sets where the others go, but C itself
  // stays where it is.
  N("C")->SetState(tree_flag::kState2);
  SelectOnly({"A", "B", "C"});
  manager_->AlignSelected(align_mode::kRightOrBottom, kNoV);
  EXPECT_EQ(RectOf("A"), (Rect{200, 0, 210, 10})) << "to the anchored item's right side";
  EXPECT_EQ(RectOf("B"), (Rect{180, 0, 210, 10}));

  N("B")->SetState(tree_flag::kState2);
  // With B anchored too, kLargest takes B's width of 30. A keeps its left edge at 200 and grows to
  // 230, and B is left as it was.
  manager_->ResizeSelected(resize_mode::kLargest, resize_mode::Height(resize_mode::kNoChange), -1,
                           -1);
  EXPECT_EQ(RectOf("A"), (Rect{200, 0, 230, 10})) << "as wide as the anchored B";
  EXPECT_EQ(RectOf("B"), (Rect{180, 0, 210, 10}));
}

TEST_F(ObjectManagerTest, ResizeGivesACommonSizeInOneStep) {
  rects_["A"] = Rect{0, 0, 30, 10};
  rects_["B"] = Rect{50, 50, 100, 70};
  Build("A B E[]");
  SelectOnly({"A", "B", "E"});
  // The smaller width of A (30) and B (50) is 30, and the given height is 40. Each item keeps its
  // top left, so B becomes 50..80 by 50..90, and one undo step covers both items.
  manager_->ResizeSelected(resize_mode::kSmallest, resize_mode::Height(resize_mode::kGiven), -1,
                           40);
  EXPECT_EQ(RectOf("A"), (Rect{0, 0, 30, 40}));
  EXPECT_EQ(RectOf("B"), (Rect{50, 50, 80, 90})) << "the empty group's stand-in is not measured";
  EXPECT_EQ(UndoKinds(), (std::vector<std::int32_t>{undo_kind::kResizeSelected}));
}

TEST_F(ObjectManagerTest, AResizeThatChangesNothingRecordsNothing) {
  rects_["A"] = Rect{0, 0, 30, 10};
  Build("A");
  SelectOnly({"A"});
  // A single item is already the largest of itself, and kNoChange in both directions leaves A at
  // 30 by 10 despite the 5 by 5, so neither call records a step.
  manager_->ResizeSelected(resize_mode::kLargest, resize_mode::Height(resize_mode::kLargest), -1,
                           -1);
  manager_->ResizeSelected(resize_mode::kNoChange, resize_mode::Height(resize_mode::kNoChange), 5,
                           5);
  EXPECT_EQ(RectOf("A"), (Rect{0, 0, 30, 10}));
  EXPECT_TRUE(UndoKinds().empty());
}

TEST_F(ObjectManagerTest, TheResizeDialogRecordsOnlyAChange) {
  rects_["A"] = Rect{10, 20, 40, 60};
  Build("A");
  // dialogs_.sizes queues the dialog's answers. 30 by 40 is A's present size (10..40 by 20..60),
  // so nothing is recorded.
  dialogs_.sizes.push_back(SizeChoice{30, 40});
  manager_->EditItemSize(N("A"));
  EXPECT_TRUE(UndoKinds().empty());
  ASSERT_EQ(dialogs_.shown_sizes.size(), 1u);
  EXPECT_EQ(dialogs_.shown_sizes[0].width, 30);
  EXPECT_EQ(dialogs_.shown_natural_sizes[0].height, 40);

  dialogs_.sizes.push_back(SizeChoice{100, 2});
  manager_->EditItemSize(N("A"));
  EXPECT_EQ(RectOf("A"), (Rect{10, 20, 110, 24})) << "the top left stays; sides at least 4";
  EXPECT_EQ(UndoKinds(), (std::vector<std::int32_t>{undo_kind::kChangeSize + 2}));
  EXPECT_EQ(UndoActionText(UndoKinds()[0]), "Change size of rectangle");
}

TEST(AlignmentCommandsTest, TheToolbarPassesItsModes) {
  // A toolbar command maps to its pair of modes and more_than; a command that is not an alignment,
  // such as kGroup, gives no value.
  const auto spacing = FindAlignmentCommand(cmd::kSpaceVerticalEdges);
  ASSERT_TRUE(spacing.has_value());
  EXPECT_EQ(spacing->horizontal, align_mode::kNoChange);
  EXPECT_EQ(spacing->vertical, 0x1000u);
  EXPECT_EQ(spacing->more_than, 2);
  EXPECT_EQ(FindAlignmentCommand(cmd::kCentreHorizontallyInWindow)->more_than, 0);
  EXPECT_FALSE(FindAlignmentCommand(cmd::kGroup).has_value());
}

}  // namespace
}  // namespace captrix
