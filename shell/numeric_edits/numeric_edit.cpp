/*
 * Builds the base of every numeric edit: a spin box whose line edit is a DragLineEdit, registered
 * with its dialog under an id. Key presses are sorted into dialog keys, arrow spins, editing keys
 * and typed characters, and each path that can change the text posts the value-changed notice. The
 * validator checks only length and allowed characters, so out-of-range text stays until
 * focusOutEvent has the subclass rewrite it. A right-button press starts a drag through BeginDrag,
 * moves are converted to steps for DragTo, and the release ends the drag.
 */
#include "shell/numeric_edits/numeric_edit.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyleOptionSpinBox>

#include "platform/services/ui_hooks.h"
#include "shell/dialog_base/control_notices.h"
#include "shell/numeric_edits/drag_line_edit.h"

namespace captrix {
namespace {

// Keys the dialog takes before the edit sees a character.
bool IsDialogKey(int key) {
  return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape ||
         key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

int Average(const QFontMetrics& metrics, QChar c) {
  // The extent of ten copies over ten, as wide as the text draws them.
  return metrics.horizontalAdvance(QString(10, c)) / 10;
}

}  // namespace

TNumericEdit::TNumericEdit(QWidget* parent, int id, NumericKind kind, int text_limit)
    : QAbstractSpinBox(parent), id_(id), kind_(kind), text_limit_(text_limit) {
  DragLineEdit::Handlers handlers;
  // The letter edit gets no handlers, so a right-button press in it starts no drag.
  if (kind != NumericKind::kChar) {
    handlers.right_pressed = [this](QPoint point) { RightPressed(point); };
    handlers.moved = [this](QPoint point) { return Moved(point); };
    handlers.right_released = [this] { RightReleased(); };
  }
  line_edit_ = new DragLineEdit(this, std::move(handlers));  // owned by this widget
  setLineEdit(line_edit_);
  // text_limit counts a terminator, so the field holds one character fewer: 9 for an int edit and
  // 1 for the letter edit.
  line_edit_->setMaxLength(text_limit - 1);
  setContextMenuPolicy(Qt::NoContextMenu);
  RegisterControl(this, id);
}

QString TNumericEdit::Text() const {
  return line_edit_->text();
}

std::string TNumericEdit::TextBytes() const {
  return Text().toLatin1().toStdString();
}

void TNumericEdit::SetText(const QString& text) {
  line_edit_->setText(text);
}

void TNumericEdit::Select(int start, int length) {
  line_edit_->setSelection(start, length);
}

void TNumericEdit::NotifyValueChanged() {
  PostValueChanged(this, id_);
}

DigitMetrics TNumericEdit::MeasureDigits() const {
  const QFontMetrics metrics = line_edit_->fontMetrics();
  DigitMetrics widths;
  // The minus sign is given the width of '0'.
  widths.minus = Average(metrics, QLatin1Char('0'));
  widths.point = Average(metrics, QLatin1Char('.'));
  for (int digit = 0; digit < 10; ++digit) {
    widths.digits[digit] = Average(metrics, QLatin1Char(static_cast<char>('0' + digit)));
  }
  return widths;
}

QSize TNumericEdit::sizeHint() const {
  ensurePolished();
  const QFontMetrics metrics = fontMetrics();
  // Room is made for at most eight characters, so the letter edit sizes for one and the others for
  // eight.
  const int characters = std::min(text_limit_ - 1, 8);
  // Room for the text, a blank and the cursor.
  const QSize contents(metrics.horizontalAdvance(QString(characters, QLatin1Char('0')) + ' ') + 2,
                       line_edit_->sizeHint().height());
  QStyleOptionSpinBox option;
  initStyleOption(&option);
  return style()->sizeFromContents(QStyle::CT_SpinBox, &option, contents, this);
}

bool TNumericEdit::BeginDrag(int) {
  return false;
}

bool TNumericEdit::DragTo(int) {
  return false;
}

int TNumericEdit::SelectionStart() const {
  return line_edit_->hasSelectedText() ? line_edit_->selectionStart()
                                       : line_edit_->cursorPosition();
}

void TNumericEdit::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (IsDialogKey(key)) {
    QAbstractSpinBox::keyPressEvent(event);
    return;
  }
  if (key == Qt::Key_Up || key == Qt::Key_Down) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    Spin(key == Qt::Key_Up,
         SpinSpeedOf((modifiers & Qt::ControlModifier) != 0, (modifiers & Qt::ShiftModifier) != 0));
    event->accept();
    return;
  }
  const QString text = event->text();
  if (key == Qt::Key_Delete || text.size() != 1) {
    // A key without a character: the field's own handling; Delete changes
    // the text.
    QAbstractSpinBox::keyPressEvent(event);
    if (key == Qt::Key_Delete) {
      NotifyValueChanged();
    }
    return;
  }
  const char32_t c = text.front().unicode();
  // Ctrl shortcuts post a notice even when they leave the text unchanged, as a copy does.
  if (c < 0x20 || (event->modifiers() & Qt::ControlModifier) != 0) {
    // Backspace and the editing shortcuts (control characters, whether or
    // not the platform spells them so).
    QAbstractSpinBox::keyPressEvent(event);
    NotifyValueChanged();
    return;
  }
  if (AcceptsTypedChar(kind_, c, SelectionStart())) {
    QAbstractSpinBox::keyPressEvent(event);
    NotifyValueChanged();
  } else {
    Ui().Beep(RefusalBeep(kind_));
    event->accept();
  }
  // Space is refused by the filter above, yet it still posts a notice here.
  if (key == Qt::Key_Space) {
    // The key itself reports a change, as Delete does.
    NotifyValueChanged();
  }
}

