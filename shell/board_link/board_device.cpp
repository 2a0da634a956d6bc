/*
 * Keeps the one current board device in a file-level pointer and works out the offered board
 * commands from that device's state. OffersBoardCommand rebuilds the list on each call, so both
 * functions always agree.
 */
#include "shell/board_link/board_device.h"

#include <algorithm>

#include "resources/command_ids.h"

namespace captrix {
namespace {

// Not owned: SetCurrentBoardDevice only stores the pointer.
BoardDevice* g_current_board_device = nullptr;

}  // namespace

std::vector<int> OfferedBoardCommands(const BoardDevice* device) {
  if (device == nullptr || !device->IsOpen()) {
    return {};
  }
  std::vector<int> commands = {cmd::kBoardClear, cmd::kBoardPreview};
  if (device->AllowsRollAndCrawl()) {
    // Crawl and roll follow clear and preview, in that order.
    commands.insert(commands.end(), {cmd::kBoardCrawl, cmd::kBoardRoll});
  }
  return commands;
}

bool OffersBoardCommand(const BoardDevice* device, int command) {
  const std::vector<int> offered = OfferedBoardCommands(device);
  return std::find(offered.begin(), offered.end(), command) != offered.end();
}

BoardDevice* CurrentBoardDevice() {
  return g_current_board_device;
}

void SetCurrentBoardDevice(BoardDevice* device) {
  g_current_board_device = device;
}

}  // namespace captrix
