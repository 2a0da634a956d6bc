/*
 * Builds the context menus of tree nodes from fixed item lists. EditingItems supplies the editing
 * commands that every list uses: the object list adds the effects list item and an empty item in
 * front of them, the group list is the editing items alone, and the text list nests them as an
 * "Object" submenu. Each list is built on its first call, kept in a function-local static and
 * returned by reference. The Build functions pick a list from the node's class, or from the text
 * box's answer for a click point, and pass it with the router to BuildCommandMenu.
 */
#include "editor/menus/node_menus.h"

#include "document/tree/graphic_group.h"
#include "document/tree/graphic_object_node.h"
#include "resources/command_ids.h"

namespace captrix {
namespace {

// What both menus hold after the object's effect list.
std::vector<CommandMenuItem> EditingItems() {
  namespace id = cmd;
  // Returns a fresh vector on each call, so a caller may move its items out or nest the whole list
  // as a submenu.
  return {
      {id::kDeleteObjects, "Delete", {}},
      {id::kCutObjects, "Cut", {}},
      {id::kCopyObjects, "Copy", {}},
      {id::kPasteObjects, "Paste", {}},
      {id::kDuplicateObject, "Duplicate", {}},
      {},
      {id::kSelectAllObjects, "Select all", {}},
      {id::kSelectNoObjects},
      {},
      {id::kSizeObjects, "Size...", {}},
      {id::kAlignObjects, "Align...", {}},
      {0,
       "Order",
       {{id::kMoveToTop, "Top", {}},
        {id::kMoveToBottom, "Bottom", {}},
        {id::kMoveUp, "Up", {}},
        {id::kMoveDown, "Down", {}},
        {},
        {id::kMoveToTopInGroup, "Top in group", {}},
        {id::kMoveToBottomInGroup, "Bottom in group", {}},
        {id::kMoveUpInGroup, "Up in group", {}},
        {id::kMoveDownInGroup, "Down in group", {}}}},
      {0,
       "Group",
       {{id::kGroup, "Group", {}},
        {id::kUngroup, "Ungroup", {}},
        {},
        {id::kCloseGroup, "Close group", {}},
        {id::kExpandGroup, "Expand group", {}}}},
      {},
      {id::kProperties, "Properties...", {}},
  };
}

}  // namespace

const std::vector<CommandMenuItem>& ObjectNodeMenuItems() {
  static const std::vector<CommandMenuItem> items = [] {
    std::vector<CommandMenuItem> all{{cmd::kEffectsList, "Effects List...", {}}, {}};
    // The temporary vector lives until the loop ends, so its items are moved into the new list
    // rather than copied.
    for (CommandMenuItem& item : EditingItems()) {
      all.push_back(std::move(item));
    }
    return all;
  }();
  return items;
}

const std::vector<CommandMenuItem>& GroupNodeMenuItems() {
  // Each call returns this same vector, holding the same items as EditingItems.
  static const std::vector<CommandMenuItem> items = EditingItems();
  return items;
}

const std::vector<CommandMenuItem>& TextEditingMenuItems() {
  // The object's editing commands appear as the children of the "Object" item, which has command
  // id 0.
  static const std::vector<CommandMenuItem> items = {
      {cmd::kFont, "Font...", {}},
      {cmd::kParagraph, "Paragraph...", {}},
      {cmd::kEffectsList, "Effects List...", {}},
      {},
      {0, "Object", EditingItems()},
      {},
      {cmd::kDeleteText, "Delete Text", {}},
      {cmd::kCutText, "Cut Text", {}},
      {cmd::kCopyText, "Copy Text", {}},
      {cmd::kPasteText, "Paste Text", {}},
      {},
      {cmd::kSelectAll, "Select all", {}},
      {cmd::kSelectParagraph, "Select paragraph", {}},
      {},
      {cmd::kImport, "Import...", {}},
      {cmd::kExportText, "Export...", {}},
      {},
      {cmd::kExportRollImage, "Export as r&oll image...", {}},
      {cmd::kExportCrawlImage, "Export as cra&wl image...", {}},
  };
  return items;
}

std::unique_ptr<QMenu> BuildTextBoxPopupMenu(const TTreePageObject& node, Point point,
                                             CommandRouter& router) {
  // The text box node decides from the click point: kTextEditingMenu gets the text list, and any
  // other answer gets the group list, which has no effects list item.
  return BuildCommandMenu(node.PopupMenu(point) == TTreePageObject::kTextEditingMenu
                              ? TextEditingMenuItems()
                              : GroupNodeMenuItems(),
                          router);
}

std::unique_ptr<QMenu> BuildNodePopupMenu(const TTreeObject& node, CommandRouter& router) {
  // Groups and text boxes are tested before the general object class, so neither one can end up
  // with the object menu.
  if (node.IsA(classes::TTreeGGroup)) {
    return BuildCommandMenu(GroupNodeMenuItems(), router);
  }
  if (node.IsA(classes::TTreePageObject)) {
    // A text box gets no menu here, because its menu needs the click point (see
    // BuildTextBoxPopupMenu).
    return nullptr;
  }
  if (node.IsA(classes::TTreeGObject)) {
    return BuildCommandMenu(ObjectNodeMenuItems(), router);
  }
  // Any node of another class gets no menu.
  return nullptr;
}

}  // namespace captrix
