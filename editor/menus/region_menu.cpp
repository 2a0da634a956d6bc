/*
 * Builds the region window's context menu as a static list of items, created once and shared by
 * reference. Two titled submenus come first (the creation tools, and the object commands with
 * nested Order and Group submenus). The zoom, background, size, repaint and clipboard commands
 * follow, with empty entries between the groups.
 */
#include "editor/menus/region_menu.h"

#include "resources/command_ids.h"

namespace captrix {

// A function-local static is initialised on the first call, and every call returns the same
// vector. An entry with id 0, a title and children makes a submenu.
const std::vector<CommandMenuItem>& RegionWindowMenuItems() {
  namespace id = cmd;
  // The commands show the catalogue's texts (ContextMenuText); only the
  // submenus' titles stand here.
  static const std::vector<CommandMenuItem> items = {
      {0,
       "New Object...",
       {{id::kNewTextBox},
        {id::kNewRectangle},
        {id::kNewRoundedRectangle},
        {id::kNewOval},
        {id::kNewHorizontalLine},
        {id::kNewVerticalLine},
        {},
        {id::kImportVectors}}},
      {0,
       "Objects",
       {{id::kDeleteObjects},
        {id::kCutObjects},
        {id::kCopyObjects},
        {id::kPasteObjects},
        {id::kDuplicateObject},
        {},
        {id::kSelectAllObjects},
        {id::kSelectNoObjects},
        {},
        {id::kSizeObjects},
        {id::kAlignObjects},
        {0,
         "Order",
         {{id::kMoveToTop},
          {id::kMoveToBottom},
          {id::kMoveUp},
          {id::kMoveDown},
          {},
          {id::kMoveToTopInGroup},
          {id::kMoveToBottomInGroup},
          {id::kMoveUpInGroup},
          {id::kMoveDownInGroup}}},
        {0, "Group", {{id::kGroup}, {id::kUngroup}, {}, {id::kCloseGroup}, {id::kExpandGroup}}}}},
      {id::kActualSize},
      {id::kZoomIn},
      {id::kZoomOut},
      {id::kFitWindowToRegion},
      {},
      {id::kRegionBackgroundImage},
      {id::kBackgroundColor},
      {id::kRegionSize},
      {id::kRepaint},
      {},
      {id::kToClipboard},
  };
  return items;
}

}  // namespace captrix
