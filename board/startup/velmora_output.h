#pragma once

#include <memory>

#include "shell/board_link/board_output.h"

namespace captrix {

// The video board output of the program: while it lives, the board
// interface and playback libraries are loaded (or their stubs bound) and
// the YUV file exports are installed; at its end the current device's
// settings are written back and the libraries unloaded. What the
// application's start_board hook returns. User-interface thread only.
std::unique_ptr<BoardOutput> StartBoardOutput();

}  // namespace captrix
