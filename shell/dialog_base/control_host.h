#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>

#include "shell/commands/command_table.h"

class QEvent;

namespace captrix {

// A control that shows a text of its own when the dialog writes one into it
// by id (the numeric edits); plain labels, line edits and buttons need not.
class DialogItemText {
 public:
  virtual ~DialogItemText() = default;
  virtual void SetItemText(const QString& text) = 0;
  virtual QString ItemText() const = 0;
};

// What a dialog is to its controls: the map from control ids to the
// controls, the texts written by id, and the response tables of the
// controls' notices (commands and value changes). Controls find their host
// among their ancestors and register with it when they are made.
// User-interface thread only.
class ControlHost : public CommandTarget {
 public:
  using Notice = std::function<void()>;

  ControlHost() = default;
  ControlHost(const ControlHost&) = delete;
  ControlHost& operator=(const ControlHost&) = delete;

  // The nearest host among `widget` and its ancestors, or null.
  static ControlHost* Of(QWidget* widget);

  // Binds control `id` to `control` (a later binding replaces it).
  void AddControl(int id, QWidget* control);
  // The control of `id`, null when none is bound or it is gone.
  QWidget* Control(int id) const;

  // Writes `text` into the control of `id` (nothing when there is none or
  // it cannot show a text).
  void SetItemText(int id, const QString& text) const;
  // The text of the control of `id` ("" when none).
  QString ItemText(int id) const;

  // Runs the command handler of `id`, as a control's command reaches the
  // dialog. False when the table has none.
  bool ControlCommand(int id) const { return Commands().Run(id); }
  // Sets and runs the handler of value-changed notices from control `id`.
  void OnValueChanged(int id, Notice notice);
  bool ValueChanged(int id) const;

  // The widget that posted notices are delivered to.
  virtual QWidget* HostWidget() = 0;

 protected:
  ~ControlHost() override = default;

  // Runs the handler of a notice posted to the host; false for any other
  // event.
  bool DeliverNotice(const QEvent* event) const;

 private:
  std::map<int, QPointer<QWidget>> controls_;
  std::map<int, Notice> value_notices_;
};

}  // namespace captrix
