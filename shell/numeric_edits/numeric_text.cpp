/*
 * Converts between the texts of the numeric edit fields and their values: plain integers, lengths
 * in 1/32 pixel, and decimal numbers. Each parser skips leading blanks and takes a sign and then
 * leading digits, building whole numbers in 64 bits through LeadingDigits, which stops adding once
 * kSaturated is reached, so very long texts cannot overflow. ParsePixelText splits the text at its
 * first '.', rounds the decimals to 1/32 and hands the whole part to ParseIntText. The formatters
 * print three fixed decimals with std::to_chars.
 */
#include "shell/numeric_edits/numeric_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

#include "platform/base/ascii.h"

namespace captrix {
namespace {

// Digits stop being added once the value reaches this bound, so value * 10 + 9 stays inside int64.
// ParsePixelText divides it by 32 to clamp the whole pixels, so that multiplying them back by 32
// cannot overflow.
constexpr std::int64_t kSaturated = std::numeric_limits<std::int64_t>::max() / 10 - 10;

bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view SkipBlanks(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && IsWhiteSpace(text[at])) {
    ++at;
  }
  return text.substr(at);
}

// The leading digits of `text` as a number, held below overflow; `count`
// receives how many digits there were.
std::int64_t LeadingDigits(std::string_view text, std::size_t* count = nullptr) {
  std::int64_t value = 0;
  std::size_t at = 0;
  for (; at < text.size() && IsAsciiDigit(text[at]); ++at) {
    // The remaining digits are still counted but not added, so the result is at most about 10 ×
    // kSaturated + 9 and negating it is always defined.
    if (value < kSaturated) {
      value = value * 10 + (text[at] - '0');
    }
  }
  if (count != nullptr) {
    *count = at;
  }
  return value;
}

}  // namespace

std::int64_t ParseIntText(std::string_view text) {
  text = SkipBlanks(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const std::int64_t value = LeadingDigits(text);
  return negative ? -value : value;
}

std::int64_t ParsePixelText(std::string_view text) {
  text = SkipBlanks(text);
  bool negative = false;
  // Repeated minus signs make the number negative only once, so "--2" reads as -64.
  while (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  std::int64_t fraction = 0;
  const std::size_t point = text.find('.');
  if (point != std::string_view::npos) {
    // Decimals past the twelfth cannot move the result by a 1/32 step.
    std::size_t digits = 0;
    // Counts only the digits right after the point, so "1.5px" counts 1 digit.
    LeadingDigits(text.substr(point + 1), &digits);
    // Twelve digits keep the divisor at 10^12 and 32 × decimals below 3.2 × 10^13, well inside
    // int64.
    digits = std::min<std::size_t>(digits, 12);
    if (digits > 0) {
      const std::int64_t decimals = LeadingDigits(text.substr(point + 1, digits));
      std::int64_t divisor = 1;
      for (std::size_t i = 0; i < digits; ++i) {
        divisor *= 10;
      }
      // The nearest 1/32 with an exact half going down.
      fraction = (32 * decimals + divisor / 2 - 1) / divisor;
    }
    // The whole part is read from the text before the point only, so "-.5" has a whole part of 0
    // and gives -16.
    text = text.substr(0, point);
  }
  const std::int64_t whole = ParseIntText(text);
  const std::int64_t value =
      std::clamp<std::int64_t>(whole, -(kSaturated / 32), kSaturated / 32) * 32 + fraction;
  return negative ? -value : value;
}

std::string FormatPixelText(std::int32_t value) {
  // Widened first so that negating INT32_MIN has a magnitude that fits.
  const std::int64_t magnitude = value < 0 ? -std::int64_t{value} : value;
  std::array<char, 32> buffer{};
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                    static_cast<double>(magnitude) * 0.03125, std::chars_format::fixed, 3);
  std::string text(buffer.data(), result.ptr);
  return value < 0 ? "-" + text : text;
}

double ParseFloatText(std::string_view text) {
  // A copy is needed because commas are rewritten in place.
  std::string copy(SkipBlanks(text));
  for (char& c : copy) {
    if (c == ',') {
      c = '.';
    }
  }
  std::string_view number = copy;
  bool negative = false;
  if (!number.empty() && (number.front() == '-' || number.front() == '+')) {
    negative = number.front() == '-';
    number.remove_prefix(1);
  }
  double value = 0;
  // The sign is removed first because from_chars rejects a leading '+'. In fixed format no
  // exponent is read, so "2e3" gives 2.
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                      std::chars_format::fixed);
  // On a range error from_chars leaves value as it was, so the largest double is set here instead.
  // The sign is still applied below.
  if (result.ec == std::errc::result_out_of_range) {
    value = std::numeric_limits<double>::max();
  } else if (result.ec != std::errc()) {
    // When there are no digits, as in "" or "abc", the result is 0.
    value = 0;
  }
  return negative ? -value : value;
}

std::string FormatFloatText(float value) {
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                    static_cast<double>(value), std::chars_format::fixed, 3);
  // A failed conversion returns the zero text rather than a partial buffer.
  if (result.ec != std::errc()) {
    return "0.000";
  }
  return std::string(buffer.data(), result.ptr);
}

}  // namespace captrix
