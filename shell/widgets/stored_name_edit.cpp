#include "shell/widgets/stored_name_edit.h"

#include <QLabel>
#include <QLineEdit>
#include <QValidator>
#include <functional>
#include <utility>

#include "platform/fonts/code_page.h"
#include "platform/services/ui_hooks.h"

namespace captrix {
namespace {

bool NamesHold(char32_t letter) {
  return letter < 0x80 || UnicodeToCode(AnsiCodePage(), letter).has_value();
}

// Takes an edit's text only when names can hold every letter of it, and
// tells which letters it refused.
class StoredNameValidator final : public QValidator {
 public:
  StoredNameValidator(QObject* parent, std::function<void(const QString&)> refused,
                      std::function<void()> taken)
      : QValidator(parent), refused_(std::move(refused)), taken_(std::move(taken)) {}

  State validate(QString& input, int& /*pos*/) const override {
    const QString letters = LettersNamesCannotHold(input);
    if (!letters.isEmpty()) {
      refused_(letters);
      return Invalid;
    }
    taken_();
    return Acceptable;
  }

 private:
  std::function<void(const QString&)> refused_;
  std::function<void()> taken_;
};

}  // namespace

QString StoredNameText(std::string_view name) {
  return QString::fromStdString(CodePageToUtf8(AnsiCodePage(), name));
}

std::string StoredNameBytes(const QString& text, std::size_t max_bytes) {
  const std::string bytes = Utf8ToCodePage(AnsiCodePage(), text.toStdString());
  return std::string(CutCodePageText(bytes, max_bytes, AnsiCodePage()));
}

QString LettersNamesCannotHold(QStringView text) {
  QString letters;
  for (const char32_t letter : text.toUcs4()) {
    const QString one = QString::fromUcs4(&letter, 1);
    if (!NamesHold(letter) && !letters.contains(one)) {
      letters += one;
    }
  }
  return letters;
}

QString StoredNameRefusal(const QString& letters) {
  return QStringLiteral(
             "Names hold only the letters of code page %1: \u201C%2\u201D cannot be "
             "part of a name.")
      .arg(AnsiCodePage())
      .arg(letters);
}

void GuardStoredNameEdit(QLineEdit& edit, QLabel& message) {
  message.hide();
  message.setWordWrap(true);
  QLabel* shown = &message;
  // The validator belongs to the edit and goes with it.
  edit.setValidator(new StoredNameValidator(
      &edit,
      [shown](const QString& letters) {
        Ui().Beep(kBeepExclamation);
        shown->setText(StoredNameRefusal(letters));
        shown->show();
      },
      [shown] { shown->hide(); }));
}

}  // namespace captrix
