/*
 * Holds the per-kind rules the edits consult: which typed and stored characters are allowed, which
 * beep a refusal makes, the spin step for each modifier, and the letter edit's upper-casing and
 * range test. Each rule is a function of its arguments alone.
 */
#include "shell/numeric_edits/input_rules.h"

#include "platform/services/ui_hooks.h"

namespace captrix {

bool AcceptsTypedChar(NumericKind kind, char32_t c, int selection_start) {
  if (c >= '0' && c <= '9') {
    return true;
  }
  if (c == '-') {
    // A '-' is allowed only as the first character, so a second minus, or one inside the number,
    // is refused.
    return selection_start == 0;
  }
  if (c == '.') {
    return kind == NumericKind::kPixel || kind == NumericKind::kFloat;
  }
  if (c == ',') {
    return kind == NumericKind::kFloat;
  }
  return false;
}

unsigned RefusalBeep(NumericKind kind) {
  return kind == NumericKind::kFloat ? 0 : kBeepExclamation;
}

bool IsNumericTextChar(NumericKind kind, char32_t c) {
  if (kind == NumericKind::kChar) {
    // The letter edit lets any Latin-1 code through here; its own key handler then checks the
    // limits.
    return c < 0x100;
  }
  return (c >= '0' && c <= '9') || c == '-' || c == ' ' ||
         (c == '.' && kind != NumericKind::kInt) || (c == ',' && kind == NumericKind::kFloat);
}

SpinSpeed SpinSpeedOf(bool ctrl_down, bool shift_down) {
  if (ctrl_down) {
    return SpinSpeed::kCtrl;
  }
  return shift_down ? SpinSpeed::kShift : SpinSpeed::kPlain;
}

std::int32_t IntSpinStep(NumericKind kind, SpinSpeed speed) {
  const bool pixels = kind == NumericKind::kPixel;
  switch (speed) {
    case SpinSpeed::kCtrl:
      // Pixel steps are counted in 1/32 pixel: 32 is one pixel and 320 is ten.
      return pixels ? 320 : 100;
    case SpinSpeed::kShift:
      return pixels ? 32 : 10;
    case SpinSpeed::kPlain:
      break;
  }
  return 1;
}

double FloatSpinStep(float step, SpinSpeed speed) {
  switch (speed) {
    case SpinSpeed::kCtrl:
      return 100.0 * static_cast<double>(step);
    case SpinSpeed::kShift:
      return 10.0 * static_cast<double>(step);
    case SpinSpeed::kPlain:
      break;
  }
  return static_cast<double>(step);
}

std::int8_t UpperCaseLimit(std::int8_t code) {
  // Codes above '`' lose 32, which maps 'a' through 'z' onto 'A' through 'Z'. Negative codes are
  // left unchanged.
  return code > '`' ? static_cast<std::int8_t>(code - 32) : code;
}

char32_t UpperCaseTyped(char32_t c) {
  return c >= 'a' && c <= 'z' ? c - 32 : c;
}

bool CharEditAccepts(char32_t c, std::int8_t lowest, std::int8_t highest) {
  // Both limits are read as unsigned bytes, so a limit of -1 compares as 255.
  return c >= static_cast<std::uint8_t>(lowest) && c <= static_cast<std::uint8_t>(highest);
}

}  // namespace captrix
