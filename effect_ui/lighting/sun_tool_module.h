#pragma once

#include "effect_ui/effect_addons/tool_links.h"
#include "effect_ui/lighting/sun_dialog.h"
#include "shell/tool_windows/remembering_tool_module.h"
#include "shell/tool_windows/tool_window_modules.h"

namespace captrix {

// The lighting window as the tool-window registry reaches it: the menu's
// show and hide, the start-up restore and the closing at the end.
// User-interface thread only, as below.
class SunWindowModule final
    : public ToolDialogModuleOf<TSunDialog, &OpenSunDialog, &ForgetSunDialog> {
 public:
  SunWindowModule();
  // The restore shows the window's start values; the menu keeps the
  // lights the designer left in it.
  void Show(int show_flags, ToolWindowShow from) override;
};

// The lighting window as the lighting add-on of the effect dialogs links
// to it.
class SunWindowLink final : public SunToolLink {
 public:
  void Show(QWidget* client, int flags, const ShownLights& lights) override;
  void RemoveClient(QWidget* client) override;
  ShownLights Current() const override;
};

// Registers the lighting window with the tool-window registry and as the
// effect dialogs' lighting link for its lifetime; the program's assembly
// holds one.
class LightingEditors {
 public:
  LightingEditors();
  ~LightingEditors();
  LightingEditors(const LightingEditors&) = delete;
  LightingEditors& operator=(const LightingEditors&) = delete;

 private:
  SunWindowModule module_;
  SunWindowLink link_;
};

}  // namespace captrix
