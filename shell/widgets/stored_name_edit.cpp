#include "shell/widgets/stored_name_edit.h"

#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QValidator>
#include <functional>
#include <utility>

#include "platform/fonts/code_page.h"
#include "platform/fonts/stored_names.h"
#include "platform/services/ui_hooks.h"

namespace captrix {
namespace {

// The message's room: three lines of a width that holds the message for a
// few letters.
constexpr int kMessageWidth = 280;
constexpr int kMessageLines = 3;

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
  return QString::fromStdString(StoredNameUtf8(name));
}

std::string StoredNameBytes(const QString& text, std::size_t max_bytes) {
  return StoredNameFromUtf8(text.toStdString(), max_bytes);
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
  // Each by its number too: a symbol font's letter shows as no letter.
  QStringList numbers;
  for (const char32_t letter : letters.toUcs4()) {
    numbers << QStringLiteral("U+%1")
                   .arg(static_cast<unsigned>(letter), 4, 16, QLatin1Char('0'))
                   .toUpper();
  }
  return QStringLiteral("Not in code page %1, which names are kept in: \u201C%2\u201D (%3).")
      .arg(AnsiCodePage())
      .arg(letters, numbers.join(QStringLiteral(", ")));
}

void GuardStoredNameEdit(QLineEdit& edit, QLabel& message) {
  // Room for the message from the start, so that the dialog keeps its size
  // and nothing moves when it comes.
  message.clear();
  message.setWordWrap(true);
  message.setAlignment(Qt::AlignLeft | Qt::AlignTop);
  message.setFixedSize(kMessageWidth, kMessageLines * message.fontMetrics().lineSpacing());
  QLabel* shown = &message;
  // The validator belongs to the edit and goes with it.
  edit.setValidator(new StoredNameValidator(
      &edit,
      [shown](const QString& letters) {
        Ui().Beep(kBeepExclamation);
        shown->setText(StoredNameRefusal(letters));
      },
      [shown] { shown->clear(); }));
}

}  // namespace captrix
