#pragma once

#include <memory>

#include "board/factory/board_device_factory.h"
#include "shell/board_link/board_output.h"

namespace captrix {

// The video board output of the program: while it lives, the board
// interface and playback libraries are loaded (or their stubs bound), the
// current board device made by the device factory exists and the YUV file
// exports are installed; at its end the device's settings are written back,
// the device destroyed and the libraries unloaded. What the application's
// start_board hook returns. User-interface thread only.
std::unique_ptr<BoardOutput> StartBoardOutput(const BoardDeviceServices& services = {});

}  // namespace captrix
