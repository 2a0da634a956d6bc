/*
 * Checks the tree nodes that wrap graphic objects: group nodes, object nodes and text-box nodes.
 * Default-built nodes report their kind, class ancestry and empty defaults. Clones share the
 * wrapped object through its reference count and keep the region pointer. MarkObjectsForSaving and
 * SetRegionWindow walk the whole subtree, nested groups included. A second set of tests covers
 * group bounds as the union of their members, the size rules for open or anchored groups, how
 * effect lists and fonts spread to members, and a node taking its own copy when it changes a
 * shared object.
 */
#include <gtest/gtest.h>

#include <memory>

#include "document/region/region_model.h"
#include "document/text/page_object.h"
#include "document/tree/graphic_group.h"
#include "document/tree/graphic_object_node.h"
#include "engine/effects/effect_list.h"
#include "tests/support/fixed_advance_font.h"

namespace captrix {
namespace {

// Each call makes a new 10 x 10 rectangle object at the origin, so every test starts from a
// reference held only by the caller.
GObjectRef Rectangle() {
  return TGObject::Create(object_type::kRectangle, 0, 0, 10, 10);
}

TEST(GraphicNodesTest, KindsAndClasses) {
  const TTreeGGroup group;
  const TTreeGObject object;
  const TTreePageObject text;
  EXPECT_EQ(group.Kind(), tree_kind::kGraphicGroup);
  EXPECT_EQ(object.Kind(), tree_kind::kGraphicObject);
  EXPECT_EQ(text.Kind(), tree_kind::kTextBox);
  // A default group carries kState1 and kOpen together; the other nodes' flags are not checked
  // here.
  EXPECT_EQ(group.Flags(), tree_flag::kState1 | tree_flag::kOpen);
  EXPECT_TRUE(group.IsA(classes::TTreeGroup));
  // The text node counts both as an object node and as a tree item, while a plain object node
  // fails the page-object check.
  EXPECT_TRUE(text.IsA(classes::TTreeGObject));
  EXPECT_TRUE(text.IsA(classes::TLTreeItem));
  EXPECT_FALSE(object.IsA(classes::TTreePageObject));
  EXPECT_EQ(object.Object(), nullptr);
  EXPECT_EQ(group.Window(), nullptr);
  EXPECT_FALSE(group.BoundsValid());
  EXPECT_FALSE(text.CaretShown());
  EXPECT_FALSE(text.HighlightShown());
}

TEST(GraphicNodesTest, ClonesShareTheObjectAndTheRegion) {
  RegionModel region(640, 480);
  GObjectRef shape = Rectangle();
  {
    TTreeGGroup group("G", &region, tree_flag::kState1);
    group.AddChild(std::make_unique<TTreeGObject>("r", shape, &region, tree_flag::kState1), true);
    group.AddChild(std::make_unique<TTreePageObject>("t", shape, &region, tree_flag::kState1),
                   true);
    // Three references: the local `shape` plus one for each of the two nodes, since each node
    // holds the object rather than a copy of it.
    EXPECT_EQ(shape->ReferenceCount(), 3);

    // Cloning the group clones both children, adding one reference each: 3 + 2 = 5.
    const std::unique_ptr<TTreeObject> copy = group.Clone();
    EXPECT_EQ(shape->ReferenceCount(), 5) << "copies share, never copy, the object";
    ASSERT_TRUE(copy->IsA(classes::TTreeGGroup));
    EXPECT_EQ(static_cast<const TTreeGGroup&>(*copy).Window(), &region);
    // The ASSERT below stops the test if the copy's first child is not an object node, before it
    // is dereferenced.
    const auto* first = AsObjectNode(AsGroup(copy.get())->FirstChild());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Object(), shape.get());
    EXPECT_EQ(first->Window(), &region);
    EXPECT_FALSE(first->IsA(classes::TTreePageObject));
    // Child order survives the clone: the plain object node first, the text node after it.
    EXPECT_TRUE(first->Next()->IsA(classes::TTreePageObject));
  }
  // Leaving the scope destroys the group, its copy and all four child nodes, leaving only the
  // local reference.
  EXPECT_EQ(shape->ReferenceCount(), 1) << "destroyed nodes let their object go";
}

TEST(GraphicNodesTest, MarksTheObjectsOfItsTreeForSaving) {
  GObjectRef inside = Rectangle();
  GObjectRef nested = Rectangle();
  GObjectRef outside = Rectangle();
  TTreeGGroup root;
  root.AddChild(std::make_unique<TTreeGObject>("a", inside, nullptr, 0), true);
  root.AddChild(std::make_unique<TTreeGObject>(), true);  // a node without object
  auto group = std::make_unique<TTreeGGroup>("G", nullptr, 0);
  group->AddChild(std::make_unique<TTreePageObject>("b", nested, nullptr, 0), true);
  root.AddChild(std::move(group), true);
  // Marking walks into the nested group and passes over the node without an object; `outside` is
  // in no node, so its index stays 0.
  root.MarkObjectsForSaving();
  EXPECT_EQ(inside->SavedIndex(), 1);
  EXPECT_EQ(nested->SavedIndex(), 1);
  EXPECT_EQ(outside->SavedIndex(), 0);
  // Clears the saved indexes that the marking set, so later tests start from 0.
  ResetGObjectIndexes();
}

TEST(GraphicNodesTest, SetRegionWindowReachesEveryGroupAndObjectNode) {
  RegionModel region(100, 100);
  TTreeGGroup root;
  auto* group = static_cast<TTreeGGroup*>(
      root.AddChild(std::make_unique<TTreeGGroup>("G", nullptr, 0), true));
  auto* text = static_cast<TTreeGObject*>(
      group->AddChild(std::make_unique<TTreePageObject>("t", Rectangle(), nullptr, 0), true));
  // One call on the root reaches the group below it and the text node two levels down.
  root.SetRegionWindow(&region);
  EXPECT_EQ(root.Window(), &region);
  EXPECT_EQ(group->Window(), &region);
  EXPECT_EQ(text->Window(), &region);
}

}  // namespace
}  // namespace captrix

