/*
 * Implements the one-letter edit. Its value is the code of the single character shown, held as a
 * signed byte and clamped between limits that the constructor and SetRange upper-case. GetValue
 * and SetValue both clamp. SetValue posts nothing, so Spin and the key handler post the
 * value-changed notice themselves after writing. Typed letters replace the whole text rather than
 * being inserted.
 */
#include "shell/numeric_edits/char_edit.h"

#include <QKeyEvent>

#include "platform/services/ui_hooks.h"
#include "shell/numeric_edits/numeric_text.h"

namespace captrix {
namespace {

// Characters of the text, the terminator included.
constexpr int kCharTextLimit = 2;

}  // namespace

TCharEdit::TCharEdit(QWidget* parent, int id, std::int8_t lowest, std::int8_t highest)
    : TNumericEdit(parent, id, NumericKind::kChar, kCharTextLimit),
      lowest_(UpperCaseLimit(lowest)),
      highest_(UpperCaseLimit(highest)) {}

std::int8_t TCharEdit::Clamped(std::int64_t value) const {
  return static_cast<std::int8_t>(
      ClampToLimits<std::int64_t>(value, std::int64_t{lowest_}, std::int64_t{highest_}));
}

std::int8_t TCharEdit::GetValue() const {
  const QString text = Text();
  if (text.isEmpty()) {
    // An empty field, left by Backspace or Delete, reads as the lowest limit.
    return lowest_;
  }
  // The code as the signed byte of the text.
  return Clamped(static_cast<std::int8_t>(text.front().toLatin1()));
}

void TCharEdit::SetValue(std::int8_t value, bool force) {
  value = Clamped(value);
  if (!force && value == GetValue()) {
    return;
  }
  SetText(QString(QChar::fromLatin1(static_cast<char>(value))));
}

void TCharEdit::SetRange(std::int8_t lowest, std::int8_t highest) {
  lowest_ = UpperCaseLimit(lowest);
  highest_ = UpperCaseLimit(highest);
  SetValue(GetValue(), true);
}

void TCharEdit::Spin(bool up, SpinSpeed speed) {
  const std::int64_t step = IntSpinStep(Kind(), speed);
  // The upper arrow subtracts the step, so it moves toward lower codes: 'C' with a plain step of 1
  // becomes 'B'. The write is forced so the text is redone even when the value sits at a limit.
  SetValue(Clamped(std::int64_t{GetValue()} + (up ? -step : step)), true);
  NotifyValueChanged();
}

void TCharEdit::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape ||
      key == Qt::Key_Tab || key == Qt::Key_Backtab) {
    QAbstractSpinBox::keyPressEvent(event);
    return;
  }
  event->accept();
  if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
    // The field emptied stands for the lowest letter until the focus leaves
    // and writes it.
    SetText(QString());
    NotifyValueChanged();
    return;
  }
  // Any other key itself only beeps.
  Ui().Beep(kBeepExclamation);
  const QString text = event->text();
  if (text.size() != 1) {
    return;
  }
  const char32_t c = UpperCaseTyped(text.front().unicode());
  if (!CharEditAccepts(c, lowest_, highest_)) {
    Ui().Beep(kBeepExclamation);
    return;
  }
  // The accepted letter replaces the text instead of being inserted into it.
  SetText(QString(QChar(static_cast<char16_t>(c))));
  NotifyValueChanged();
}

}  // namespace captrix
