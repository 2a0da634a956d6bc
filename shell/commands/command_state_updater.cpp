#include "shell/commands/command_state_updater.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>

#include "shell/commands/command_actions.h"

namespace captrix {
namespace {

// Typed text (a printable character with no Ctrl, Alt or Meta) is never an
// accelerator: typing into a text box asks no enabler.
bool MayBeAccelerator(const QKeyEvent& key) {
  constexpr Qt::KeyboardModifiers kCommandModifiers =
      Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
  const QString text = key.text();
  return (key.modifiers() & kCommandModifiers) != 0 || text.isEmpty() || !text.front().isPrint();
}

}  // namespace

CommandStateUpdater::CommandStateUpdater(CommandActions& actions)
    : QObject(&actions), actions_(actions) {
  timer_.setSingleShot(true);
  timer_.setInterval(0);
  connect(&timer_, &QTimer::timeout, this, [this] { actions_.UpdateStates(); });
  QCoreApplication::instance()->installEventFilter(this);
}

CommandStateUpdater::~CommandStateUpdater() {
  if (QCoreApplication* application = QCoreApplication::instance()) {
    application->removeEventFilter(this);
  }
}

void CommandStateUpdater::Schedule() {
  if (!timer_.isActive()) {
    timer_.start();
  }
}

bool CommandStateUpdater::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      // Sent before the accelerators are matched: a greyed action's keys do
      // nothing, so its state must be that of this moment.
      if (MayBeAccelerator(static_cast<const QKeyEvent&>(*event))) {
        actions_.UpdateShortcutStates();
      }
      break;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Drop:
    case QEvent::FocusIn:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
      Schedule();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace captrix