namespace captrix {
namespace {

// Passes the Rect's left, top, right and bottom straight to the rectangle object, and wraps it in
// a node with kState1 and no region.
std::unique_ptr<TTreeGObject> Shape(std::string_view name, const Rect& rect) {
  return std::make_unique<TTreeGObject>(
      name, TGObject::Create(object_type::kRectangle, rect.left, rect.top, rect.right, rect.bottom),
      nullptr, tree_flag::kState1);
}

TEST(GraphicGroupTest, BoundsUniteTheMembersAndEmptyGroupsAddNothing) {
  TTreeGGroup group("G", nullptr, 0);
  // kNoBounds stands for a group with nothing to measure; nested empty groups add nothing to it
  // either.
  EXPECT_EQ(group.GetBounds(), kNoBounds);
  auto* inner = static_cast<TTreeGGroup*>(
      group.AddChild(std::make_unique<TTreeGGroup>("E", nullptr, 0), true));
  inner->AddChild(std::make_unique<TTreeGGroup>("F", nullptr, 0), true);
  EXPECT_EQ(group.GetBounds(), kNoBounds) << "only empty groups below";

  auto* shape = static_cast<TTreeGObject*>(group.AddChild(Shape("a", {10, 20, 30, 40}), true));
  inner->AddChild(Shape("b", {-5, 25, 0, 60}), true);
  // The union of {10,20,30,40} and {-5,25,0,60}: left -5, top 20, right 30, bottom 60, with the
  // second shape counted through the inner group.
  EXPECT_EQ(group.GetBounds(), (Rect{-5, 20, 30, 60}));
  shape->MoveBy(100, 0);
  // Moving right by 100 takes the first shape's right edge from 30 to 130; the group must measure
  // again rather than answer the old union.
  EXPECT_EQ(group.GetBounds(), (Rect{-5, 20, 130, 60})) << "a move resets the cached bounds";
}

TEST(GraphicGroupTest, AnOpenOrAnchoredGroupKeepsItsSize) {
  TTreeGGroup group("G", nullptr, 0);
  group.AddChild(Shape("a", {0, 0, 100, 50}), true);
  // An open group ignores SetSize, and so does a group with kState2 set, further down.
  group.SetSize(200, 100);
  EXPECT_EQ(group.GetBounds(), (Rect{0, 0, 100, 50})) << "open";
  group.SetOpen(false);
  group.SetState(tree_flag::kState2);
  group.SetSize(200, 100);
  EXPECT_EQ(group.GetBounds(), (Rect{0, 0, 100, 50})) << "anchored";
  group.ClearState(tree_flag::kState2);
  // Once neither is set, the size is applied from the group's left and top; a height of 2 is
  // raised to 4.
  group.SetSize(200, 2);
  EXPECT_EQ(group.GetBounds(), (Rect{0, 0, 200, 4})) << "at least 4 high";
}

TEST(GraphicGroupTest, FontsReachOnlyTextBoxesAndListsEveryUnlockedObject) {
  testing::FixedAdvanceFonts fonts;
  const LOGFONTA request = testing::FixedAdvanceFonts::Request();
  // The default font settings are global; they are saved here and restored at the end so that
  // other tests keep theirs.
  const DefaultTextFont saved = DefaultTextFontSettings();
  DefaultTextFontSettings().font = request;
  TTreeGGroup group("G", nullptr, 0);
  auto* shape = static_cast<TTreeGObject*>(group.AddChild(Shape("a", {0, 0, 10, 10}), true));
  auto* locked = static_cast<TTreeGObject*>(group.AddChild(Shape("l", {0, 0, 10, 10}), true));
  // kState4 locks the node, and the effect list handed down next must leave its list as it was.
  locked->SetState(tree_flag::kState4);
  auto* text = static_cast<TTreePageObject*>(group.AddChild(
      std::make_unique<TTreePageObject>("t", TGObject::Create(object_type::kTextBox, 0, 0, 50, 50),
                                        nullptr, tree_flag::kState1),
      true));
  const EffectListRef list = MakeRef<TLNEffectList>();
  const TLNEffectList* kept = locked->Object()->GetEffectList();
  // The group hands the list to its members: the unlocked shape takes it and the locked one keeps
  // `kept`.
  group.SetEffectList(list.get());
  EXPECT_EQ(shape->Object()->GetEffectList(), list.get());
  EXPECT_EQ(locked->Object()->GetEffectList(), kept);

  LOGFONTA other = request;
  other.lfHeight = -20;
  const FontRef font = TLFont::Acquire(other, 0, 100, 100);
  // The change reaches the text box, whose current font becomes the acquired font of height -20.
  group.ChangeFont(FontChange::Whole(*font));
  EXPECT_EQ(text->Box()->CurrentFont(), font.get());
  DefaultTextFontSettings() = saved;
}

TEST(GraphicNodesTest, ChangingASharedObjectLeavesTheCopyAlone) {
  TTreeGObject node("a", TGObject::Create(object_type::kRectangle, 0, 0, 10, 10), nullptr,
                    tree_flag::kState1);
  const std::unique_ptr<TTreeObject> copy = node.Clone();
  const TGObject* shared = node.Object();
  // The node and its clone share one object, so moving it gives the node its own copy first and
  // the clone keeps 0,0,10,10.
  node.MoveTo(50, 60);
  EXPECT_NE(node.Object(), shared);
  EXPECT_EQ(node.Object()->Rectangle(), (Rect{50, 60, 60, 70}));
  EXPECT_EQ(AsObjectNode(copy.get())->Object()->Rectangle(), (Rect{0, 0, 10, 10}));
  // After the move the node already owns its object, so the resize changes it in place: 50,60 plus
  // 30 each way gives 80,90.
  node.SetSize(30, 30);
  EXPECT_EQ(node.Object()->Rectangle(), (Rect{50, 60, 80, 90})) << "its own now: no new copy";
}

}  // namespace
}  // namespace captrix
