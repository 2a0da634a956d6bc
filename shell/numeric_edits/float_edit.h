#pragma once

#include "shell/numeric_edits/numeric_edit.h"

namespace captrix {

// An edit of a float within [min, max], shown with three decimals ("%1.3f")
// and read with ',' taken as the decimal point, whatever the locale. Text
// limit 20; spin steps of 1, 10 and 100 times its step; a drag of a digit
// steps its place value. Empty text reads as min. User-interface thread
// only.
class TFloatEdit final : public TNumericEdit {
 public:
  TFloatEdit(QWidget* parent, int id, float min, float max, float step);

  float GetValue() const;
  // Clamps `value` and writes it, unless it equals the value read and
  // `force` is false. Sends no notice.
  void SetValue(float value, bool force = false);
  // New limits; the text stays until the next spin, drag or loss of focus.
  void SetRange(float min, float max);

  float Min() const { return min_; }
  float Max() const { return max_; }

 protected:
  void Spin(bool up, SpinSpeed speed) override;
  void RewriteText() override { SetValue(GetValue(), true); }
  bool BeginDrag(int x) override;
  bool DragTo(int steps) override;

 private:
  float Clamped(double value) const;

  float min_;
  float max_;
  float step_;
  float drag_start_value_ = 0;
  double drag_step_ = 0;
};

}  // namespace captrix
