#pragma once

#include <cstdint>

#include "shell/numeric_edits/numeric_edit.h"

namespace captrix {

// An edit of a signed 32-bit value within [min, max]. Empty text reads as
// min; any text reads clamped (above max gives max, then below min gives
// min). User-interface thread only.
class IntegerEdit : public TNumericEdit {
 public:
  std::int32_t GetValue() const;
  // Clamps `value` and writes it, unless it equals the value shown and
  // `force` is false. Sends no notice.
  void SetValue(std::int32_t value, bool force = false);
  // New limits; the text stays as it is until the next spin, drag or loss
  // of focus.
  void SetRange(std::int32_t min, std::int32_t max);

  std::int32_t Min() const { return min_; }
  std::int32_t Max() const { return max_; }

 protected:
  IntegerEdit(QWidget* parent, int id, NumericKind kind, std::int32_t min, std::int32_t max);

  // The value of a text, unclamped.
  virtual std::int64_t ParseText(const std::string& text) const = 0;
  virtual QString FormatValue(std::int32_t value) const = 0;
  // The step of a drag pressed at `x`, after selecting what it moves.
  virtual std::optional<std::int64_t> PlanDrag(int x) = 0;

  void Spin(bool up, SpinSpeed speed) override;
  void RewriteText() override { SetValue(GetValue(), true); }
  bool BeginDrag(int x) override;
  bool DragTo(int steps) override;

 private:
  std::int32_t Clamped(std::int64_t value) const;

  std::int32_t min_;
  std::int32_t max_;
  std::int32_t drag_start_value_ = 0;
  std::int64_t drag_step_ = 0;
};

// A decimal integer: text limit 10, spin steps 1, 10 and 100, and a drag
// of a digit steps its place value.
class TIntEdit final : public IntegerEdit {
 public:
  TIntEdit(QWidget* parent, int id, std::int32_t min, std::int32_t max);

 protected:
  std::int64_t ParseText(const std::string& text) const override;
  QString FormatValue(std::int32_t value) const override;
  std::optional<std::int64_t> PlanDrag(int x) override;
};

// A length in 1/32 pixel shown as pixels with three decimals: text limit
// 10, spin steps 1/32, 1 and 10 pixels; a drag of a digit of the whole
// pixels steps its place value in pixels, a drag on the fraction steps
// 1/32 pixel.
class TPixelIntEdit final : public IntegerEdit {
 public:
  TPixelIntEdit(QWidget* parent, int id, std::int32_t min, std::int32_t max);

 protected:
  std::int64_t ParseText(const std::string& text) const override;
  QString FormatValue(std::int32_t value) const override;
  std::optional<std::int64_t> PlanDrag(int x) override;
};

}  // namespace captrix
