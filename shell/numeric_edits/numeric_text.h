#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace captrix {

// The texts of the numeric edits and their values. Parsing is done in 64
// bits and saturates, so that the longest texts the edits take cannot
// overflow; the callers clamp to their own ranges.

// `value` within [min, max]: above max gives max, then below min gives min
// (so min wins when the limits cross).
template <typename T>
constexpr T ClampToLimits(T value, T min, T max) {
  if (value > max) {
    value = max;
  }
  if (value < min) {
    value = min;
  }
  return value;
}

// A decimal integer as the C library reads one: leading blanks, an
// optional sign, then digits up to the first other character; 0 when there
// are none.
std::int64_t ParseIntText(std::string_view text);

// A length in 1/32 pixel from pixels with decimals: "1.5" gives 48,
// "-0.25" gives -8; the fraction is rounded to the nearest 1/32 with an
// exact half going down. Leading blanks are skipped; every '-' before the
// number marks it negative.
std::int64_t ParsePixelText(std::string_view text);

// A length in 1/32 pixel shown in pixels with three decimals: 48 gives
// "1.500", -8 gives "-0.250".
std::string FormatPixelText(std::int32_t value);

// A decimal number, reading ',' as the decimal point and ignoring the
// locale: leading blanks, then the longest number at the start; 0 when
// there is none.
double ParseFloatText(std::string_view text);

// A number with three decimals ("%1.3f" in the C locale).
std::string FormatFloatText(float value);

}  // namespace captrix
