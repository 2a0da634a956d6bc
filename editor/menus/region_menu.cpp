#include "editor/menus/region_menu.h"

#include "resources/command_ids.h"

namespace captrix {

const std::vector<CommandMenuItem>& RegionWindowMenuItems() {
  namespace id = cmd;
  static const std::vector<CommandMenuItem> items = {
      {0,
       "New Object...",
       {{id::kNewTextBox, "&Text box", {}},
        {id::kNewRectangle, "&Rectangle", {}},
        {id::kNewRoundedRectangle, "R&ounded rectangle", {}},
        {id::kNewOval, "&Oval", {}},
        {id::kNewHorizontalLine, "&Horizontal line", {}},
        {id::kNewVerticalLine, "&Vertical line", {}},
        {},
        {id::kImportVectors, "&Import vectors...", {}}}},
      {0,
       "Objects",
       {{id::kDeleteObjects, "&Delete", {}},
        {id::kCutObjects, "Cu&t", {}},
        {id::kCopyObjects, "&Copy", {}},
        {id::kPasteObjects, "&Paste", {}},
        {id::kDuplicateObject, "Dup&licate", {}},
        {},
        {id::kSelectAllObjects, "Select &All", {}},
        {id::kSelectNoObjects, "Select &None", {}},
        {},
        {id::kSizeObjects, "Si&ze...", {}},
        {id::kAlignObjects, "&Align...", {}},
        {0,
         "Order",
         {{id::kMoveToTop, "&Top", {}},
          {id::kMoveToBottom, "&Bottom", {}},
          {id::kMoveUp, "&Up", {}},
          {id::kMoveDown, "&Down", {}},
          {},
          {id::kMoveToTopInGroup, "T&op in group", {}},
          {id::kMoveToBottomInGroup, "Botto&m in group", {}},
          {id::kMoveUpInGroup, "Up in g&roup", {}},
          {id::kMoveDownInGroup, "Do&wn in group", {}}}},
        {0,
         "Group",
         {{id::kGroup, "&Group", {}},
          {id::kUngroup, "&Ungroup", {}},
          {},
          {id::kCloseGroup, "&Close group", {}},
          {id::kExpandGroup, "E&xpand group", {}}}}}},
      {id::kActualSize, "&Actual size", {}},
      {id::kZoomIn, "Zoom &in", {}},
      {id::kZoomOut, "Zoom &out", {}},
      {id::kFitWindowToRegion, "&Fit window to region", {}},
      {},
      {id::kRegionBackgroundImage, "Background &Image...", {}},
      {id::kBackgroundColor, "&Background Color...", {}},
      {id::kRegionSize, "&Region size...", {}},
      {id::kRepaint, "&Repaint", {}},
      {},
      {id::kToClipboard, "to &Clipboard", {}},
  };
  return items;
}

}  // namespace captrix
