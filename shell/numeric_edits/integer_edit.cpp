/*
 * Implements the 32-bit integer edits. IntegerEdit keeps the limits, the clamping, spinning and
 * drag state, and gets parsing, formatting and the drag step from its subclass through three
 * virtual methods. TIntEdit works on plain decimal text. TPixelIntEdit stores 1/32 pixel, shows
 * pixels, and picks either a whole-pixel digit or the whole fraction for a drag. Arithmetic runs
 * in 64 bits and is clamped back to the limits before narrowing to 32 bits.
 */
#include "shell/numeric_edits/integer_edit.h"

#include "shell/numeric_edits/numeric_text.h"

namespace captrix {
namespace {

// Characters of the texts, the terminator included.
constexpr int kIntTextLimit = 10;

}  // namespace

IntegerEdit::IntegerEdit(QWidget* parent, int id, NumericKind kind, std::int32_t min,
                         std::int32_t max)
    : TNumericEdit(parent, id, kind, kIntTextLimit), min_(min), max_(max) {}

std::int32_t IntegerEdit::Clamped(std::int64_t value) const {
  return static_cast<std::int32_t>(
      ClampToLimits<std::int64_t>(value, std::int64_t{min_}, std::int64_t{max_}));
}

std::int32_t IntegerEdit::GetValue() const {
  const std::string text = TextBytes();
  if (text.empty()) {
    return min_;
  }
  return Clamped(ParseText(text));
}

void IntegerEdit::SetValue(std::int32_t value, bool force) {
  value = Clamped(value);
  if (!force && value == GetValue()) {
    return;
  }
  SetText(FormatValue(value));
}

void IntegerEdit::SetRange(std::int32_t min, std::int32_t max) {
  min_ = min;
  max_ = max;
  // GetValue already clamps to the new limits, so this unforced write finds the two values equal
  // and is skipped. The text stays until a later forced rewrite.
  SetValue(GetValue(), false);
}

void IntegerEdit::Spin(bool up, SpinSpeed speed) {
  const std::int64_t step = IntSpinStep(Kind(), speed);
  // The sum is computed in 64 bits so that a step past the 32-bit range clamps instead of
  // wrapping. E.g. 2147483647 plus 100 clamps to a max of 2147483647.
  const std::int64_t value = std::int64_t{GetValue()} + (up ? step : -step);
  SetValue(Clamped(value), false);
  // The notice is posted even when the value stayed at a limit.
  NotifyValueChanged();
}

bool IntegerEdit::BeginDrag(int x) {
  const std::optional<std::int64_t> step = PlanDrag(x);
  if (!step) {
    return false;
  }
  drag_start_value_ = GetValue();
  drag_step_ = *step;
  return true;
}

bool IntegerEdit::DragTo(int steps) {
  // Each move starts again from the value at the press, so dragging back to the start restores
  // that value exactly.
  const std::int32_t value = Clamped(DraggedValue(drag_start_value_, steps, drag_step_));
  if (value == GetValue()) {
    return false;
  }
  SetValue(value, false);
  return true;
}

TIntEdit::TIntEdit(QWidget* parent, int id, std::int32_t min, std::int32_t max)
    : IntegerEdit(parent, id, NumericKind::kInt, min, max) {}

std::int64_t TIntEdit::ParseText(const std::string& text) const {
  return ParseIntText(text);
}

QString TIntEdit::FormatValue(std::int32_t value) const {
  return QString::number(value);
}

std::optional<std::int64_t> TIntEdit::PlanDrag(int x) {
  const std::string text = TextBytes();
  const DragHit hit = LocateDragChar(text, x, MeasureDigits(), false);
  const std::optional<std::int64_t> step = IntDragStep(text, hit.index);
  if (step) {
    // The pressed digit is highlighted only when a drag will start.
    Select(hit.index, 1);
  }
  return step;
}

TPixelIntEdit::TPixelIntEdit(QWidget* parent, int id, std::int32_t min, std::int32_t max)
    : IntegerEdit(parent, id, NumericKind::kPixel, min, max) {}

std::int64_t TPixelIntEdit::ParseText(const std::string& text) const {
  return ParsePixelText(text);
}

QString TPixelIntEdit::FormatValue(std::int32_t value) const {
  return QString::fromStdString(FormatPixelText(value));
}

std::optional<std::int64_t> TPixelIntEdit::PlanDrag(int x) {
  const std::string text = TextBytes();
  // Without decimals the walk stops at the point, so any press on the fraction lands on the point
  // and steps 1/32 pixel.
  const DragHit hit = LocateDragChar(text, x, MeasureDigits(), false);
  const std::optional<PixelDrag> drag = PixelDragStep(text, hit.index);
  if (!drag) {
    return std::nullopt;
  }
  Select(drag->select_start, drag->select_length);
  return drag->step;
}

}  // namespace captrix
