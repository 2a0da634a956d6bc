#pragma once

#include <QString>
#include <cstdint>

class QWidget;

namespace captrix {

// How a control tells its dialog (the nearest control host among its
// ancestors) what happened to it. User-interface thread only.

// Binds `control` to `id` in its host, when it has one.
void RegisterControl(QWidget* control, int id);

// Posts a value-changed notice with the control's id: to the host, or to
// the control's parent widget when there is no host.
void PostValueChanged(QWidget* control, int id);
// Posts a command with id `id` in the same way.
void PostControlCommand(QWidget* control, int id);
// Runs the host's command handler of `id` at once (a sent command).
void SendControlCommand(QWidget* control, int id);
// Sends `message` with the control's id and `lparam` at once: to the
// host, or to the control's parent widget when there is no host.
void SendControlMessage(QWidget* control, int message, int id, std::intptr_t lparam);

// Writes `text` into item `item_id` of the control's host.
void SetHostItemText(QWidget* control, int item_id, const QString& text);

}  // namespace captrix