void TNumericEdit::focusOutEvent(QFocusEvent* event) {
  RewriteText();
  QAbstractSpinBox::focusOutEvent(event);
}

void TNumericEdit::stepBy(int steps) {
  if (steps == 0) {
    return;
  }
  // Focus is taken so that leaving the edit later rewrites the text from the clamped value.
  setFocus();
  const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
  // Only the sign of steps is used, so each call spins once. The speed comes from the modifiers
  // held at this moment, since no key event comes with the call.
  Spin(steps > 0,
       SpinSpeedOf((modifiers & Qt::ControlModifier) != 0, (modifiers & Qt::ShiftModifier) != 0));
}

QAbstractSpinBox::StepEnabled TNumericEdit::stepEnabled() const {
  // A step at a limit still notifies the dialog.
  return StepUpEnabled | StepDownEnabled;
}

QValidator::State TNumericEdit::validate(QString& input, int&) const {
  // E.g. an int edit with a limit of 10 takes up to 9 characters. The range is not checked here.
  if (input.size() >= text_limit_) {
    return QValidator::Invalid;
  }
  for (const QChar c : input) {
    if (!IsNumericTextChar(kind_, c.unicode())) {
      return QValidator::Invalid;
    }
  }
  return QValidator::Acceptable;
}

void TNumericEdit::RightPressed(QPoint point) {
  setFocus();
  if (dragging_ || Text().isEmpty()) {
    return;
  }
  // The press is shifted into text coordinates before the character is located.
  if (BeginDrag(point.x() - line_edit_->TextLeft())) {
    dragging_ = true;
    drag_start_y_ = point.y();
  }
}

bool TNumericEdit::Moved(QPoint point) {
  if (!dragging_) {
    return false;
  }
  if (DragTo(DragSteps(drag_start_y_, point.y()))) {
    NotifyValueChanged();
  }
  // Returns true while dragging, so the line edit does not extend a selection during the drag.
  return true;
}

void TNumericEdit::RightReleased() {
  dragging_ = false;
}

}  // namespace captrix
