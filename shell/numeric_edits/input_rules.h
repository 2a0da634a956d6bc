#pragma once

#include <cstdint>

namespace captrix {

// The four numeric edits.
enum class NumericKind {
  kInt,    // a decimal integer
  kPixel,  // a length in 1/32 pixel shown in pixels
  kFloat,  // a float
  kChar,   // one letter
};

// Whether a typed character passes the filter of an int, pixel or float
// edit: digits; '.' in the pixel and float edits and ',' in the float edit;
// '-' only when the selection starts at 0. Control characters are not
// filtered and never reach here.
bool AcceptsTypedChar(NumericKind kind, char32_t c, int selection_start);

// The beep of a refused character: the exclamation beep, but the default
// beep (0) in the float edit.
unsigned RefusalBeep(NumericKind kind);

// Whether `c` may stand in the text of an edit of `kind` at all (pasted or
// dropped text is held to this).
bool IsNumericTextChar(NumericKind kind, char32_t c);

// The spin step chosen by the keys held: Ctrl over Shift over none.
enum class SpinSpeed { kPlain, kShift, kCtrl };
SpinSpeed SpinSpeedOf(bool ctrl_down, bool shift_down);

// The spin step of an int, pixel or letter edit: 1, 10, 100, or for pixels
// 1/32, 1 and 10 pixels (1, 32, 320).
std::int32_t IntSpinStep(NumericKind kind, SpinSpeed speed);
// The spin step of a float edit with plain step `step`.
double FloatSpinStep(float step, SpinSpeed speed);

// A letter limit or a typed letter upper-cased as the letter edit does: a
// code above '`' loses 32.
std::int8_t UpperCaseLimit(std::int8_t code);
// A typed letter: 'a' to 'z' become upper case, everything else stays.
char32_t UpperCaseTyped(char32_t c);
// Whether the letter edit takes code `c` (compared unsigned) between
// `lowest` and `highest`.
bool CharEditAccepts(char32_t c, std::int8_t lowest, std::int8_t highest);

}  // namespace captrix
