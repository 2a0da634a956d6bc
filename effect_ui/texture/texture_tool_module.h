#pragma once

#include "effect_ui/effect_addons/tool_links.h"
#include "shell/tool_windows/tool_window_modules.h"

namespace captrix {

// The texture window as the tool-window registry reaches it: shown with
// no settings of the caller's, so it keeps or takes its remembered ones.
// User-interface thread only, as below.
class TextureWindowModule final : public RememberingToolModule {
 public:
  QWidget* Window() const override;
  TToolDialog* Dialog() const override;
  void ResetWindow() override;
  void ShowWithRememberedParameters(QWidget* client, int flags) override;
};

// The texture window as the texture add-on of the effect dialogs links to
// it.
class TextureWindowLink final : public TextureToolLink {
 public:
  void Show(QWidget* client, int flags, const TextureParams& params) override;
  void RemoveClient(QWidget* client) override;
  TextureParams Current() const override;
};

// Registers the texture window with the tool-window registry and as the
// effect dialogs' texture link for its lifetime; the application makes one
// at start-up.
class TextureEditors {
 public:
  TextureEditors();
  ~TextureEditors();
  TextureEditors(const TextureEditors&) = delete;
  TextureEditors& operator=(const TextureEditors&) = delete;

 private:
  TextureWindowModule module_;
  TextureWindowLink link_;
};

}  // namespace captrix
