#pragma once

#include <cstdint>

#include "shell/numeric_edits/numeric_edit.h"

namespace captrix {

// An edit of one letter between two limits, for letter ranges. A typed
// letter is upper-cased and replaces the text when it lies within the
// limits; Backspace and Delete empty it, which reads as the lowest letter;
// anything else beeps, and so does every other key press itself (the field
// has no caret keys of its own). Its arrows run the other way from the
// number edits: the lower arrow goes on through the letters.
// User-interface thread only.
class TCharEdit final : public TNumericEdit {
 public:
  // The limits are upper-cased.
  TCharEdit(QWidget* parent, int id, std::int8_t lowest, std::int8_t highest);

  std::int8_t GetValue() const;
  // Clamps `value` and writes it, unless it equals the value read and
  // `force` is false. Sends no notice.
  void SetValue(std::int8_t value, bool force = false);
  // New limits, upper-cased; the text is rewritten clamped at once.
  void SetRange(std::int8_t lowest, std::int8_t highest);

  std::int8_t Lowest() const { return lowest_; }
  std::int8_t Highest() const { return highest_; }

 protected:
  void Spin(bool up, SpinSpeed speed) override;
  void RewriteText() override { SetValue(GetValue(), true); }
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::int8_t Clamped(std::int64_t value) const;

  std::int8_t lowest_;
  std::int8_t highest_;
};

}  // namespace captrix
