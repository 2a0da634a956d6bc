#include <gtest/gtest.h>

#include <memory>

#include "document/region/region_model.h"
#include "document/tree/graphic_group.h"
#include "document/tree/graphic_object_node.h"

namespace captrix {
namespace {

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
  EXPECT_EQ(group.Flags(), tree_flag::kState1 | tree_flag::kOpen);
  EXPECT_TRUE(group.IsA(classes::TTreeGroup));
  EXPECT_TRUE(text.IsA(classes::TTreeGObject));
  EXPECT_TRUE(text.IsA(classes::TLTreeItem));
  EXPECT_FALSE(object.IsA(classes::TTreePageObject));
  EXPECT_EQ(object.Object(), nullptr);
  EXPECT_EQ(group.Window(), nullptr);
  EXPECT_FALSE(group.BoundsValid());
  EXPECT_FALSE(text.CaretShown());
  EXPECT_FALSE(text.SelectionShown());
}

TEST(GraphicNodesTest, ClonesShareTheObjectAndTheRegion) {
  RegionModel region(640, 480);
  GObjectRef shape = Rectangle();
  {
    TTreeGGroup group("G", &region, tree_flag::kState1);
    group.AddChild(std::make_unique<TTreeGObject>("r", shape, &region, tree_flag::kState1), true);
    group.AddChild(std::make_unique<TTreePageObject>("t", shape, &region, tree_flag::kState1),
                   true);
    EXPECT_EQ(shape->ReferenceCount(), 3);

    const std::unique_ptr<TTreeObject> copy = group.Clone();
    EXPECT_EQ(shape->ReferenceCount(), 5) << "copies share, never copy, the object";
    ASSERT_TRUE(copy->IsA(classes::TTreeGGroup));
    EXPECT_EQ(static_cast<const TTreeGGroup&>(*copy).Window(), &region);
    const auto* first = AsObjectNode(AsGroup(copy.get())->FirstChild());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Object(), shape.get());
    EXPECT_EQ(first->Window(), &region);
    EXPECT_FALSE(first->IsA(classes::TTreePageObject));
    EXPECT_TRUE(first->Next()->IsA(classes::TTreePageObject));
  }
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
  root.MarkObjectsForSaving();
  EXPECT_EQ(inside->SavedIndex(), 1);
  EXPECT_EQ(nested->SavedIndex(), 1);
  EXPECT_EQ(outside->SavedIndex(), 0);
  ResetGObjectIndexes();
}

TEST(GraphicNodesTest, SetRegionWindowReachesEveryGroupAndObjectNode) {
  RegionModel region(100, 100);
  TTreeGGroup root;
  auto* group = static_cast<TTreeGGroup*>(
      root.AddChild(std::make_unique<TTreeGGroup>("G", nullptr, 0), true));
  auto* text = static_cast<TTreeGObject*>(
      group->AddChild(std::make_unique<TTreePageObject>("t", Rectangle(), nullptr, 0), true));
  root.SetRegionWindow(&region);
  EXPECT_EQ(root.Window(), &region);
  EXPECT_EQ(group->Window(), &region);
  EXPECT_EQ(text->Window(), &region);
}

}  // namespace
}  // namespace captrix
