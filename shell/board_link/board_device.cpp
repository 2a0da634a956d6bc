#include "shell/board_link/board_device.h"

namespace captrix {
namespace {

BoardDevice* g_current_board_device = nullptr;

}  // namespace

BoardDevice* CurrentBoardDevice() {
  return g_current_board_device;
}

void SetCurrentBoardDevice(BoardDevice* device) {
  g_current_board_device = device;
}

}  // namespace captrix
