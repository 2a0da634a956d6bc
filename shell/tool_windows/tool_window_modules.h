#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>

namespace captrix {

class TToolDialog;
class TTreeManager;

// What the registry needs of the module that owns a single-instance tool
// window: its current window and a way to forget it once the registry has
// closed it. The modules (colour and effect editors, region editor)
// implement these and register at start-up. User-interface thread only.
class ToolWindowModule {
 public:
  virtual ~ToolWindowModule() = default;
  // The current window, null when there is none.
  virtual QWidget* Window() const = 0;
  // Forgets the current window.
  virtual void ResetWindow() = 0;
};

// A module whose window is a tool dialog, whose flags say whether it is
// open or minimised.
class ToolDialogModule : public ToolWindowModule {
 public:
  virtual TToolDialog* Dialog() const = 0;
};

// The colour tool window. Show: shows or creates the dialog, adds `client`
// when it is given and alive; `flags` bit 0 set shows it normally and
// activates it, clear shows it minimised; `colour` is taken as the module's
// rules say; `recreate` closes an open instance and makes a fresh one
// without showing it.
class ColorToolModule : public ToolDialogModule {
 public:
  virtual void ShowColorDialog(QWidget* client, int flags, std::uint32_t colour, int resource_id,
                               std::uint32_t dialog_flags, bool recreate) = 0;
  // Runs the modal colour dialog on `colour`: the colour chosen, or none
  // for Cancel.
  virtual std::optional<std::uint32_t> RunModalColorDialog(QWidget* parent,
                                                           std::uint32_t colour) = 0;
};

// The five lighting parameters, in the order of the lighting records.
using LightParameters = std::array<std::int32_t, 5>;

// The lighting tool window; each parameter is held to its range by the
// dialog. Without parameters the window shows the lights it holds.
class SunToolModule : public ToolDialogModule {
 public:
  virtual void ShowSunDialog(QWidget* client, int flags,
                             const std::optional<LightParameters>& light) = 0;
};

// A tool window shown without parameters, which keeps or takes its
// remembered ones: the 4-point gradient, the linear gradient and the
// texture.
class RememberingToolModule : public ToolDialogModule {
 public:
  virtual void ShowWithRememberedParameters(QWidget* client, int flags) = 0;
};

// The objects tree window of the region editor.
class TreeWindowModule : public ToolWindowModule {
 public:
  // Shows or creates the window bound to `manager` (null: empty); does
  // nothing while the program was started hidden or minimised.
  void ShowTreeWindow(TTreeManager* manager);

 protected:
  virtual void CreateOrShow(TTreeManager* manager) = 0;
};

// Whether the main window was started hidden or minimised (a batch run, or
// a stored show state).
bool ProgramStartedHiddenOrMinimized();

// Registration of the modules; null takes one away. The caller keeps each
// module alive while it is registered.
void RegisterColorTool(ColorToolModule* module);
void RegisterSunTool(SunToolModule* module);
void RegisterTreeWindow(TreeWindowModule* module);
void RegisterFlatGradientTool(RememberingToolModule* module);
void RegisterLinearGradientTool(RememberingToolModule* module);
void RegisterTextureTool(RememberingToolModule* module);

}  // namespace captrix
