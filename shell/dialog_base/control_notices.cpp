#include "shell/dialog_base/control_notices.h"

#include <QWidget>

#include "shell/commands/posted_message.h"
#include "shell/dialog_base/control_host.h"

namespace captrix {
namespace {

void PostToHost(QWidget* control, int message, int id) {
  QWidget* receiver = nullptr;
  if (ControlHost* host = ControlHost::Of(control->parentWidget())) {
    receiver = host->HostWidget();
  } else {
    receiver = control->parentWidget();
  }
  if (receiver != nullptr) {
    PostMessageTo(receiver, message, static_cast<std::uintptr_t>(id));
  }
}

}  // namespace

void RegisterControl(QWidget* control, int id) {
  if (ControlHost* host = ControlHost::Of(control->parentWidget())) {
    host->AddControl(id, control);
  }
}

void PostValueChanged(QWidget* control, int id) {
  PostToHost(control, kWmValueChanged, id);
}

void PostControlCommand(QWidget* control, int id) {
  PostToHost(control, kWmCommand, id);
}

void SendControlCommand(QWidget* control, int id) {
  if (ControlHost* host = ControlHost::Of(control->parentWidget())) {
    host->ControlCommand(id);
  }
}

void SetHostItemText(QWidget* control, int item_id, const QString& text) {
  if (ControlHost* host = ControlHost::Of(control->parentWidget())) {
    host->SetItemText(item_id, text);
  }
}

}  // namespace captrix
