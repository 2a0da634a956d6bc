#pragma once

#include <QWidget>

#include "effect_ui/effect_addons/tool_links.h"
#include "effect_ui/linear_gradient_window/linear_gradient_dialog.h"
#include "engine/color/gradient_images.h"
#include "resources/command_ids.h"
#include "shell/tool_windows/remembering_tool_module.h"

namespace captrix {

// The one linear gradient window of the program, or null.
TLinearGradientDialog* OpenLinearGradientDialog();
// Forgets `dialog` when it is the open one; the remembered list goes with
// it.
void ForgetLinearGradientDialog(const TLinearGradientDialog* dialog);

// Shows the linear gradient window for `client` (may be null). `list` is
// taken when bit 1 of `flags` is set, or when the option
// "ChangeToolStateByDblClk" is off and the window is missing or hidden;
// a window made without a list shows the remembered one (three fixed
// points 0xFF, 0xFFFF, 0xFF at 0, 0.5 and 1 at first). The client joins
// its list; bit 0 shows it normally and activated, else minimised.
// User-interface thread only, as below.
TLinearGradientDialog* ShowLinearGradientDialog(QWidget* client, int flags,
                                                const TLinearGradientColorList* list);
// The window's control and the remembered list take a copy of `list`,
// every point deselected; a list the control refuses shows "Invalid color
// list" and changes nothing.
void SetLinearGradientColors(TLinearGradientDialog* dialog, const TLinearGradientColorList* list);
// The list the window shows, else the remembered one; null without either.
const TLinearGradientColorList* GetCurrentLinearGradientColors();
// Takes `client` off the window's list (it hides when none is left) and
// deselects every point.
void RemoveLinearGradientClient(QWidget* client);

// The window as the tool-window registry reaches it, and its row there.
inline constexpr ToolWindowRow kLinearGradientWindowRow = ToolDialogRow(
    {.command = cmd::kLinearGradientWindow,
     .menu = {"Linear &Gradient", ToolWindowMenuSection::kEffectTools, 40},
     .hint = "Show/hide linear gradient tool",
     .help = {"Linear gradient window",
              "Shows or hides the Linear Gradient tool window, which edits the colour points of "
              "the radial, horizontal and vertical gradient effects linked to it. Windows menu."},
     .restore_order = 50},
    kLinearGradientDialogSettings);
using LinearGradientToolModule =
    RememberingToolModuleOf<TLinearGradientDialog, TLinearGradientColorList,
                            &OpenLinearGradientDialog, &ForgetLinearGradientDialog,
                            &ShowLinearGradientDialog>;

// The window as the gradient effects' dialogs link to it.
class LinearGradientWindowLink final : public LinearGradientToolLink {
 public:
  void Show(QWidget* client, int flags, const TLinearGradientColorList& list) override;
  void RemoveClient(QWidget* client) override;
  TLinearGradientColorList Current() const override;
};

}  // namespace captrix
