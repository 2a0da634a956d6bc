#pragma once

#include "effect_ui/colour_dialog/new_colour_dialog.h"
#include "effect_ui/colour_dialog/show_colour_dialog.h"
#include "shell/tool_windows/remembering_tool_module.h"
#include "shell/tool_windows/tool_window_modules.h"

namespace captrix {

// The colour window as the tool-window registry reaches it: the menu's
// show and hide, the start-up restore and the modal colour choices of the
// region and the collection. User-interface thread only.
class ColourToolModule final
    : public ToolDialogModuleOf<TNewColorDialog, &OpenColorDialog, &ForgetColorDialog>,
      public ModalColorChooser {
 public:
  ColourToolModule();
  void Show(int show_flags, ToolWindowShow from) override;
  std::optional<std::uint32_t> RunModalColorDialog(QWidget* parent, std::uint32_t colour) override;
};

// Registers the colour window with the tool-window registry and as the
// transparency grid's colour dialog for its lifetime; the program's
// assembly holds one.
class ColourEditors {
 public:
  ColourEditors();
  ~ColourEditors();
  ColourEditors(const ColourEditors&) = delete;
  ColourEditors& operator=(const ColourEditors&) = delete;

 private:
  ColourToolModule module_;
};

}  // namespace captrix
