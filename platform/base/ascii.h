#pragma once

#include <algorithm>
#include <string_view>

namespace captrix {

// `c` with an ASCII capital made small; every other byte (code-page and UTF-8
// bytes above 0x7F included) as it is.
constexpr char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether `c` is an ASCII digit, in any locale.
constexpr bool IsAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}

// Whether `a` and `b` are equal when ASCII letters are compared without
// regard to case, as the platform compares face and storage names.
constexpr bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

}  // namespace captrix
