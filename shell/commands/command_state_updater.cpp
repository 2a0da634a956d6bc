#include "shell/commands/command_state_updater.h"

#include <QCoreApplication>
#include <QEvent>

#include "shell/commands/command_actions.h"

namespace captrix {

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
      actions_.UpdateShortcutStates();
      break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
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
