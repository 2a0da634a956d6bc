#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QtTest>

#include "tests/support/typed_letters.h"

namespace captrix::testing {

// Names typed by people of each script, under the ANSI code page of a
// system of that language (names are kept in it), and under a Cyrillic
// system that cannot hold some of their letters.
struct NameSample {
  const char* row;
  int code_page;
  const char* typed;    // UTF-8
  const char* kept;     // what the name keeps
  const char* refused;  // the letters the last refusal names; "" for none
};
inline constexpr NameSample kNameSamples[] = {
    {"Western", 1252, "Caf\u00E9 M\u00FCller", "Caf\u00E9 M\u00FCller", ""},
    {"Central European", 1250, "\u0141\u00F3d\u017A \u017B\u00F3\u0142\u0107",
     "\u0141\u00F3d\u017A \u017B\u00F3\u0142\u0107", ""},
    {"Cyrillic", 1251,
     "\u041F\u0440\u044F\u043C\u043E\u0443\u0433\u043E\u043B\u044C\u043D\u0438\u043A",
     "\u041F\u0440\u044F\u043C\u043E\u0443\u0433\u043E\u043B\u044C\u043D\u0438\u043A", ""},
    {"Greek", 1253, "Greek \u03A9\u03BC\u03AD\u03B3\u03B1", "Greek \u03A9\u03BC\u03AD\u03B3\u03B1",
     ""},
    {"Turkish", 1254, "\u00C7\u00E9 \u011E\u0131\u015F", "\u00C7\u00E9 \u011E\u0131\u015F", ""},
    {"Greek under Cyrillic", 1251, "Greek \u03A9", "Greek ", "\u03A9"},
    {"Turkish under Cyrillic", 1251, "\u00C7\u00E9 \u011E", " ", "\u011E"},
    {"mixed under Cyrillic", 1251, "\u0421\u0442\u0438\u043B\u044C \u03A9 \u0141\u00F3d\u017A",
     "\u0421\u0442\u0438\u043B\u044C  d", "\u017A"},
    // A symbol font's letters stand in the private-use range.
    {"symbol font under Cyrillic", 1251, "ab\uF061", "ab", "\uF061"},
};

// The rows of a Qt Test data table of the samples above, with the columns
// "code_page" (int), "typed", "kept" and "refused".
inline void AddNameSampleRows() {
  QTest::addColumn<int>("code_page");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("kept");
  QTest::addColumn<QString>("refused");
  for (const NameSample& sample : kNameSamples) {
    QTest::newRow(sample.row) << sample.code_page << QString::fromUtf8(sample.typed)
                              << QString::fromUtf8(sample.kept)
                              << QString::fromUtf8(sample.refused);
  }
}

// What a name edit showed once a sample was typed into it, read inside its
// dialog (a check that fails there would leave the dialog open).
struct TypedName {
  bool answered = false;  // the dialog came up
  QString edited;         // the edit's text
  QString refusal;        // the refusal line under it; empty when none
};

// Types `typed` into `edit` of `dialog`, whose refusal line is the label
// "nameRefusal", and reads back what both show.
inline TypedName TypeName(QWidget& dialog, QLineEdit* edit, const QString& typed) {
  TypedName result;
  result.answered = true;
  auto* refusal = dialog.findChild<QLabel*>(QStringLiteral("nameRefusal"));
  if (edit != nullptr && refusal != nullptr) {
    edit->setFocus();
    edit->clear();
    TypeLetters(edit, typed);
    result.edited = edit->text();
    result.refusal = refusal->text();
  }
  return result;
}

}  // namespace captrix::testing
