/*
 * Connects the texture window to the rest of the program. TextureWindowLink forwards the effect
 * dialogs' calls to the texture_dialog functions, and TextureEditors registers the module and
 * installs the link for its lifetime.
 */
#include "effect_ui/texture/texture_tool_module.h"

#include "shell/tool_windows/tool_window_registry.h"

namespace captrix {

void TextureWindowLink::Show(QWidget* client, int flags, const TextureParams& params) {
  ShowTextureDialog(client, flags, &params);
}

void TextureWindowLink::RemoveClient(QWidget* client) {
  RemoveTextureClient(client);
}

TextureParams TextureWindowLink::Current() const {
  return GetTextureParams();
}

TextureEditors::TextureEditors() {
  RegisterToolWindow(&module_);
  InstalledToolLinks().texture = &link_;
}

// Undoes the constructor in reverse order, clearing the link before unregistering.
TextureEditors::~TextureEditors() {
  InstalledToolLinks().texture = nullptr;
  UnregisterToolWindow(&module_);
}

}  // namespace captrix
