/*
 * Builds the gadget lists of the two toolbars as button and separator descriptions in building
 * order. Main tools depends on the video board's state; Objects is fixed.
 */
#include "shell/toolbars/toolbar_gadgets.h"

#include <initializer_list>

#include "resources/command_ids.h"

namespace captrix {
namespace {

TGadgetDescr Button(int command, ButtonType type = ButtonType::kCommand, bool enabled = false,
                    bool down = false) {
  // The glyph id is the command id, and a new gadget never shares a glyph.
  return TGadgetDescr{GadgetKind::kButton, command, command, type, enabled, down, false};
}

TGadgetDescr Separator() {
  return TGadgetDescr{GadgetKind::kSeparator};
}

void AddButtons(std::vector<TGadgetDescr>& gadgets, std::initializer_list<int> commands) {
  for (const int command : commands) {
    gadgets.push_back(Button(command));
  }
}

}  // namespace

std::vector<TGadgetDescr> MainToolsGadgets(const BoardButtons& board) {
  std::vector<TGadgetDescr> gadgets;
  AddButtons(gadgets, {cmd::kNewRegion, cmd::kOpenRegion, cmd::kOpenRegionAsCopy, cmd::kSaveRegion,
                       cmd::kSaveRegionAs});
  gadgets.push_back(Separator());
  AddButtons(gadgets, {cmd::kExportGraphicFile});
  gadgets.push_back(Separator());
  AddButtons(gadgets, {cmd::kNewCollection, cmd::kOpenCollection, cmd::kSaveCollection,
                       cmd::kSaveCollectionAs});
  gadgets.push_back(Separator());
  AddButtons(gadgets,
             {cmd::kDeleteObjects, cmd::kCutObjects, cmd::kCopyObjects, cmd::kPasteObjects});
  gadgets.push_back(Separator());
  AddButtons(gadgets, {cmd::kUndo, cmd::kRedo});
  gadgets.push_back(Separator());
  // The board buttons and their trailing separator appear only with an open device; roll and crawl
  // also need the device to allow them, so with no open device there is no board group at all.
  if (board.device_open) {
    AddButtons(gadgets, {cmd::kBoardClear, cmd::kBoardPreview});
    if (board.roll_crawl_allowed) {
      AddButtons(gadgets, {cmd::kBoardCrawl, cmd::kBoardRoll});
    }
    gadgets.push_back(Separator());
  }
  // Edit and zoom form an exclusive pair; edit starts enabled and down as the initial mode.
  gadgets.push_back(Button(cmd::kEditMode, ButtonType::kExclusive, true, true));
  gadgets.push_back(Button(cmd::kZoomMode, ButtonType::kExclusive));
  return gadgets;
}

std::vector<TGadgetDescr> ObjectsGadgets() {
  std::vector<TGadgetDescr> gadgets;
  AddButtons(gadgets,
             {cmd::kAlignLeft, cmd::kAlignHorizontalCentres, cmd::kCentreHorizontallyInWindow,
              cmd::kSpaceHorizontalEdges, cmd::kAlignRight, cmd::kAlignTop, cmd::kAlignVerticalCentres,
              cmd::kCentreVerticallyInWindow, cmd::kSpaceVerticalEdges, cmd::kAlignBottom});
  gadgets.push_back(Separator());
  AddButtons(gadgets, {cmd::kMoveToTop, cmd::kMoveToBottom, cmd::kGroup, cmd::kUngroup});
  gadgets.push_back(Separator());
  // The objects tree button has the same command as the tree window's Windows menu item and stays
  // down until pressed again.
  gadgets.push_back(Button(cmd::kObjectsTree, ButtonType::kNonExclusive));
  return gadgets;
}

}  // namespace captrix
