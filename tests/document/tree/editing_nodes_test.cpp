/*
 * Tests for tree nodes that wrap graphic objects and groups. They cover hit testing with handle
 * and frame codes, drawing and erasing the selection frame through a recording painter, how a
 * clone shares objects until one side is edited, edits refused under kState2, resizing of closed
 * groups, and bounds. Every test builds on a fixture that links a 640×480 region to a recording
 * view and gives it an open, shown root group.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "document/region/region_model.h"
#include "document/tree/graphic_group.h"
#include "document/tree/graphic_object_node.h"
#include "document/tree/selection_frame.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/recording_frame_painter.h"
#include "tests/support/recording_region_view.h"

namespace captrix {
namespace {

using testing::RecordingFramePainter;

// An open root group of a region shown in a recording view at zoom 1, with
// rectangles and groups added by the tests.
class EditingNodesTest : public ::testing::Test {
 protected:
  // view_ is built from region_, which works only because region_ is declared before view_ and so
  // is constructed first.
  EditingNodesTest() : view_(region_) {
    // The region's objects now report to the view. The destructor detaches it again before view_
    // is destroyed, because region_ is destroyed after view_ and would otherwise keep a dangling
    // pointer.
    region_.Objects().SetView(&view_);
    // kState1 marks the root as shown and kOpen as open. Both are needed, because a hidden node or
    // a member of a closed group does not answer hit tests or show frames.
    root_ = std::make_unique<TTreeGGroup>("root", &region_, tree_flag::kState1 | tree_flag::kOpen);
  }
  ~EditingNodesTest() override { region_.Objects().SetView(nullptr); }

  // Builds a shown rectangle node that is not yet attached to any tree.
  static std::unique_ptr<TTreeGObject> Shape(std::string_view name, const Rect& rect) {
    return std::make_unique<TTreeGObject>(
        name,
        TGObject::Create(object_type::kRectangle, rect.left, rect.top, rect.right, rect.bottom),
        nullptr, tree_flag::kState1);
  }
  // The node is given the region as its window after it joins the group. AddChild returns a base
  // pointer, so the result is cast back to the object node.
  TTreeGObject* Add(TTreeGroup& group, std::string_view name, const Rect& rect) {
    auto* node = static_cast<TTreeGObject*>(group.AddChild(Shape(name, rect), true));
    node->SetWindow(&region_);
    return node;
  }
  TTreeGGroup* AddGroup(TTreeGroup& group, std::string_view name, std::uint32_t flags) {
    auto* added = static_cast<TTreeGGroup*>(
        group.AddChild(std::make_unique<TTreeGGroup>(name, &region_, flags), true));
    // A new group starts open; closed unless asked.
    if ((flags & tree_flag::kOpen) == 0) {
      added->ClearFlags(tree_flag::kOpen);
    }
    return added;
  }

  // Declared first, so it is constructed before every other member and destroyed after all of
  // them.
  testing::MemorySettingsStore settings_;
  RegionModel region_{640, 480};
  testing::RecordingRegionView view_;
  // Declared last, so the tree is destroyed before the view and region that its nodes point at.
  std::unique_ptr<TTreeGGroup> root_;
};

TEST_F(EditingNodesTest, AnObjectOffersItsFrameOnlyWhenSelectedReachableAndFree) {
  TTreeGObject* a = Add(*root_, "A", {20, 20, 60, 40});
  std::int32_t code = -1;
  EXPECT_EQ(a->HitTest({30, 30}, code), a);
  EXPECT_EQ(code, hit_code::kObject);
  // (12, 12) lies 8 px above and left of the top-left corner (20, 20). It is outside the body and
  // only a handle could claim it.
  EXPECT_EQ(a->HitTest({12, 12}, code), nullptr) << "a handle of an unselected object";
  EXPECT_EQ(code, hit_code::kNothing);

  a->SetFlags(tree_flag::kSelected);
  EXPECT_EQ(a->HitTest({30, 30}, code), a);
  EXPECT_EQ(code, hit_code::kSelectedObject);
  EXPECT_EQ(a->HitTest({12, 12}, code), a);
  EXPECT_EQ(code, hit_code::kTopLeft);
  // (67, 22) is 7 px right of the right edge 60 and beside the top. That is the frame band, not a
  // handle.
  EXPECT_EQ(a->HitTest({67, 22}, code), a);
  EXPECT_EQ(code, hit_code::kFrame);

  // With kState2 set, the handles and the frame stop answering, but the body still does.
  a->SetState(tree_flag::kState2);
  EXPECT_EQ(a->HitTest({12, 12}, code), nullptr) << "anchored";
  EXPECT_EQ(a->HitTest({30, 30}, code), a) << "its body still answers";
  a->ClearState(tree_flag::kState2);

  root_->ClearFlags(tree_flag::kOpen);
  EXPECT_EQ(a->HitTest({12, 12}, code), nullptr) << "inside a closed group";
  root_->SetFlags(tree_flag::kOpen);

  a->ClearState(tree_flag::kState1);
  EXPECT_EQ(a->HitTest({30, 30}, code), nullptr) << "hidden";

  a->SetState(tree_flag::kState1);
  view_.zoom = 2;
  // At zoom 2 the right edge 60 becomes 120 view pixels. (127, 44) is again 7 px outside it, so
  // the frame band has the same width in view pixels at either zoom.
  EXPECT_EQ(a->HitTest({127, 44}, code), a) << "view pixels at 2:1";
  EXPECT_EQ(code, hit_code::kFrame);
}

TEST_F(EditingNodesTest, TheFrameIsDrawnOnceAndOnlyWhereItCanBeTakenHoldOf) {
  TTreeGObject* a = Add(*root_, "A", {20, 20, 60, 40});
  RecordingFramePainter painter(100, 100);
  // Snapshot of the canvas, used later to prove that hiding the frame restores every pixel.
  const std::vector<std::uint32_t> before = painter.pixels;
  a->ShowFrame(painter, Rect{0, 0, 100, 100});
  EXPECT_FALSE(a->FrameShown()) << "not selected";
  a->SetFlags(tree_flag::kSelected);
  a->ShowFrame(painter, Rect{0, 0, 100, 100});
  // A second show on a frame that is already shown must add no calls.
  a->ShowFrame(painter, Rect{0, 0, 100, 100});
  EXPECT_TRUE(a->FrameShown());
  EXPECT_EQ(painter.calls.front(), "line 20 19 36 19") << "the view's thin style";
  const std::size_t drawn = painter.calls.size();
  EXPECT_EQ(drawn, 16u) << "once";
  a->HideFrame(painter, Rect{0, 0, 100, 100});
  a->HideFrame(painter, Rect{0, 0, 100, 100});
  EXPECT_FALSE(a->FrameShown());
  // Hiding replays the same 16 calls once, and the repeated hide adds nothing. The replay undoes
  // the drawing, so the canvas matches the snapshot again.
  EXPECT_EQ(painter.calls.size(), 2 * drawn);
  EXPECT_EQ(painter.pixels, before);

  a->SetFlags(tree_flag::kFocus);
  a->ShowFrame(painter, Rect{0, 0, 100, 100});
  EXPECT_EQ(painter.calls.back().substr(0, 6), "invert");
  EXPECT_EQ(painter.patterns.size(), 8u) << "the focused frame is hatched";
  a->HideFrame(painter, Rect{0, 0, 100, 100});

  // With this style no calls are made, yet the shown state is still tracked.
  view_.frame_style = frame_style::kNone;
  a->ClearFlags(tree_flag::kFocus);
  painter.calls.clear();
  a->ShowFrame(painter, Rect{0, 0, 100, 100});
  EXPECT_TRUE(a->FrameShown()) << "style 0 draws nothing, but the frame counts as shown";
  EXPECT_TRUE(painter.calls.empty());
  a->HideFrame(painter, Rect{0, 0, 100, 100});

  // The group is shown but not opened, so B cannot be reached even though it is selected.
  TTreeGGroup* closed = AddGroup(*root_, "G", tree_flag::kState1);
  TTreeGObject* b = Add(*closed, "B", {0, 0, 10, 10});
  b->SetFlags(tree_flag::kSelected);
  view_.frame_style = frame_style::kThin;
  b->ShowFrame(painter, Rect{0, 0, 100, 100});
  EXPECT_FALSE(b->FrameShown()) << "its group is closed";
}

TEST_F(EditingNodesTest, ChangingAnObjectACloneSharesCopiesItFirst) {
  TTreeGObject* a = Add(*root_, "A", {10, 10, 20, 20});
  // The clone points at the same TGObject, which is why the reference count rises to 2.
  const std::unique_ptr<TTreeObject> snapshot = root_->Clone();
  const auto* copy = AsObjectNode(AsGraphicGroup(snapshot.get())->FirstChild());
  TGObject* shared = a->Object();
  ASSERT_EQ(copy->Object(), shared);
  EXPECT_EQ(shared->ReferenceCount(), 2);

  // Editing a shared object makes a private copy first, so the clone keeps the original rectangle.
  a->MoveTo(30, 40);
  EXPECT_NE(a->Object(), shared);
  EXPECT_EQ(a->Object()->ReferenceCount(), 1);
  EXPECT_EQ(shared->ReferenceCount(), 1) << "the clone's alone";
  EXPECT_EQ(copy->Object()->Rectangle(), (Rect{10, 10, 20, 20}));
  // The object is 10×10, so moving its corner to (30, 40) gives (30, 40, 40, 50).
  EXPECT_EQ(a->Object()->Rectangle(), (Rect{30, 40, 40, 50}));

  TGObject* own = a->Object();
  // SetSize sets width and height, not a corner: 30 + 50 = 80 and 40 + 60 = 100.
  a->SetSize(50, 60);
  EXPECT_EQ(a->Object(), own) << "no copy of an object held once";
  EXPECT_EQ(a->Object()->Rectangle(), (Rect{30, 40, 80, 100}));
}

TEST_F(EditingNodesTest, ALockedMoveOrSizeDoesNothing) {
  TTreeGObject* a = Add(*root_, "A", {10, 10, 20, 20});
  const std::unique_ptr<TTreeObject> snapshot = root_->Clone();
  TGObject* shared = a->Object();
  a->SetFlags(tree_flag::kSelected);
  a->ShowFrameNow();
  // The records are cleared after the frame is shown, so only the locked edits below could add
  // events.
  view_.ClearRecords();
  a->SetState(tree_flag::kState2);
  a->MoveTo(50, 50);
  a->MoveBy(5, 5);
  a->SetSize(40, 40);
  EXPECT_EQ(a->Object(), shared) << "not even copied";
  EXPECT_EQ(shared->ReferenceCount(), 2);
  EXPECT_EQ(a->Object()->Rectangle(), (Rect{10, 10, 20, 20}));
  EXPECT_TRUE(view_.events.empty()) << "the frame stays";
  EXPECT_TRUE(view_.invalidated.empty());
}

TEST_F(EditingNodesTest, AClosedGroupScalesItsMembersFromItsCorner) {
  TTreeGGroup* group = AddGroup(*root_, "G", tree_flag::kState1);
  Add(*group, "A", {100, 200, 200, 250});
  TTreeGObject* b = Add(*group, "B", {110, 210, 130, 220});
  // The members' union is (100, 200, 200, 250), which is 100×50. Resizing to 150×75 scales by 1.5
  // about (100, 200). For B, 110 becomes 100 + 10·1.5 = 115 and 220 becomes 200 + 20·1.5 = 230.
  group->SetSize(150, 75);
  EXPECT_EQ(group->GetBounds(), (Rect{100, 200, 250, 275}));
  EXPECT_EQ(b->Object()->Rectangle(), (Rect{115, 215, 145, 230}));

  group->SetSize(150, 75);
  EXPECT_EQ(b->Object()->Rectangle(), (Rect{115, 215, 145, 230})) << "its size already";
  group->SetFlags(tree_flag::kOpen);
  // An open group ignores SetSize, so its bounds keep the last closed-group result.
  group->SetSize(300, 150);
  EXPECT_EQ(group->GetBounds(), (Rect{100, 200, 250, 275})) << "open";
}

TEST_F(EditingNodesTest, AGroupOfEmptyGroupsIgnoresAResize) {
  TTreeGGroup* group = AddGroup(*root_, "G", tree_flag::kState1);
  AddGroup(*group, "E", tree_flag::kState1);
  // A group holding only an empty group has no bounds, so resizing has nothing to scale and hit
  // tests find nothing.
  EXPECT_EQ(group->GetBounds(), kNoBounds);
  group->SetSize(100, 100);
  EXPECT_EQ(group->GetBounds(), kNoBounds);
  std::int32_t code = -1;
  EXPECT_EQ(group->HitTest({-10, -10}, code), nullptr);
  EXPECT_EQ(code, hit_code::kNothing);
}

TEST_F(EditingNodesTest, HitPrecedenceInOpenAndClosedGroups) {
  // A and B overlap; B's left handle lies inside A.
  TTreeGObject* a = Add(*root_, "A", {0, 0, 40, 40});
  // (35, 10) lies inside both A and B. (25, 20) is 5 px left of B's left edge 30, which puts it in
  // A's body and in B's left handle at once.
  TTreeGObject* b = Add(*root_, "B", {30, 0, 70, 40});
  TTreeGGroup* group = AddGroup(*root_, "G", tree_flag::kState1);
  TTreeGObject* c = Add(*group, "C", {200, 200, 240, 240});
  Add(*group, "D", {260, 200, 300, 240});
  std::int32_t code = -1;

  EXPECT_EQ(root_->HitTest({35, 10}, code), a) << "the first member in child order";
  EXPECT_EQ(code, hit_code::kObject);
  a->SetFlags(tree_flag::kSelected);
  b->SetFlags(tree_flag::kSelected);
  EXPECT_EQ(root_->HitTest({35, 10}, code), a);
  EXPECT_EQ(code, hit_code::kSelectedObject);
  EXPECT_EQ(root_->HitTest({25, 20}, code), b) << "a handle wins over a body hit first";
  EXPECT_EQ(code, hit_code::kLeft);

  // (210, 210) falls in C, but the closed group answers for it with kGroup.
  EXPECT_EQ(root_->HitTest({210, 210}, code), group) << "a closed group answers for its members";
  EXPECT_EQ(code, hit_code::kGroup);
  c->SetFlags(tree_flag::kSelected);
  // (195, 195) is 5 px outside C's top-left corner and outside every member, so a closed group
  // ignores C's handle there.
  EXPECT_EQ(root_->HitTest({195, 195}, code), nullptr)
      << "a member's handle outside every member counts only in an open group";

  group->SetFlags(tree_flag::kSelected);
  // (250, 220) falls between C (right edge 240) and D (left edge 260) but inside the group's
  // bounds (200, 200, 300, 240).
  EXPECT_EQ(root_->HitTest({250, 220}, code), group) << "a selected group answers as a whole";
  EXPECT_EQ(code, hit_code::kSelectedGroup);
  // (302, 245) lies just past the group's bottom-right corner (300, 240).
  EXPECT_EQ(root_->HitTest({302, 245}, code), group);
  EXPECT_EQ(code, hit_code::kBottomRight);
  c->SetFlags(tree_flag::kState2);  // the bit alone: SetState would open the group
  EXPECT_EQ(root_->HitTest({302, 245}, code), nullptr) << "an anchored member locks the group";
  EXPECT_EQ(root_->HitTest({250, 220}, code), group);

  EXPECT_EQ(root_->HitTest({500, 500}, code), nullptr);
  EXPECT_EQ(code, hit_code::kNothing);
}

TEST_F(EditingNodesTest, AGroupFrameFollowsItsBoundsAndMoves) {
  TTreeGGroup* group = AddGroup(*root_, "G", tree_flag::kState1);
  Add(*group, "A", {20, 20, 40, 30});
  Add(*group, "B", {50, 30, 60, 40});
  group->SetFlags(tree_flag::kSelected);
  RecordingFramePainter painter(100, 100);
  group->ShowFrame(painter, Rect{0, 0, 100, 100});
  EXPECT_TRUE(group->FrameShown());
  // The first frame call is the same as for a single object at (20, 20), because the group's frame
  // follows the members' union (20, 20, 60, 40).
  EXPECT_EQ(painter.calls.front(), "line 20 19 36 19") << "around the bounds 20, 20, 60, 40";
  group->HideFrame(painter, Rect{0, 0, 100, 100});
  EXPECT_FALSE(group->FrameShown());

  group->MoveBy(5, 5);
  EXPECT_EQ(group->GetBounds(), (Rect{25, 25, 65, 45}));
  // The visible bounds come from the members' object bounds, which can differ from their plain
  // rectangles.
  EXPECT_EQ(group->GetVisibleBounds(),
            Union(AsObjectNode(group->FirstChild())->Object()->GetBounds(),
                  AsObjectNode(group->FirstChild()->Next())->Object()->GetBounds()));
  // G is the root's only node with bounds, so the two must agree.
  EXPECT_EQ(root_->GetVisibleBounds(), group->GetVisibleBounds());
}

}  // namespace
}  // namespace captrix
