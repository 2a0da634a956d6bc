/*
 * Gives the Objects tree box its node-kind context menus and its object commands. GetPopupMenu
 * picks one of three menus: the base drag menu for a highlighted node, a group menu derived from
 * the object menu, or the object menu itself. Each is built against Router(), so its entries reach
 * the handlers that InstallObjectCommands adds to the box's command table. Every handler finds the
 * object manager by casting the box's manager, raises the region window's frame, then acts on the
 * selection or focus. Drop adds a confirmation before a move that takes the selection out of its
 * group.
 */
#include "editor/objtree/object_box.h"

#include <QApplication>

#include "document/manager/object_manager.h"
#include "editor/canvas/region_frame_link.h"
#include "editor/canvas/region_window.h"
#include "editor/canvas/region_window_commands.h"
#include "editor/objtree/status_list.h"
#include "platform/services/ui_hooks.h"
#include "resources/command_ids.h"
#include "shell/commands/command_menu.h"

namespace captrix {
namespace {

// GroupMenu skips the first two entries here (the effects list and the empty entry after it), so
// that order must be kept. Properties must stay last, because the "New" submenu is inserted before
// it.
const std::vector<CommandMenuItem>& ObjectMenu() {
  static const std::vector<CommandMenuItem> items = {
      {cmd::kEffectsList, "Effects List...", {}},
      {},
      {cmd::kDeleteObjects, "Delete", {}},
      {cmd::kCutObjects, "Cut", {}},
      {cmd::kCopyObjects, "Copy", {}},
      {cmd::kPasteObjects, "Paste", {}},
      {cmd::kDuplicateObject, "Duplicate", {}},
      {},
      {cmd::kSelectAllObjects, "Select all", {}},
      {cmd::kSelectNoObjects},
      {},
      {cmd::kSizeObjects, "Size...", {}},
      {cmd::kAlignObjects, "Align...", {}},
      {},
      {cmd::kProperties, "Properties...", {}},
  };
  return items;
}

// The group menus: the object menu without the effect list, the open
// group's with the "New" submenu before its properties.
std::vector<CommandMenuItem> GroupMenu(bool open) {
  // The object menu's 15 entries become 13.
  std::vector<CommandMenuItem> items(ObjectMenu().begin() + 2, ObjectMenu().end());
  if (open) {
    // end() - 1 is Properties, so the submenu and an empty entry go just before it; the open
    // group's menu then has 15 entries.
    const auto properties = items.end() - 1;
    items.insert(
        properties,
        {{0, "New", {{cmd::kNewGroup, "Group...", {}}, {cmd::kNewObject, "Object...", {}}}}, {}});
  }
  return items;
}

}  // namespace

// Returns a new copy on each call, since GroupMenu builds a fresh vector.
std::vector<CommandMenuItem> OpenGroupMenuItems() {
  return GroupMenu(true);
}

TObjectBox::TObjectBox(QWidget* parent, int id, TTreeManager* manager)
    : TTreeBox(parent, id, manager) {
  // Runs after the base constructor has installed the undo, select and drag commands in the same
  // table.
  InstallObjectCommands();
}

TTreeObjectManager* TObjectBox::Objects() const {
  // dynamic_cast gives null when the manager is not an object manager; every caller here checks
  // for that.
  return dynamic_cast<TTreeObjectManager*>(Manager());
}

TTreeRegionWindow* TObjectBox::RegionWindow() const {
  const TTreeObjectManager* objects = Objects();
  // Null without an object manager, or when its view is not a tree region window.
  return objects != nullptr ? dynamic_cast<TTreeRegionWindow*>(objects->View()) : nullptr;
}

// Does nothing without a window or a frame.
void TObjectBox::BringRegionToTop() const {
  if (const TTreeRegionWindow* window = RegionWindow();
      window != nullptr && window->Frame() != nullptr) {
    window->Frame()->BringToTop();
  }
}

// A no-op until SetStatusList links a list.
void TObjectBox::RefreshRows() {
  if (status_list_ != nullptr) {
    status_list_->update();
  }
}

void TObjectBox::RefreshStateRow(TTreeObject& node) {
  if (status_list_ != nullptr && Manager() != nullptr) {
    // VisibleIndexOf counts all visible rows, and subtracting FirstRow gives the list's row. For
    // example, index 12 with the view scrolled to row 10 repaints list row 2.
    status_list_->InvalidateRow(Manager()->VisibleIndexOf(&node) - FirstRow());
  }
}

std::unique_ptr<QMenu> TObjectBox::GetPopupMenu(TTreeObject* node) {
  if (Manager() == nullptr || Manager()->Root() == nullptr || node == nullptr) {
    return nullptr;
  }
  // A highlighted node is the drop target, so the base drag menu wins over the node-kind menus.
  if (node->HasFlags(tree_flag::kHighlight)) {
    return TTreeBox::GetPopupMenu(node);
  }
  if (AsGroup(node) != nullptr) {
    return BuildCommandMenu(GroupMenu(node->IsOpenGroup()), Router());
  }
  return BuildCommandMenu(ObjectMenu(), Router());
}

void TObjectBox::Drop(TTreeObject* target, bool copy) {
  TTreeObjectManager* objects = Objects();
  if (objects == nullptr) {
    TTreeBox::Drop(target, copy);
    return;
  }
  // Only a move onto a target is checked. The destination is the target itself when it is an open
  // group, otherwise the target's parent. If the user declines the change, nothing is dropped.
  if (!copy && target != nullptr) {
    TTreeGroup* destination = target->IsOpenGroup() ? AsGroup(target) : target->Parent();
    if (objects->SelectionLeavesGroup(destination) && !objects->ConfirmTreeChange()) {
      return;
    }
  }
  // The region comes forward before the manager changes the tree.
  BringRegionToTop();
  objects->DropSelection(target, copy);
}

void TObjectBox::InstallObjectCommands() {
  CommandTable& table = Commands();
  // Runs `run` on the object manager after bringing its region forward.
  const auto act = [this](auto run) {
    return [this, run] {
      if (TTreeObjectManager* objects = Objects()) {
        BringRegionToTop();
        run(*objects);
      }
    };
  };
  const auto selection = [this](CommandState& state) {
    state.enabled = Objects() != nullptr && Objects()->HasSelection();
  };
  const auto with_manager = [this](CommandState& state) { state.enabled = Objects() != nullptr; };

  table.On(cmd::kDeleteObjects, act([](TTreeObjectManager& o) { o.DeleteSelection(); }), selection);
  table.On(cmd::kCopyObjects, act([](TTreeObjectManager& o) { o.CopySelection(); }), selection);
  table.On(cmd::kCutObjects, act([](TTreeObjectManager& o) { o.CutSelection(); }), selection);
  table.On(cmd::kPasteObjects, act([](TTreeObjectManager& o) { o.PasteAtFocus(); }),
           [this](CommandState& state) {
             // Paste's enable depends on the focused node, not on the selection.
             state.enabled = Objects() != nullptr && Objects()->CanPaste(Objects()->Focus());
           });
  // Nothing to duplicate without a focus.
  table.On(cmd::kDuplicateObject, act([](TTreeObjectManager& o) {
             if (o.Focus() != nullptr) {
               o.DuplicateFocused();
             }
           }),
           with_manager);
  // Needs a focus; the new object is made at the focus with kNewObjectRect.
  table.On(cmd::kNewObject, act([](TTreeObjectManager& o) {
             if (o.Focus() != nullptr) {
               o.NewObject(o.Focus(), kNewObjectRect);
             }
           }),
           with_manager);
  table.On(cmd::kNewGroup, act([](TTreeObjectManager& o) { o.NewGroup(); }), with_manager);
  table.On(cmd::kProperties, act([](TTreeObjectManager& o) {
             // Needs a view, whose Handle is passed to the properties editor.
             if (o.View() != nullptr) {
               o.EditProperties(o.View()->Handle());
             }
           }),
           with_manager);
  table.On(
      cmd::kAlignObjects,
      [this] {
        // Without a region window the command beeps instead of opening the align dialog.
        if (TTreeRegionWindow* window = RegionWindow()) {
          AlignSelectedWithDialog(*window);
        } else {
          Ui().Beep(kBeepExclamation);
        }
      },
      selection);
  table.On(
      cmd::kSizeObjects,
      [this] {
        TTreeRegionWindow* window = RegionWindow();
        // The selection is checked again when the command runs, so a stale enable beeps. A
        // non-null window implies Objects() is non-null, because RegionWindow derives from it.
        if (window == nullptr || !Objects()->HasSelection()) {
          Ui().Beep(kBeepExclamation);
          return;
        }
        SizeSelectedWithDialog(*window);
      },
      selection);
  table.On(
      cmd::kEffectsList,
      [this] {
        TTreeObjectManager* objects = Objects();
        if (objects == nullptr || objects->Focus() == nullptr) {
          Ui().Beep(kBeepExclamation);
          return;
        }
        objects->EditEffectList(objects->Focus());
      },
      [this](CommandState& state) {
        TTreeObjectManager* objects = Objects();
        // Enabling asks for an object node as the focus, while the handler itself only requires
        // some focus.
        state.enabled = objects != nullptr && objects->HasSelection() &&
                        AsObjectNode(objects->Focus()) != nullptr;
      });
}

}  // namespace captrix
