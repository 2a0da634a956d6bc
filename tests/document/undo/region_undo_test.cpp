/*
 * Tests the region undo store. Saving puts a snapshot into slot 1 that copies the node tree while
 * sharing its graphic objects, and records the focus position, the region state and the modified
 * flag; restoring puts these back into the tree manager and region. The fixture builds root, a, G
 * and b over two counted objects and gives the manager this store.
 */
#include "document/undo/region_undo.h"

#include <gtest/gtest.h>

#include <memory>

#include "document/tree/graphic_group.h"
#include "document/tree/graphic_object_node.h"
#include "document/tree/tree_manager.h"
#include "document/undo/undo_action_text.h"
#include "tests/document/tree/tree_text.h"
#include "tests/support/recording_ui_hooks.h"

namespace captrix {
namespace {

using testing::TreeText;

class RegionTreeManager final : public TTreeManager {
 public:
  using TTreeManager::TTreeManager;
  // These tests open no window.
  WindowHandle GetWindow() override { return nullptr; }
};

// A region of two shapes and a group of one, with its undo store.
class RegionUndoTest : public ::testing::Test {
 protected:
  // BuildTree reads first_, second_ and region_, which are declared before manager_ and so are
  // already built when it runs.
  RegionUndoTest() : manager_(nullptr, BuildTree()), undo_(&region_, &manager_) {
    manager_.SetUndoStore(&undo_);
    region_.SetBackgroundColor(0x112233);
    region_.SetBackgroundImage("back.tga", 0x22000000);
    region_.SetBackgroundImageSize(320, 200);
  }

  std::unique_ptr<TTreeGroup> BuildTree() {
    auto root = std::make_unique<TTreeGGroup>("root", &region_, tree_flag::kState1);
    root->AddChild(std::make_unique<TTreeGObject>("a", first_, &region_, tree_flag::kState1), true);
    auto group = std::make_unique<TTreeGGroup>("G", &region_, tree_flag::kState1);
    group->AddChild(std::make_unique<TTreeGObject>("b", second_, &region_, tree_flag::kState1),
                    true);
    root->AddChild(std::move(group), true);
    return root;
  }

  // Searches the manager's live tree, so after a restore it finds the restored nodes.
  TTreeObject* N(std::string_view name) const { return TreeText::Find(manager_.Root(), name); }
  const TRegionUndoScript& Script(int slot) const {
    return static_cast<const TRegionUndoScript&>(*undo_.Slot(slot));
  }

  // Each object starts with one reference held here; each tree node that points at it adds one.
  GObjectRef first_ = TGObject::Create(object_type::kRectangle, 0, 0, 10, 10);
  GObjectRef second_ = TGObject::Create(object_type::kOval, 5, 5, 20, 20);
  RegionModel region_{720, 576};
  RegionTreeManager manager_;
  TRegionUndo undo_;
};

TEST_F(RegionUndoTest, ASnapshotCopiesTheNodesAndSharesTheObjects) {
  manager_.SetFocus(N("b"), true, false);
  region_.SetModified(true);
  undo_.Save(undo_kind::kMoveObjects, true);

  const TRegionUndoScript& script = Script(1);
  EXPECT_EQ(script.Kind(), undo_kind::kMoveObjects);
  EXPECT_TRUE(script.Modified());
  EXPECT_EQ(script.FocusIndex(), 3);  // root, a, G, b
  EXPECT_EQ(script.State(), region_.State());
  ASSERT_NE(script.Tree(), nullptr);
  EXPECT_NE(script.Tree(), manager_.Root());
  EXPECT_EQ(TreeText::Describe(*script.Tree()), "a G(b)");
  // Find takes a non-const node, hence the cast.
  const auto* copied = AsObjectNode(TreeText::Find(const_cast<TTreeGroup*>(script.Tree()), "b"));
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->Object(), second_.get());
  // As with Clone, the copied node drops the focus.
  EXPECT_FALSE(copied->HasFlags(tree_flag::kFocus));
  EXPECT_EQ(second_->ReferenceCount(), 3);  // ours, the live node's, the copy's

  // Clearing releases the copy, so only the fixture's reference and the live node's remain.
  undo_.Clear();
  EXPECT_EQ(second_->ReferenceCount(), 2);
}

TEST_F(RegionUndoTest, RestoringGivesBackTheTreeFocusAndRegion) {
  manager_.SetFocus(N("b"), true, false);
  undo_.Save(undo_kind::kChangeRegionSize, true);

  // Change everything the snapshot holds.
  const std::unique_ptr<TTreeObject> removed = manager_.RemoveNode(N("G"));
  region_.SetSize(100, 50);
  region_.SetBackgroundColor(0);
  region_.SetModified(true);

  // Restoring returns true when it changed something.
  EXPECT_TRUE(RestoreRegionScript(Script(1), manager_, region_));
  EXPECT_EQ(TreeText::Describe(*manager_.Root()), "a G(b)");
  // The focus comes back by its position in tree order, index 3.
  EXPECT_EQ(manager_.Focus(), N("b"));
  EXPECT_EQ(region_.Width(), 720);
  EXPECT_EQ(region_.State().background_color, 0x112233u);
  // The snapshot was taken while the region was unmodified, so restoring clears the flag.
  EXPECT_FALSE(region_.IsModified());
  EXPECT_EQ(AsObjectNode(N("b"))->Object(), second_.get());
  // The kept copy stays in its slot for another undo.
  EXPECT_NE(Script(1).Tree(), manager_.Root());
  EXPECT_FALSE(RestoreRegionScript(Script(1), manager_, region_)) << "nothing changed";
}

TEST_F(RegionUndoTest, WithoutATreeOrARegion) {
  // With no root, the snapshot has no tree and a focus index of -1, and restoring leaves the root
  // empty.
  manager_.SetRoot(nullptr);
  undo_.Save(undo_kind::kChangeRegionSize, true);
  EXPECT_EQ(Script(1).Tree(), nullptr);
  EXPECT_EQ(Script(1).FocusIndex(), -1);
  RestoreRegionScript(Script(1), manager_, region_);
  EXPECT_EQ(manager_.Root(), nullptr);

  // The recorder catches the message box that Save shows when there is no region.
  testing::RecordingUiHooks ui;
  TRegionUndo without_region(nullptr, &manager_);
  without_region.Save(undo_kind::kChangeRegionSize, true);
  // Without a region, Save stores nothing in either slot.
  EXPECT_EQ(without_region.Slot(0), nullptr);
  EXPECT_EQ(without_region.Slot(1), nullptr);
  ASSERT_EQ(ui.message_boxes.size(), 1u);
  EXPECT_EQ(ui.message_boxes[0].caption, "Save region for Undo");
}

}  // namespace
}  // namespace captrix
