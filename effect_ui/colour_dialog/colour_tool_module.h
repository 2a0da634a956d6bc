#pragma once

#include "shell/tool_windows/tool_window_modules.h"

namespace captrix {

// The colour window as the tool-window registry reaches it: the menu's
// show and hide, the start-up restore and the modal colour choices of the
// region and the collection. User-interface thread only.
class ColourToolModule final : public ToolWindowModule, public ModalColorChooser {
 public:
  ColourToolModule();
  QWidget* Window() const override;
  TToolDialog* Dialog() const override;
  void ResetWindow() override;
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
