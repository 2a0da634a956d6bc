#pragma once

#include <QWidget>
#include <string_view>
#include <vector>

#include "engine/color/gradient_images.h"
#include "shell/tool_dialogs/std_tool_dialog.h"
#include "shell/tool_dialogs/tool_messages.h"

namespace captrix {

class TGradientControl;

// The linear gradient tool window: a gradient control on a colour list and
// its status line. Every change of the list is announced to the clients
// (the gradient effects' dialogs), which read the current list; hiding or
// minimising it deselects every point. User-interface thread only.
class TLinearGradientDialog final : public TStdToolDialog {
 public:
  // `client` (may be null) is the first client.
  TLinearGradientDialog(QWidget* parent, QWidget* client, const TLinearGradientColorList& list);

  // The words on the window's controls, in the order it shows them; its
  // help page lists them.
  static std::vector<std::string_view> ControlTexts();
  ~TLinearGradientDialog() override;

  TGradientControl& Control() const { return *control_; }

  void NotifyChange() override { PostToClients(kWmLinearGradientChanged, 0, 0); }

 protected:
  bool event(QEvent* event) override;
  void TrackShowCommand(int show_command) override;
  bool EvSysCommand(int sys_command) override;
  void Destroy(int result) override;

 private:
  TGradientControl* control_ = nullptr;
};

}  // namespace captrix
