#pragma once

#include <QAbstractSpinBox>
#include <string>

#include "shell/dialog_base/control_host.h"
#include "shell/numeric_edits/digit_drag.h"
#include "shell/numeric_edits/input_rules.h"

namespace captrix {

class DragLineEdit;

// What the numeric edits share: a text field with spin arrows, bound to a
// control id of its dialog. Typed characters pass a filter or beep; the
// arrows spin by the plain, Shift or Ctrl step; the right button drags a
// digit; text out of range stays as typed until the focus leaves, which
// rewrites it from the clamped value. After each change it posts a
// value-changed notice with its id to its dialog, which reads the value
// back from the edit. User-interface thread only.
class TNumericEdit : public QAbstractSpinBox, public DialogItemText {
 public:
  int Id() const { return id_; }
  // The text as shown, out of range or not.
  QString Text() const;

  void SetItemText(const QString& text) override { SetText(text); }
  QString ItemText() const override { return Text(); }

  QSize sizeHint() const override;

 protected:
  // Registers with the dialog as control `id`; `text_limit` counts the
  // terminator, as the text buffers of the edits do.
  TNumericEdit(QWidget* parent, int id, NumericKind kind, int text_limit);

  NumericKind Kind() const { return kind_; }
  // The text as bytes for the parsers (Latin-1; other characters cannot be
  // typed).
  std::string TextBytes() const;
  // Sets the text as it is, unvalidated.
  void SetText(const QString& text);
  void Select(int start, int length);
  void NotifyValueChanged();
  // The widths of '-', '.' and the digits in the edit's font.
  DigitMetrics MeasureDigits() const;

  // One step up (the upper arrow) or down at `speed`: sets the value and
  // notifies, even when the value stayed at a limit.
  virtual void Spin(bool up, SpinSpeed speed) = 0;
  // The focus leaves: the text is rewritten from the clamped value.
  virtual void RewriteText() = 0;
  // A right-button press at `x` from the text's left edge: false when no
  // drag starts there.
  virtual bool BeginDrag(int x);
  // The drag moved by `steps` steps from its start: true when the value
  // changed.
  virtual bool DragTo(int steps);

  // The filter of typed characters; the letter edit replaces it.
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void stepBy(int steps) override;
  StepEnabled stepEnabled() const override;
  QValidator::State validate(QString& input, int& pos) const override;

 private:
  void RightPressed(QPoint point);
  bool Moved(QPoint point);
  void RightReleased();
  int SelectionStart() const;

  int id_;
  NumericKind kind_;
  int text_limit_;
  DragLineEdit* line_edit_;  // a child of this widget
  bool dragging_ = false;
  int drag_start_y_ = 0;
};

}  // namespace captrix
