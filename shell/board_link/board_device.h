#pragma once

#include <vector>

namespace captrix {

class TEPropertySheet;

// What the shell needs of the current video board device: whether it is
// open, whether it may roll and crawl, and its own option pages. The video
// board output implements it and makes its device current; without a
// board there is none. User-interface thread only.
class BoardDevice {
 public:
  virtual ~BoardDevice() = default;

  // Whether the device was opened (its board resources are ready).
  virtual bool IsOpen() const = 0;
  // Whether rolls and crawls are allowed (the device's restriction value
  // is 0).
  virtual bool AllowsRollAndCrawl() const = 0;
  // Adds the device's option pages to `sheet`, numbered on from
  // `*index_cell` as the sheet's own pages are.
  virtual void AddSettingsPage(TEPropertySheet& sheet, int* index_cell) = 0;
};

// The board commands a device offers (on the main toolbar and in a region
// frame's system menu): none without a device or with one that is not
// open; clear and preview (1174, 1175) with an open one; also crawl and
// roll (1176, 1177) when it allows them.
std::vector<int> OfferedBoardCommands(const BoardDevice* device);

// Whether `device` offers board command `command` (see above).
bool OffersBoardCommand(const BoardDevice* device, int command);

// The current board device, null when none exists.
BoardDevice* CurrentBoardDevice();
// Makes `device` current (null: none); the caller keeps it alive while it
// is.
void SetCurrentBoardDevice(BoardDevice* device);

}  // namespace captrix
