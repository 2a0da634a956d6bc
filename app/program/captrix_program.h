#pragma once

#include "board/sharing/dbus_velmora_messagers.h"
#include "editor/dialogs/install/editor_dialogs.h"
#include "editor/frame/region_document_kind.h"
#include "editor/objtree/tree_window.h"
#include "effect_ui/colour_dialog/colour_tool_module.h"
#include "effect_ui/effect_dialogs/effect_dialog_factory.h"
#include "effect_ui/effect_list/effect_list_editors.h"
#include "effect_ui/gradient_tools/gradient_editors.h"
#include "effect_ui/lighting/sun_tool_module.h"
#include "effect_ui/texture/texture_tool_module.h"
#include "shell/application/shell_services.h"
#include "shell/collection/collection_frame.h"
#include "shell/help/qt_help_service.h"

namespace captrix {

// The whole program as a person starts it, assembled in one place: the
// region windows, the styles collections, the start dialog, the dialogs
// of the region's commands, the effects' and effect lists' dialogs, every
// tool window, the help window and the board output. `main()` and the
// tests that drive the real main window build the application from it,
// replacing only the system's hooks (message boxes, file dialogs) with
// their fakes. User-interface thread only.
//
// `main()` makes it before the Qt application exists and destroys it after
// the application is gone, so no member may make or keep a widget (or
// anything else that needs the application) from its constructor to its
// destructor: members install, register and hand out factories, and the
// windows are made when the application asks. A test builds and destroys
// it with no application, as `main()` does
// (tests/app/program_assembly_test.cpp); the tests that make the
// application first would not notice.
class CaptrixProgram {
 public:
  // Installs the dialogs and registers the tool windows for the object's
  // lifetime; needs no Qt application.
  CaptrixProgram() = default;
  CaptrixProgram(const CaptrixProgram&) = delete;
  CaptrixProgram& operator=(const CaptrixProgram&) = delete;

  // The services the application is built with; they point into this
  // object, which must outlive the application.
  ShellServices Services();

 private:
  RegionWindowKind regions_;
  CollectionDocumentKind collections_;
  // Every command's dialog is the real one.
  EditorDialogs dialogs_;
  // The tool windows, registered with the tool-window registry; the
  // lighting, texture and gradient windows also as the effect dialogs'
  // links. Their rows say their menu items and the order they reopen in.
  ColourEditors colour_editors_;
  LightingEditors lighting_editors_;
  TreeWindowInstaller tree_window_;
  GradientEditors gradient_editors_;
  TextureEditors texture_editors_;
  // The effect list dialogs of the regions and the styles collections.
  EffectListEditors effect_list_editors_;
  // The effects' edit dialogs.
  EffectDialogs effect_dialogs_;
  // Help on the help collection beside the program.
  QtHelpService help_;
  // The board's requests to the other programs that share it, over the
  // session bus.
  DBusVelmoraMessagers board_messagers_;
};

}  // namespace captrix
