#pragma once

#include "effect_ui/effect_addons/tool_links.h"
#include "effect_ui/texture/texture_dialog.h"
#include "resources/command_ids.h"
#include "shell/tool_windows/remembering_tool_module.h"

namespace captrix {

// The texture window as the tool-window registry reaches it, shown with
// no settings of the caller's, so it keeps or takes its remembered ones;
// and its row there. User-interface thread only, as below.
inline constexpr ToolWindowRow kTextureWindowRow = ToolDialogRow(
    {.command = cmd::kTextureWindow,
     .menu = {"&Texture", ToolWindowMenuSection::kEffectTools, 50},
     .hint = "Show/hide texture tool",
     .help = {"Texture window",
              "Shows or hides the Texture tool window, which chooses the image and placement of "
              "the texture effects linked to it. Windows menu."},
     .restore_order = 60},
    kTextureDialogSettings);
using TextureWindowModule =
    RememberingToolModuleOf<TTextureDialog, TextureParams, &OpenTextureDialog, &ForgetTextureDialog,
                            &ShowTextureDialog>;

// The texture window as the texture add-on of the effect dialogs links to
// it.
class TextureWindowLink final : public TextureToolLink {
 public:
  void Show(QWidget* client, int flags, const TextureParams& params) override;
  void RemoveClient(QWidget* client) override;
  TextureParams Current() const override;
};

// Registers the texture window with the tool-window registry and as the
// effect dialogs' texture link for its lifetime; the program's assembly
// holds one.
class TextureEditors {
 public:
  TextureEditors();
  ~TextureEditors();
  TextureEditors(const TextureEditors&) = delete;
  TextureEditors& operator=(const TextureEditors&) = delete;

 private:
  TextureWindowModule module_{kTextureWindowRow};
  TextureWindowLink link_;
};

}  // namespace captrix
