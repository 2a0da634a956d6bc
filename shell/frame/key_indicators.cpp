/*
 * Keeps three status-bar labels in step with Caps Lock, Num Lock and overtype. The constructor
 * adds the labels, reads the lights, shows them, and installs an application-wide event filter.
 * That filter changes the three flags on key events delivered to the focus object and on
 * application activation, then Show writes each flag as its label text, or empty text when off.
 */
#include "shell/frame/key_indicators.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>

#include "shell/frame/lock_key_states.h"
#include "shell/support/x11_display.h"

namespace captrix {
namespace {

QLabel* AddIndicator(QStatusBar& bar, const char* text) {
  auto* label = new QLabel(&bar);  // owned by the status bar
  // As wide as its text, whether it shows or not.
  label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QString::fromLatin1(text)) + 8);
  label->setAlignment(Qt::AlignCenter);
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  bar.addPermanentWidget(label);
  return label;
}

}  // namespace

KeyIndicators::KeyIndicators(QStatusBar& bar)
    : QObject(&bar),
      caps_label_(AddIndicator(bar, "CAP")),
      num_label_(AddIndicator(bar, "NUM")),
      overtype_label_(AddIndicator(bar, "OVR")) {
  ReadLockKeys();
  Show();
  QCoreApplication::instance()->installEventFilter(this);
}

KeyIndicators::~KeyIndicators() {
  // During application teardown the instance may already be gone.
  if (QCoreApplication* application = QCoreApplication::instance()) {
    application->removeEventFilter(this);
  }
}

void KeyIndicators::ReadLockKeys() {
  if (const std::optional<LockKeyStates> states = ReadX11LockKeyStates(X11Display())) {
    caps_lock_ = states->caps_lock;
    num_lock_ = states->num_lock;
  }
}

bool KeyIndicators::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // A key event goes first to the focus object, then up its parents: only
  // that first delivery counts.
  if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) &&
      watched == QGuiApplication::focusObject()) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    // Auto-repeated presses and all releases toggle nothing, so holding Insert flips overtype
    // once.
    const bool pressed = type == QEvent::KeyPress && !key->isAutoRepeat();
    const std::optional<LockKeyStates> lights = ReadX11LockKeyStates(X11Display());
    // Lights read from the server win over toggling, and releases read them too, so the state
    // settles once the server has changed the light.
    if (lights) {
      caps_lock_ = lights->caps_lock;
      num_lock_ = lights->num_lock;
    } else if (pressed && key->key() == Qt::Key_CapsLock) {
      caps_lock_ = !caps_lock_;
    } else if (pressed && key->key() == Qt::Key_NumLock) {
      num_lock_ = !num_lock_;
    }
    if (pressed && key->key() == Qt::Key_Insert &&
        (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      overtype_ = !overtype_;
    }
    Show();
  } else if (type == QEvent::ApplicationActivate) {
    ReadLockKeys();
    Show();
  }
  // The filter only watches: the base result lets each event go on to its target.
  return QObject::eventFilter(watched, event);
}

void KeyIndicators::Show() {
  caps_label_->setText(caps_lock_ ? QStringLiteral("CAP") : QString());
  num_label_->setText(num_lock_ ? QStringLiteral("NUM") : QString());
  overtype_label_->setText(overtype_ ? QStringLiteral("OVR") : QString());
}

}  // namespace captrix
