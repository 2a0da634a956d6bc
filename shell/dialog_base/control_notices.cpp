/*
 * Lets a control reach its dialog without knowing the dialog's type. Each function looks for a
 * host starting at the control's parent. Posts and sends go to that host's widget, or to the plain
 * parent when there is no host. Posted notices arrive later through the event queue; sent ones are
 * handled before the call returns.
 */
#include "shell/dialog_base/control_notices.h"

#include <QCoreApplication>
#include <QWidget>

#include "shell/commands/posted_message.h"
#include "shell/dialog_base/control_host.h"

namespace captrix {
namespace {

QWidget* ReceiverOf(QWidget* control) {
  // The search starts at the parent, so a control that is itself a host never receives its own
  // notices.
  if (ControlHost* host = ControlHost::Of(control->parentWidget())) {
    return host->HostWidget();
  }
  return control->parentWidget();
}

void PostToHost(QWidget* control, int message, int id) {
  if (QWidget* receiver = ReceiverOf(control)) {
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

void SendControlMessage(QWidget* control, int message, int id, std::intptr_t lparam) {
  if (QWidget* receiver = ReceiverOf(control)) {
    // A stack event is enough here because sendEvent delivers it before returning.
    PostedMessageEvent event(message, static_cast<std::uintptr_t>(id), lparam);
    QCoreApplication::sendEvent(receiver, &event);
  }
}

void SetHostItemText(QWidget* control, int item_id, const QString& text) {
  if (ControlHost* host = ControlHost::Of(control->parentWidget())) {
    host->SetItemText(item_id, text);
  }
}

}  // namespace captrix
