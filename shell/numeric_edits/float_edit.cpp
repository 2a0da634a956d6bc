/*
 * Implements the float edit. A value is read by parsing the text and clamping it to [min_, max_]
 * in double, and written by formatting the clamped value. BeginDrag stores the starting value and
 * step, and each DragTo recomputes from them, so rounding does not build up over a long drag.
 */
#include "shell/numeric_edits/float_edit.h"

#include "shell/numeric_edits/numeric_text.h"

namespace captrix {
namespace {

// Characters of the text, the terminator included.
constexpr int kFloatTextLimit = 20;

}  // namespace

TFloatEdit::TFloatEdit(QWidget* parent, int id, float min, float max, float step)
    : TNumericEdit(parent, id, NumericKind::kFloat, kFloatTextLimit),
      min_(min),
      max_(max),
      step_(step) {}

float TFloatEdit::Clamped(double value) const {
  return static_cast<float>(
      ClampToLimits(value, static_cast<double>(min_), static_cast<double>(max_)));
}

float TFloatEdit::GetValue() const {
  const std::string text = TextBytes();
  if (text.empty()) {
    return min_;
  }
  return Clamped(ParseFloatText(text));
}

void TFloatEdit::SetValue(float value, bool force) {
  value = Clamped(static_cast<double>(value));
  if (!force && value == GetValue()) {
    return;
  }
  SetText(QString::fromStdString(FormatFloatText(value)));
}

void TFloatEdit::SetRange(float min, float max) {
  min_ = min;
  max_ = max;
  // GetValue already clamps to the new limits, so this unforced write finds the two values equal
  // and leaves the typed text in place.
  SetValue(GetValue(), false);
}

void TFloatEdit::Spin(bool up, SpinSpeed speed) {
  const double step = FloatSpinStep(step_, speed);
  SetValue(Clamped(static_cast<double>(GetValue()) + (up ? step : -step)), false);
  NotifyValueChanged();
}

bool TFloatEdit::BeginDrag(int x) {
  const std::string text = TextBytes();
  const DragHit hit = LocateDragChar(text, x, MeasureDigits(), true);
  const std::optional<double> step = FloatDragStep(text, hit);
  if (!step) {
    return false;
  }
  Select(hit.index, 1);
  drag_start_value_ = GetValue();
  drag_step_ = *step;
  return true;
}

bool TFloatEdit::DragTo(int steps) {
  const float value = Clamped(static_cast<double>(drag_start_value_) + steps * drag_step_);
  // An unchanged value returns false, so the caller posts no notice.
  if (value == GetValue()) {
    return false;
  }
  SetValue(value, false);
  return true;
}

}  // namespace captrix
