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

// A modifier pressed alone starts no command.
bool IsModifierKey(int key) {
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
      return true;
    default:
      return false;
  }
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
    case QEvent::ShortcutOverride: {
      // Sent before the accelerators are matched: a greyed action's keys do
      // nothing, so its state must be that of this moment. The override
      // travels from the window up the focus widget's parents; the states
      // are asked for at its first stop only (asking costs a millisecond).
      const auto& key = static_cast<const QKeyEvent&>(*event);
      const KeySeen seen{key.key(), key.modifiers().toInt(), key.nativeScanCode(), key.timestamp()};
      if (asked_for_ != seen && !IsModifierKey(key.key()) && MayBeAccelerator(key)) {
        actions_.UpdateShortcutStates();
        asked_for_ = seen;
      }
      break;
    }
    case QEvent::KeyRelease:
      // The next press of the same key is asked about again.
      asked_for_.reset();
      break;
    case QEvent::KeyPress:
      asked_for_.reset();
      Schedule();
      break;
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
