#include "effect_ui/texture/texture_tool_module.h"

#include "effect_ui/texture/texture_dialog.h"

namespace captrix {

QWidget* TextureWindowModule::Window() const {
  return OpenTextureDialog();
}

TToolDialog* TextureWindowModule::Dialog() const {
  return OpenTextureDialog();
}

void TextureWindowModule::ResetWindow() {
  ForgetTextureDialog(OpenTextureDialog());
}

void TextureWindowModule::ShowWithRememberedParameters(QWidget* client, int flags) {
  ShowTextureDialog(client, flags, nullptr);
}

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
  RegisterTextureTool(&module_);
  InstalledToolLinks().texture = &link_;
}

TextureEditors::~TextureEditors() {
  InstalledToolLinks().texture = nullptr;
  RegisterTextureTool(nullptr);
}

}  // namespace captrix
