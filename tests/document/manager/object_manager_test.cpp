/*
 * Tests the region's tree object manager through the fixture. Each test builds a tree from tree
 * text, acts on it through the manager, then checks the manager's answers, the view's recorded
 * events, frames and invalidated rectangles, and the region's state. The tests cover selection
 * counting, hit tests at several zooms, item paths, rectangles and types, moves and resizes around
 * anchored items, opening groups and the undo steps that records, undo and redo of the tree, the
 * region size and the background, a lowered undo depth, and which sibling is drawn in front.
 */
#include "document/manager/object_manager.h"

#include <gtest/gtest.h>

#include "document/undo/undo_action_text.h"
#include "engine/effects/effect_kind_registry.h"
#include "engine/raster/pixel_buffer.h"
#include "tests/document/manager/object_manager_fixture.h"
#include "tests/support/undo_level_scope.h"

namespace captrix {
namespace {

using testing::ObjectManagerTest;

// After DeselectAll the manager answers zero without reading node flags, so a mark set straight on
// A is not counted. The next Select makes the count read the flags again: A's direct mark plus B
// gives 2, and clearing A's mark drops the count to 1.
TEST_F(ObjectManagerTest, DeselectAllMakesTheCountKnownUntilTheNextSelect) {
  Build("A B C");
  manager_->Select(N("A"), select_mode::kOnly);
  EXPECT_EQ(manager_->SelectedCount(), 1);

  manager_->DeselectAll();
  // A mark set behind the manager's back is not seen: the count is known.
  N("A")->SetFlags(tree_flag::kSelected);
  EXPECT_EQ(manager_->SelectedCount(), 0);
  EXPECT_FALSE(manager_->HasSelection());

  manager_->Select(N("B"), select_mode::kAdd);
  EXPECT_EQ(manager_->SelectedCount(), 2);
  // From now on every call counts.
  N("A")->ClearFlags(tree_flag::kSelected);
  EXPECT_EQ(manager_->SelectedCount(), 1);
  EXPECT_TRUE(manager_->HasSelection());
}

// Build binds every leaf and group to the region as its window, including B nested in G. A node
// added later through AddNode gets the same window.
TEST_F(ObjectManagerTest, NodesEnteringTheTreeShowInTheRegion) {
  Build("A G(B)");
  EXPECT_EQ(Object("A")->Window(), &region_);
  EXPECT_EQ(AsGraphicGroup(N("G"))->Window(), &region_);
  EXPECT_EQ(Object("B")->Window(), &region_);

  auto added = std::make_unique<TTreeGObject>(
      "C", TGObject::Create(object_type::kOval, 30, 40, 50, 60), nullptr, tree_flag::kState1);
  TTreeObject* c = manager_->AddNode(G("G"), std::move(added), true);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(Object("C")->Window(), &region_);
  // The newest invalidated rectangle is the oval's own bounds, so the view repaints where C
  // appeared.
  EXPECT_EQ(view_.invalidated.back(), Object("C")->Object()->GetBounds());
}

// Hit tests reach 8 view pixels around a selected object, whatever the zoom.
struct ZoomedHitCase {
  std::int32_t zoom;
  Point point;
  bool hit;
};

void PrintTo(const ZoomedHitCase& c, std::ostream* out) {
  *out << "zoom " << c.zoom << " at (" << c.point.x << ", " << c.point.y << ")";
}

class SelectedItemAtTest : public ObjectManagerTest,
                           public ::testing::WithParamInterface<ZoomedHitCase> {};

// A covers 100..120 with the right edge exclusive. At zoom 1 the 8-pixel reach hits 92 but not 91
// on the left, and 127 but not 128 (120 + 8) on the right. Clearing kState1, the visible bit,
// makes A unhittable even while it stays selected.
TEST_P(SelectedItemAtTest, ReachesEightViewPixels) {
  rects_["A"] = Rect{100, 100, 120, 120};
  rects_["B"] = Rect{0, 0, 10, 10};
  Build("A B");
  manager_->Select(N("A"), select_mode::kOnly);
  view_.zoom = GetParam().zoom;
  EXPECT_EQ(manager_->SelectedItemAt(GetParam().point), GetParam().hit ? N("A") : nullptr);

  N("A")->ClearState(tree_flag::kState1);
  EXPECT_EQ(manager_->SelectedItemAt(GetParam().point), nullptr) << "an invisible object";
}

INSTANTIATE_TEST_SUITE_P(
    Zooms, SelectedItemAtTest,
    ::testing::Values(ZoomedHitCase{1, {110, 110}, true}, ZoomedHitCase{1, {92, 100}, true},
                      ZoomedHitCase{1, {91, 100}, false}, ZoomedHitCase{1, {127, 127}, true},
                      ZoomedHitCase{1, {128, 110}, false},
                      // 4 x 98 = 392 = 400 - 8.
                      ZoomedHitCase{4, {98, 110}, true}, ZoomedHitCase{4, {97, 110}, false},
                      // 4 x 121 = 484 < 480 + 8.
                      ZoomedHitCase{4, {121, 121}, true}, ZoomedHitCase{4, {122, 110}, false}));

// Nothing is hit before a selection. With the closed group G selected, x 150 lies between B
// (100..110) and C (200..210) but inside their union, so G is hit as a whole. y 40 lies far below
// the union's bottom at 10.
TEST_F(ObjectManagerTest, OnlySelectedItemsAreHitAndAClosedGroupAsAWhole) {
  rects_["A"] = Rect{0, 0, 10, 10};
  rects_["B"] = Rect{100, 0, 110, 10};
  rects_["C"] = Rect{200, 0, 210, 10};
  Build("A G[B C]");
  EXPECT_EQ(manager_->SelectedItemAt(Point{5, 5}), nullptr) << "A is not selected";
  manager_->Select(N("G"), select_mode::kOnly);
  EXPECT_EQ(manager_->SelectedItemAt(Point{150, 5}), N("G")) << "between the members";
  EXPECT_EQ(manager_->SelectedItemAt(Point{150, 40}), nullptr);
}

// A path holds one backslash and a name for each level below the root. The length argument counts
// the terminator, so 10 keeps 9 characters. The root, null and a node from another tree each give
// the empty path.
TEST_F(ObjectManagerTest, PathsNameTheItemAndItsGroupsBelowTheRoot) {
  Build("Group1(Inner(Rectangle2)) Other");
  EXPECT_EQ(manager_->GetItemPath(N("Rectangle2"), 256), "\\Group1\\Inner\\Rectangle2");
  EXPECT_EQ(manager_->GetItemPath(N("Other"), 256), "\\Other");
  EXPECT_EQ(manager_->GetItemPath(N("Rectangle2"), 10), "\\Group1\\I") << "cut to 9 characters";
  EXPECT_EQ(manager_->GetItemPath(manager_->Root(), 256), "");
  EXPECT_EQ(manager_->GetItemPath(nullptr, 256), "");
  const auto stranger = testing::TreeText::Build("X");
  EXPECT_EQ(manager_->GetItemPath(stranger->FirstChild(), 256), "");
}

// The empty groups E and F have no bounds (kNoBounds) and add nothing to G's union. The size is
// width and height: 10,20..40,60 gives 30 x 40. A group reports type 11, and a node outside the
// manager's tree reports type 0 and an empty size.
TEST_F(ObjectManagerTest, ItemsReportTheirRectangleSizeAndType) {
  rects_["A"] = Rect{10, 20, 40, 60};
  rects_["B"] = Rect{100, 0, 110, 10};
  Build("A G[B E()] F()");
  EXPECT_EQ(RectOf("A"), (Rect{10, 20, 40, 60}));
  EXPECT_EQ(RectOf("G"), (Rect{100, 0, 110, 10})) << "the empty group adds nothing";
  EXPECT_EQ(RectOf("F"), kNoBounds);
  EXPECT_EQ(manager_->GetItemSize(N("A")), (ItemSize{30, 40}));
  EXPECT_EQ(manager_->GetItemType(N("A")), object_type::kRectangle);
  EXPECT_EQ(manager_->GetItemType(N("G")), 11);
  const auto stranger = testing::TreeText::Build("X");
  EXPECT_EQ(manager_->GetItemType(stranger->FirstChild()), 0);
  EXPECT_EQ(manager_->GetItemSize(stranger->FirstChild()), ItemSize{});
}

// A group overlaps a rectangle only where a member does, and 50..60 lies between A and B.
// Rectangles are half-open, so A ending at 10 and the test rectangle starting at 10 do not
// overlap.
TEST_F(ObjectManagerTest, AGroupIntersectsThroughItsMembers) {
  rects_["A"] = Rect{0, 0, 10, 10};
  rects_["B"] = Rect{100, 100, 110, 110};
  Build("G[A B]");
  EXPECT_FALSE(manager_->ItemIntersects(N("G"), Rect{50, 50, 60, 60}));
  EXPECT_TRUE(manager_->ItemIntersects(N("G"), Rect{105, 105, 120, 120}));
  EXPECT_FALSE(manager_->ItemIntersects(N("A"), Rect{10, 0, 20, 10})) << "touching is no overlap";
}

// A zero move is a no-op: no events, no invalidation, and the modified flag stays clear. A real
// move hides A, shifts it and shows it again. It invalidates the old and the new rectangle and
// marks the region modified, while the unselected B stays where it is.
TEST_F(ObjectManagerTest, MovingTheSelectionByNothingTouchesNothing) {
  rects_["A"] = Rect{10, 10, 20, 20};
  Build("A B");
  manager_->Select(N("A"), select_mode::kOnly);
  view_.ClearRecords();
  region_.SetModified(false);

  manager_->MoveSelected(0, 0);
  EXPECT_TRUE(view_.events.empty());
  EXPECT_TRUE(view_.invalidated.empty());
  EXPECT_FALSE(region_.IsModified());

  manager_->MoveSelected(5, -3);
  EXPECT_EQ(RectOf("A"), (Rect{15, 7, 25, 17}));
  EXPECT_EQ(RectOf("B"), (Rect{0, 0, 10, 10}));
  EXPECT_TRUE(region_.IsModified());
  EXPECT_EQ(view_.events, (std::vector<std::string>{"hide A", "show A"}));
  EXPECT_EQ(view_.invalidated.size(), 2u) << "where A was and where it is";
}

// kState2 is the anchored bit. MoveItemBy and ResizeItem leave the anchored A unchanged. G holds
// the anchored C, so G does not move either, and its unanchored member B keeps its place.
TEST_F(ObjectManagerTest, AnAnchoredItemAndAGroupWithOneStayWhereTheyAre) {
  rects_["A"] = Rect{10, 10, 20, 20};
  rects_["B"] = Rect{30, 10, 40, 20};
  rects_["C"] = Rect{50, 10, 60, 20};
  Build("A G[B C]");
  N("A")->SetState(tree_flag::kState2);
  N("C")->SetState(tree_flag::kState2);
  manager_->MoveItemBy(N("A"), 5, 5);
  manager_->MoveItemBy(N("G"), 5, 5);
  manager_->ResizeItem(N("A"), 50, 50);
  EXPECT_EQ(RectOf("A"), (Rect{10, 10, 20, 20}));
  EXPECT_EQ(RectOf("B"), (Rect{30, 10, 40, 20}));
}

// Resizing a closed group scales every member about the group's top-left by the new size over the
// old, here 1.5 on each axis. B at 10,10..30,20 becomes 15,15..45,30.
TEST_F(ObjectManagerTest, AClosedGroupScalesItsMembers) {
  rects_["A"] = Rect{0, 0, 100, 50};
  rects_["B"] = Rect{10, 10, 30, 20};
  Build("G[A B]");
  manager_->ResizeItem(N("G"), 150, 75);
  EXPECT_EQ(RectOf("G"), (Rect{0, 0, 150, 75}));
  EXPECT_EQ(RectOf("B"), (Rect{15, 15, 45, 30}));
}

// Each selected item shows a frame. Opening a group moves its frame to its members; closing it
// brings the group's frame back while the members stay marked. Removing the group takes every
// frame with it, and DeselectAll then counts zero.
TEST_F(ObjectManagerTest, FramesFollowTheSelection) {
  Build("A G[B] C");
  manager_->Select(N("A"), select_mode::kOnly);
  manager_->Select(N("G"), select_mode::kAdd);
  EXPECT_EQ(Frames(), "A G") << "a closed group shows one frame";
  manager_->Deselect(N("A"));
  EXPECT_EQ(Frames(), "G");
  manager_->OpenGroup(N("G"), true);
  EXPECT_EQ(Frames(), "B") << "an open group shows its members'";
  manager_->OpenGroup(N("G"), false);
  EXPECT_EQ(Frames(), "G");
  EXPECT_EQ(Tree(), "A G*[B*] C") << "closing leaves the group selected";
  std::unique_ptr<TTreeObject> removed = manager_->RemoveNode(N("G"));
  EXPECT_EQ(Frames(), "");
  EXPECT_TRUE(view_.frames.empty()) << "no frame stays on show for a node gone";
  manager_->DeselectAll();
  EXPECT_EQ(manager_->SelectedCount(), 0);
}

// Each OpenGroup call records one snapshot. UndoKinds lists the newest first, so the collapse
// comes before the expand. Opening and closing marks the region modified, and asking to close the
// root is ignored.
TEST_F(ObjectManagerTest, OpeningAndClosingAGroupIsOneUndoStepEach) {
  Build("A G[B]");
  region_.SetModified(false);
  manager_->OpenGroup(N("G"), true);
  manager_->OpenGroup(N("G"), false);
  EXPECT_EQ(UndoKinds(),
            (std::vector<std::int32_t>{undo_kind::kCollapseGroup, undo_kind::kExpandGroup}));
  EXPECT_TRUE(region_.IsModified());
  manager_->OpenGroup(manager_->Root(), false);
  EXPECT_TRUE(manager_->Root()->IsOpenGroup()) << "the root stays open";
}

// The snapshot taken before the move holds the tree, the region size and the modified flag, which
// was clear then. Undo puts A back and restores 640 x 480 through restored_sizes, not through the
// view's size requests. Because the size changed, it loads the background once more and rebinds A
// to the region. Redo brings back both the move and the 800 width.
TEST_F(ObjectManagerTest, UndoRestoresTheTreeAndResizesTheRegion) {
  rects_["A"] = Rect{10, 10, 20, 20};
  Build("A");
  region_.SetBackgroundImage("back.tga", 0x22000000);
  manager_->Modified(undo_flag::kNow, undo_kind::kChangeOrder);
  manager_->MoveItemBy(N("A"), 100, 0);
  region_.SetSize(800, 600);
  view_.ClearRecords();

  manager_->Undo();
  EXPECT_EQ(RectOf("A"), (Rect{10, 10, 20, 20}));
  EXPECT_TRUE(view_.sizes.empty()) << "the kept size is not raised or refused";
  EXPECT_EQ(view_.restored_sizes, (std::vector<Point>{{640, 480}}));
  EXPECT_EQ(region_.Width(), 640);
  EXPECT_EQ(view_.background_loads, 1) << "a new size places the background again";
  EXPECT_FALSE(region_.IsModified()) << "the snapshot's flag comes back";
  EXPECT_EQ(Object("A")->Window(), &region_);

  manager_->Redo();
  EXPECT_EQ(RectOf("A"), (Rect{110, 10, 120, 20}));
  EXPECT_EQ(region_.Width(), 800);
}

// The options page lowers the depth while the region is undone past it:
// the states nearest the live one stay reachable, undo comes back with
// the next change.
TEST_F(ObjectManagerTest, LoweringTheUndoDepthBelowThePositionKeepsUndoAndRedoWorking) {
  // A depth of 16 holds every snapshot of the ten steps that follow.
  const testing::UndoLevelScope depth(16);
  rects_["A"] = Rect{0, 0, 10, 10};
  Build("A");
  for (int step = 1; step <= 10; ++step) {
    manager_->Modified(undo_flag::kNow, undo_kind::kChangeOrder);
    manager_->MoveItemTo(N("A"), step * 10, 0);
  }
  // Each step snapshots, then moves A to step * 10. Eight undos from 100 leave A at 100 - 80 = 20,
  // with two older states behind it and eight redo states ahead.
  for (int step = 0; step < 8; ++step) {
    manager_->Undo();
  }
  EXPECT_EQ(RectOf("A").left, 20);

  SetUndoLevel(3);
  EXPECT_EQ(RectOf("A").left, 20) << "the live state stays";
  EXPECT_FALSE(manager_->CanUndo()) << "the older states lay beyond the depth";
  ASSERT_TRUE(manager_->CanRedo());
  manager_->Redo();
  EXPECT_EQ(RectOf("A").left, 30) << "redo does what it offers";
  manager_->Undo();
  EXPECT_EQ(RectOf("A").left, 20);

  // A fresh change after the lowered depth is again undoable, and undoing it returns A to 20.
  manager_->Modified(undo_flag::kNow, undo_kind::kChangeOrder);
  manager_->MoveItemTo(N("A"), 500, 0);
  ASSERT_TRUE(manager_->CanUndo()) << "undo works from the next change on";
  manager_->Undo();
  EXPECT_EQ(RectOf("A").left, 20);
}

// The snapshot keeps the background colour. Undoing a colour-only change brings back 0x102030 and
// repaints the whole view, but it restores no size and reloads no background image.
TEST_F(ObjectManagerTest, UndoKeepsAnUnchangedBackground) {
  Build("A");
  region_.SetBackgroundImage("back.tga", 0x22000000);
  region_.SetBackgroundColor(0x102030);
  manager_->Modified(undo_flag::kNow, undo_kind::kChangeOrder);
  region_.SetBackgroundColor(0x405060);
  view_.ClearRecords();

  manager_->Undo();
  EXPECT_EQ(region_.State().background_color, 0x102030u);
  EXPECT_TRUE(view_.restored_sizes.empty());
  EXPECT_EQ(view_.background_loads, 0);
  EXPECT_GE(view_.whole_repaints, 1);
}

// Hidden comes first in the tree but is invisible (kState1 cleared), so it paints nothing. Front
// is then the first visible child and ends up over Back, all three covering the same 10 x 10
// square.
TEST_F(ObjectManagerTest, TheFirstChildIsDrawnInFront) {
  rects_["Front"] = Rect{0, 0, 10, 10};
  rects_["Back"] = Rect{0, 0, 10, 10};
  rects_["Hidden"] = Rect{0, 0, 10, 10};
  Build("Hidden Front Back");
  const EffectListRef red = List(effect_kind::kFillColor, 0xFF0000);
  const EffectListRef blue = List(effect_kind::kFillColor, 0x0000FF);
  const EffectListRef green = List(effect_kind::kFillColor, 0x00FF00);
  Object("Front")->SetEffectList(red.get());
  Object("Back")->SetEffectList(blue.get());
  Object("Hidden")->SetEffectList(green.get());
  N("Hidden")->ClearState(tree_flag::kState1);

  PixelBuffer32 buffer(Rect{0, 0, 10, 10});
  manager_->DrawObjects(buffer.Pixels(), buffer.Bounds(), buffer.Bounds());
  // Opaque red: the colour scaled by 255/256 with nothing left to show.
  EXPECT_EQ(buffer.At(5, 5), 0x00FE0000u);
}

}  // namespace
}  // namespace captrix
