/*
 * Gives a dialog its id-to-control map, its texts written and read by id, and its notice tables.
 * Controls are held as QPointer, so a destroyed one reads as null. DeliverNotice, called from the
 * host widget's event handler, turns a posted kWmCommand or kWmValueChanged into a call into the
 * command table or the value-notice table, keyed by the id in the first parameter.
 */
#include "shell/dialog_base/control_host.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "shell/commands/posted_message.h"

namespace captrix {

ControlHost* ControlHost::Of(QWidget* widget) {
  // Starts at `widget` itself and climbs through parents, so the first widget that is also a host
  // wins.
  for (QWidget* at = widget; at != nullptr; at = at->parentWidget()) {
    if (auto* host = dynamic_cast<ControlHost*>(at)) {
      return host;
    }
  }
  return nullptr;
}

void ControlHost::AddControl(int id, QWidget* control) {
  // Named by its id, so tests and accessibility tools find it.
  if (control != nullptr && control->objectName().isEmpty()) {
    control->setObjectName(QString::number(id));
  }
  controls_[id] = control;
}

QWidget* ControlHost::Control(int id) const {
  const auto it = controls_.find(id);
  return it == controls_.end() ? nullptr : it->second.data();
}

void ControlHost::SetItemText(int id, const QString& text) const {
  QWidget* control = Control(id);
  // The program's own interface is tried first, so a control that implements it is written its own
  // way even when it is also one of the Qt kinds below.
  if (auto* item = dynamic_cast<DialogItemText*>(control)) {
    item->SetItemText(text);
  } else if (auto* label = qobject_cast<QLabel*>(control)) {
    label->setText(text);
  } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    edit->setText(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->setText(text);
  } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
    group->setTitle(text);
  }
}

QString ControlHost::ItemText(int id) const {
  QWidget* control = Control(id);
  if (auto* item = dynamic_cast<DialogItemText*>(control)) {
    return item->ItemText();
  }
  if (auto* label = qobject_cast<QLabel*>(control)) {
    return label->text();
  }
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    return edit->text();
  }
  if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    return button->text();
  }
  if (auto* group = qobject_cast<QGroupBox*>(control)) {
    return group->title();
  }
  return {};
}

void ControlHost::OnValueChanged(int id, Notice notice) {
  value_notices_[id] = std::move(notice);
}

bool ControlHost::ValueChanged(int id) const {
  const auto it = value_notices_.find(id);
  if (it == value_notices_.end()) {
    return false;
  }
  // An id registered with an empty notice still reports true, running nothing.
  if (it->second) {
    it->second();
  }
  return true;
}

bool ControlHost::DeliverNotice(const QEvent* event) const {
  const PostedMessageEvent* message = AsPostedMessage(event);
  if (message == nullptr) {
    return false;
  }
  const auto id = static_cast<int>(message->WParam());
  switch (message->Message()) {
    // Only these two messages are consumed, whatever the handlers return; any other posted message
    // falls through to the widget's normal event handling.
    case kWmCommand:
      ControlCommand(id);
      return true;
    case kWmValueChanged:
      ValueChanged(id);
      return true;
    default:
      return false;
  }
}

}  // namespace captrix
