#pragma once

#include <QCoreApplication>
#include <QString>
#include <QWidget>
#include <QtTest>

namespace captrix::testing {

// Types `letters` into `widget` one key each, as a keyboard of their
// language sends them: the key carries the letter as its text. (Qt Test's
// keyClicks sends Latin-1 only.)
inline void TypeLetters(QWidget* widget, const QString& letters) {
  for (const char32_t letter : letters.toUcs4()) {
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString::fromUcs4(&letter, 1),
                        Qt::NoModifier);
  }
  QCoreApplication::processEvents();
}

}  // namespace captrix::testing
