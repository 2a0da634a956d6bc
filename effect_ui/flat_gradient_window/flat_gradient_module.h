#pragma once

#include <QWidget>

#include "effect_ui/effect_addons/tool_links.h"
#include "effect_ui/flat_gradient_window/flat_gradient_dialog.h"
#include "engine/color/gradient_images.h"
#include "resources/command_ids.h"
#include "shell/tool_windows/remembering_tool_module.h"

namespace captrix {

// The remembered corner colours (left upper, right upper, left lower,
// right lower): what the 4-point gradient window shows and edits and what
// its clients read. They outlive the window; while the application runs
// they are the ones its settings read at start and write at exit
// ("FLAT_GRADIENT"). User-interface thread only, as below.
TLFlatGradientImage::Corners& RememberedFlatGradientColors();
TLFlatGradientImage::Corners GetFlatGradientColors();
// Nothing is redrawn.
void SetFlatGradientColors(const TLFlatGradientImage::Corners& colours);

// The one 4-point gradient window of the program, or null.
TFlatGradientDialog* OpenFlatGradientDialog();
// Forgets `dialog` when it is the open one.
void ForgetFlatGradientDialog(const TFlatGradientDialog* dialog);

// Shows the 4-point gradient window for `client` (may be null). `colours`
// are taken when bit 1 of `flags` is set, or when the option
// "ChangeToolStateByDblClk" is off and the window is missing or hidden;
// otherwise (or without colours) it shows the remembered ones. The client
// joins its list; bit 0 shows it normally and activated, else minimised.
TFlatGradientDialog* ShowFlatGradientDialog(QWidget* client, int flags,
                                            const TLFlatGradientImage::Corners* colours);
// Takes `client` off the window's list (it hides when none is left); the
// window lets the colour window go, its corner boxes stay as they are.
void RemoveFlatGradientClient(QWidget* client);

// The window as the tool-window registry reaches it, and its row there.
inline constexpr ToolWindowRow kFlatGradientWindowRow = ToolDialogRow(
    {.command = cmd::kFlatGradientWindow,
     .menu = {"4-&Point gradient", ToolWindowMenuSection::kEffectTools, 30},
     .hint = "Show/hide flat gradient tool",
     .help = {"4-Point gradient window",
              "Shows or hides the 4-Point Gradient tool window, which edits the four corner "
              "colours of the 4-point gradient effects linked to it. Windows menu."},
     .restore_order = 40},
    kFlatGradientDialogSettings);
using FlatGradientToolModule =
    RememberingToolModuleOf<TFlatGradientDialog, TLFlatGradientImage::Corners,
                            &OpenFlatGradientDialog, &ForgetFlatGradientDialog,
                            &ShowFlatGradientDialog>;

// The window as the 4-point gradient effects' dialogs link to it.
class FlatGradientWindowLink final : public FlatGradientToolLink {
 public:
  void Show(QWidget* client, int flags, const TLFlatGradientImage::Corners& colours) override;
  void RemoveClient(QWidget* client) override;
  TLFlatGradientImage::Corners Current() const override;
};

}  // namespace captrix
