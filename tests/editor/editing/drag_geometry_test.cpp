/*
 * Checks the geometry behind mouse drags in the editor: the rectangle a press and the pointer
 * span, the smallest object a drag makes, the edges each sizing handle moves, the bounds a handle
 * drag gives with and without Ctrl, and which axes a Ctrl move follows. Rect values read as left,
 * top, right, bottom, and SizedBounds as x, y, width, height, as the expected values show: the
 * wide item {100, 100, 140, 120} is 40 by 20.
 */
#include "editor/editing/drag_geometry.h"

#include <gtest/gtest.h>

#include "document/tree/selection_frame.h"

namespace captrix {
namespace {

// The rectangle leaves the anchor only once both offsets reach 4: (53, 90) moves 3 across and
// stays put, while (54, 46) moves 4 and -4 and gives a rectangle normalised so that top is 46.
TEST(CreateDragRect, StaysAtTheAnchorWhileEitherSideIsUnderFourPixels) {
  EXPECT_EQ(CreateDragRect({50, 50}, {53, 90}, false), (Rect{50, 50, 50, 50}));
  EXPECT_EQ(CreateDragRect({50, 50}, {90, 47}, false), (Rect{50, 50, 50, 50}));
  EXPECT_EQ(CreateDragRect({50, 50}, {54, 46}, false), (Rect{50, 46, 54, 50}));
}

// With Ctrl, pointer (130, 110) is 30 across and 10 down, so the square's side is 10; pointer (70,
// 110) puts the square to the left, from 90 to 100.
TEST(CreateDragRect, CtrlMakesASquareOfTheShorterSideTowardsThePointer) {
  EXPECT_EQ(CreateDragRect({100, 100}, {130, 110}, true), (Rect{100, 100, 110, 110}));
  EXPECT_EQ(CreateDragRect({100, 100}, {70, 110}, true), (Rect{90, 100, 100, 110}));
  EXPECT_EQ(CreateDragRect({100, 100}, {130, 110}, false), (Rect{100, 100, 130, 110}));
}

// A point press at (50, 50) grows by 2 each way into 48..52; a 1-wide, 30-tall rectangle grows
// only across, 50..51 becoming 49..53, and a 20 by 30 rectangle is left as it is.
TEST(GrowToMinimumSize, AShortDragMakesAFourByFourObjectCentredOnThePress) {
  EXPECT_EQ(GrowToMinimumSize(Rect{50, 50, 50, 50}), (Rect{48, 48, 52, 52}));
  EXPECT_EQ(GrowToMinimumSize(Rect{50, 50, 51, 80}), (Rect{49, 50, 53, 80}));
  EXPECT_EQ(GrowToMinimumSize(Rect{10, 10, 30, 40}), (Rect{10, 10, 30, 40}));
}

// The masks are bits: top 1, right 2, bottom 4, left 8, and a corner is the sum of its two sides,
// so top-left is 9 and bottom-left is 12; the frame moves no edge.
TEST(SizeEdgesOfHandle, EachHandleMovesItsEdges) {
  EXPECT_EQ(SizeEdgesOfHandle(hit_code::kTop), 1u);
  EXPECT_EQ(SizeEdgesOfHandle(hit_code::kTopRight), 3u);
  EXPECT_EQ(SizeEdgesOfHandle(hit_code::kRight), 2u);
  EXPECT_EQ(SizeEdgesOfHandle(hit_code::kBottomRight), 6u);
  EXPECT_EQ(SizeEdgesOfHandle(hit_code::kBottom), 4u);
  EXPECT_EQ(SizeEdgesOfHandle(hit_code::kBottomLeft), 12u);
  EXPECT_EQ(SizeEdgesOfHandle(hit_code::kLeft), 8u);
  EXPECT_EQ(SizeEdgesOfHandle(hit_code::kTopLeft), 9u);
  EXPECT_EQ(SizeEdgesOfHandle(hit_code::kFrame), 0u);
}

// Each handle dragged 6 pixels outwards, with and without Ctrl, on a wide
// item (h <= w) and a tall one (w < h).
struct SizeCase {
  // Chooses the wide or the tall rectangle; the handle is a hit code, turned into an edge mask by
  // SizeEdgesOfHandle.
  const char* item;
  std::int32_t handle;
  Point pointer;
  SizedBounds plain;
  SizedBounds square;
};

// In the first row the top edge goes up to 94, giving a height of 26; with Ctrl the item becomes a
// 26 by 26 square that keeps the right edge, so x is 140 - 26 = 114.
TEST(SizeDragBounds, HandlesTimesCtrlTimesShape) {
  const Rect wide{100, 100, 140, 120};
  const Rect tall{100, 100, 120, 140};
  const SizeCase cases[] = {
      {"wide", 17, {120, 94}, {100, 94, 40, 26}, {114, 94, 26, 26}},
      {"wide", 18, {146, 94}, {100, 94, 46, 26}, {100, 94, 26, 26}},
      {"wide", 19, {146, 110}, {100, 100, 46, 20}, {100, 100, 46, 46}},
      {"wide", 20, {146, 126}, {100, 100, 46, 26}, {100, 100, 26, 26}},
      {"wide", 21, {120, 126}, {100, 100, 40, 26}, {100, 100, 26, 26}},
      {"wide", 22, {94, 126}, {94, 100, 46, 26}, {114, 100, 26, 26}},
      {"wide", 23, {94, 110}, {94, 100, 46, 20}, {94, 74, 46, 46}},
      {"wide", 24, {94, 94}, {94, 94, 46, 26}, {114, 94, 26, 26}},
      {"tall", 17, {110, 94}, {100, 94, 20, 46}, {74, 94, 46, 46}},
      {"tall", 18, {126, 94}, {100, 94, 26, 46}, {100, 114, 26, 26}},
      {"tall", 19, {126, 120}, {100, 100, 26, 40}, {100, 100, 26, 26}},
      {"tall", 20, {126, 146}, {100, 100, 26, 46}, {100, 100, 26, 26}},
      {"tall", 21, {110, 146}, {100, 100, 20, 46}, {100, 100, 46, 46}},
      {"tall", 22, {94, 146}, {94, 100, 26, 46}, {94, 100, 26, 26}},
      {"tall", 23, {94, 120}, {94, 100, 26, 40}, {94, 114, 26, 26}},
      {"tall", 24, {94, 94}, {94, 94, 26, 46}, {94, 114, 26, 26}},
  };
  for (const SizeCase& c : cases) {
    const Rect& bounds = std::string_view(c.item) == "wide" ? wide : tall;
    const std::uint32_t edges = SizeEdgesOfHandle(c.handle);
    EXPECT_EQ(SizeDragBounds(bounds, edges, c.pointer, false), c.plain)
        << c.item << " handle " << c.handle;
    EXPECT_EQ(SizeDragBounds(bounds, edges, c.pointer, true), c.square)
        << c.item << " handle " << c.handle << " with Ctrl";
  }
}

// The top dragged to 300 stops at height 4 with the bottom held at 120, so y is 116; the left
// dragged to 300 gives x 140 - 4 = 136; mask 6 dragged to (0, 0) leaves a 4 by 4 box at the
// top-left corner.
TEST(SizeDragBounds, NoSideFallsUnderFourAndTheOppositeEdgeStays) {
  const Rect bounds{100, 100, 140, 120};
  // The top dragged far below the bottom, the left far right of the right.
  EXPECT_EQ(SizeDragBounds(bounds, 1, {120, 300}, false), (SizedBounds{100, 116, 40, 4}));
  EXPECT_EQ(SizeDragBounds(bounds, 8, {300, 110}, false), (SizedBounds{136, 100, 4, 20}));
  EXPECT_EQ(SizeDragBounds(bounds, 6, {0, 0}, false), (SizedBounds{100, 100, 4, 4}));
}

// With Ctrl the axis with the larger step wins: (3, -5) keeps only vertical; a tie such as (4, 4)
// also keeps vertical. Without Ctrl both axes stay.
TEST(DecideMoveAxes, CtrlLocksTheFirstStepsDominantAxis) {
  EXPECT_EQ(DecideMoveAxes(5, 3, false), (MoveAxes{1, 1}));
  EXPECT_EQ(DecideMoveAxes(5, 3, true), (MoveAxes{1, 0}));
  EXPECT_EQ(DecideMoveAxes(3, -5, true), (MoveAxes{0, 1}));
  EXPECT_EQ(DecideMoveAxes(4, 4, true), (MoveAxes{0, 1}));
}

}  // namespace
}  // namespace captrix
