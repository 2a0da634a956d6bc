#include <utility>

#include "board/sharing/dbus_velmora_messagers.h"
#include "board/startup/velmora_output.h"
#include "editor/program/program_parts.h"
#include "effect_ui/colour_dialog/colour_tool_module.h"
#include "effect_ui/effect_dialogs/effect_dialog_factory.h"
#include "effect_ui/effect_list/effect_list_editors.h"
#include "effect_ui/gradient_tools/gradient_editors.h"
#include "effect_ui/lighting/sun_tool_module.h"
#include "effect_ui/texture/texture_tool_module.h"
#include "shell/startup/owl_main.h"

int main(int argc, char** argv) {
  captrix::ProgramParts parts;
  // The colour window, registered as the colour tool window for the run.
  const captrix::ColourEditors colour_editors;
  // ---- lighting and texture tool windows
  // Registered as tool windows and as the effect dialogs' links for the run.
  const captrix::LightingEditors lighting_editors;
  const captrix::TextureEditors texture_editors;
  // ---- end of lighting and texture tool windows
  // The effect list dialogs of the regions and the styles collections.
  const captrix::EffectListEditors effect_list_editors;
  // The effects' edit dialogs.
  const captrix::EffectDialogs effect_dialogs;
  // --- gradient tool windows: the 4-point and the linear gradient windows.
  const captrix::GradientEditors gradient_editors;
  // --- end of gradient tool windows
  // The board's requests to the other programs that share it, over the
  // session bus.
  captrix::DBusVelmoraMessagers board_messagers;
  captrix::ShellServices services = parts.Services();
  services.start_board = [&board_messagers] {
    captrix::BoardDeviceServices board;
    board.messagers = &board_messagers;
    return captrix::StartBoardOutput(board);
  };
  return captrix::OwlMain(argc, argv, std::move(services));
}
