/*
 * Fills the shell's services with pointers into this object's members and with callables bound to
 * it, so every service stays valid only while the CaptrixProgram lives.
 */
#include "app/program/captrix_program.h"

#include <functional>

#include "board/startup/velmora_output.h"
#include "shell/about/start_dialog.h"

namespace captrix {

ShellServices CaptrixProgram::Services() {
  ShellServices services;
  services.documents.regions = &regions_;
  services.documents.collections = &collections_;
  services.help = &help_;
  services.screen.run_start_dialog = RunAppStartDialog;
  services.screen.run_screen_size_dialog =
      std::bind_front(&EditorDialogs::RunScreenSizeDialog, &dialogs_);
  // The board output starts only when the shell calls this, using the messagers this object owns.
  services.start_board = [this] {
    BoardDeviceServices board;
    board.messagers = &board_messagers_;
    return StartBoardOutput(board);
  };
  return services;
}

}  // namespace captrix
