#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <functional>

#include "shell/numeric_edits/integer_edit.h"

namespace captrix::testing {

// Finds a dialog's control by its id, as its object name.
template <typename Control>
Control* Find(QWidget& dialog, int id) {
  return dialog.findChild<Control*>(QString::number(id));
}

inline TIntEdit& EditOf(QWidget& dialog, int id) {
  TIntEdit* edit = Find<TIntEdit>(dialog, id);
  Q_ASSERT(edit != nullptr);
  return *edit;
}

// Replaces the text of edit `id` as the user does (select all, type) and
// lets its posted notice reach the dialog.
inline void Type(QWidget& dialog, int id, const char* text) {
  TIntEdit& edit = EditOf(dialog, id);
  edit.setFocus();
  QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(&edit, text);
  QCoreApplication::processEvents();
}

// Clicks control `id` with the mouse and lets its notices arrive.
inline void Click(QWidget& dialog, int id) {
  auto* button = Find<QAbstractButton>(dialog, id);
  Q_ASSERT(button != nullptr);
  // A check box or radio button answers on its indicator, at its left end.
  const bool check =
      qobject_cast<QCheckBox*>(button) != nullptr || qobject_cast<QRadioButton*>(button) != nullptr;
  const QPoint at = check ? QPoint(std::min(8, button->width() / 2), button->height() / 2)
                          : button->rect().center();
  QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
  QCoreApplication::processEvents();
}

// Once a modal dialog of type `Dialog` shows, runs `answer` on it.
template <typename Dialog>
void WhenShown(QObject* owner, std::function<void(Dialog&)> answer) {
  auto* poll = new QTimer(owner);  // deleted once it has answered
  QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
    auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      return;
    }
    poll->stop();
    answer(*dialog);
    poll->deleteLater();
  });
  poll->start(5);
}

}  // namespace captrix::testing
