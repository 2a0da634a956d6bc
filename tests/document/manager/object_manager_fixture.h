#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/commands/change_tree_ask.h"
#include "document/commands/object_clipboard.h"
#include "document/manager/object_manager.h"
#include "document/region/region_model.h"
#include "document/tree/graphic_group.h"
#include "document/tree/graphic_object_node.h"
#include "document/undo/undo_store.h"
#include "tests/document/text/text_box_test_support.h"
#include "tests/document/tree/tree_text.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/recording_region_view.h"
#include "tests/support/recording_tree_box.h"
#include "tests/support/table_command_dialogs.h"

namespace captrix::testing {

// The state bits as the region editor shows them.
inline constexpr std::uint32_t kVisible = tree_flag::kState1;
inline constexpr std::uint32_t kAnchored = tree_flag::kState2;
inline constexpr std::uint32_t kLocked = tree_flag::kState4;

// A region of 640 x 480 and its object manager (made afresh by Build, with a
// fresh undo store), shown in a recording
// view and tree box, with dialogs answered from tables, settings in memory
// and text boxes in the fixed-advance font.
class ObjectManagerTest : public TextBoxTest {
 protected:
  ObjectManagerTest() : view_(region_) {}
  ~ObjectManagerTest() override {
    // The region outlives the view and tree box its manager is bound to.
    region_.ReplaceObjects(std::make_unique<TTreeObjectManager>(
        region_, nullptr, nullptr,
        std::make_unique<TTreeGGroup>("", &region_, tree_flag::kState1)));
    manager_ = nullptr;
    ClearObjectClipboard();
    SetChangeTreeAsk(true);
  }

  // The manager of a tree written as TreeText reads it. Each leaf is a
  // rectangle at rects_[name] (10 x 10 at the origin when not given), or a
  // text box holding texts_[name] when one is given.
  void Build(std::string_view text) {
    auto root = TreeText::Build(text, [this](std::string_view name) {
      const std::string key(name);
      const auto at = rects_.find(key);
      const Rect rect = at != rects_.end() ? at->second : Rect{0, 0, 10, 10};
      const auto content = texts_.find(key);
      if (content != texts_.end()) {
        return std::unique_ptr<TTreeObject>(std::make_unique<TTreePageObject>(
            name, Box(content->second, rect.left, rect.top, rect.Width(), rect.Height()), nullptr,
            tree_flag::kState1));
      }
      return std::unique_ptr<TTreeObject>(std::make_unique<TTreeGObject>(
          name,
          TGObject::Create(object_type::kRectangle, rect.left, rect.top, rect.right, rect.bottom),
          nullptr, tree_flag::kState1));
    });
    view_.frames.clear();
    view_.caret = nullptr;
    // The region's own manager, as its nodes find it.
    region_.ReplaceObjects(
        std::make_unique<TTreeObjectManager>(region_, &view_, &box_, std::move(root)));
    manager_ = &region_.Objects();
    view_.ClearRecords();
  }

  TTreeObject* N(std::string_view name) const { return TreeText::Find(manager_->Root(), name); }
  TTreeGObject* Object(std::string_view name) const { return AsObjectNode(N(name)); }
  TTreeGroup* G(std::string_view name) const { return AsGroup(N(name)); }
  Rect RectOf(std::string_view name) const { return manager_->GetItemRect(N(name)); }
  std::string Tree() const { return TreeText::Describe(*manager_->Root()); }

  // Selects the named items alone, the first one focused.
  void SelectOnly(std::initializer_list<std::string_view> names) {
    bool first = true;
    for (const std::string_view name : names) {
      manager_->Select(N(name), first ? select_mode::kOnly : select_mode::kAdd);
      first = false;
    }
  }

  // The action codes of the snapshots taken, newest first.
  std::vector<std::int32_t> UndoKinds() const {
    std::vector<std::int32_t> kinds;
    const TUndo* undo = manager_->UndoStore();
    for (int slot = undo->Index() + 1; undo->Slot(slot) != nullptr; ++slot) {
      kinds.push_back(undo->Slot(slot)->Kind());
    }
    return kinds;
  }

  // The items whose frames are on show, by name, in tree order.
  std::string Frames() const {
    std::string names;
    for (const TTreeObject* node = manager_->Root(); node != nullptr;
         node = manager_->NextInTree(node)) {
      if (view_.frames.contains(node)) {
        names += names.empty() ? "" : " ";
        names += node->Name();
      }
    }
    return names;
  }

  MemorySettingsStore settings_;
  TableCommandDialogs dialogs_;
  RegionModel region_{640, 480};
  RecordingRegionView view_;
  RecordingTreeBox box_;
  std::map<std::string, Rect, std::less<>> rects_;
  std::map<std::string, std::string, std::less<>> texts_;
  TTreeObjectManager* manager_ = nullptr;  // the region's
};

}  // namespace captrix::testing
