#pragma once

#include <vector>

#include "editor/objtree/tree_box.h"
#include "shell/commands/command_menu.h"

namespace captrix {

class TStatusList;
class TTreeObjectManager;
class TTreeRegionWindow;

// The right-button menu of an open group in the Objects tree: the object
// menu's commands but the effect list, and the "New" submenu of a group
// and an object. The help lists its commands.
std::vector<CommandMenuItem> OpenGroupMenuItems();

// The tree box of a region's object tree: context menus by node kind, the
// region's object commands on the selection, and the status list beside
// it kept repainted. Every command goes to the region's object manager;
// before one acts, the region's window is brought to the front.
// User-interface thread only.
class TObjectBox final : public TTreeBox {
 public:
  TObjectBox(QWidget* parent, int id, TTreeManager* manager);

  void SetStatusList(TStatusList* list) { status_list_ = list; }
  TStatusList* StatusList() const { return status_list_; }

  // The object manager shown, or null.
  TTreeObjectManager* Objects() const;
  // The object menu, the open and the closed group's, or the drag menu
  // over a drop target; null without a node.
  std::unique_ptr<QMenu> GetPopupMenu(TTreeObject* node) override;

 protected:
  void RefreshRows() override;
  void RefreshStateRow(TTreeObject& node) override;
  void BeforePress() override { BringRegionToTop(); }
  // A move that takes nodes out of their group asks first.
  void Drop(TTreeObject* target, bool copy) override;

 private:
  void InstallObjectCommands();
  TTreeRegionWindow* RegionWindow() const;
  void BringRegionToTop() const;

  TStatusList* status_list_ = nullptr;  // a sibling; not owned
};

}  // namespace captrix
