/*
 * Turns a right-button press on a numeric text into a drag. LocateDragChar maps a pixel x to a
 * character by adding up character widths. The per-kind step functions then turn that character
 * into a place value. DragSteps converts vertical travel into whole steps, and DraggedValue
 * applies them, saturating instead of overflowing. All of these are stateless functions that the
 * edits call in that order.
 */
#include "shell/numeric_edits/digit_drag.h"

#include <cmath>
#include <limits>

#include "platform/base/ascii.h"

namespace captrix {
namespace {

// Vertical travel of one drag step.
constexpr int kPixelsPerStep = 8;

int DigitsFollowing(std::string_view text, int index) {
  int count = 0;
  for (auto at = static_cast<std::size_t>(index) + 1; at < text.size() && IsAsciiDigit(text[at]);
       ++at) {
    ++count;
  }
  return count;
}

std::int64_t PowerOfTen(int exponent) {
  std::int64_t value = 1;
  // The loop stops before the next multiplication could exceed the int64 range, so exponents above
  // 18 give 10 to the 18th.
  for (int i = 0; i < exponent && value <= std::numeric_limits<std::int64_t>::max() / 10; ++i) {
    value *= 10;
  }
  return value;
}

}  // namespace

DragHit LocateDragChar(std::string_view text, int x, const DigitMetrics& metrics, bool decimals) {
  const auto size = static_cast<int>(text.size());
  int pos = 0;
  int i = 0;
  // A character is passed only when x lies at or beyond its right edge, so the walk stops on the
  // character under x. E.g. "-12" with widths of 7 and x = 10 passes '-' (10 >= 7) but not '1' (10
  // < 14), giving index 1.
  while (i < size && text[i] == '-' && x >= pos + metrics.minus) {
    pos += metrics.minus;
    ++i;
  }
  const auto walk_digits = [&](int* counter) {
    while (i < size && IsAsciiDigit(text[i]) && x >= pos + metrics.digits[text[i] - '0']) {
      pos += metrics.digits[text[i] - '0'];
      ++i;
      if (counter != nullptr) {
        ++*counter;
      }
    }
  };
  walk_digits(nullptr);
  DragHit hit;
  if (decimals && i < size && text[i] == '.') {
    pos += metrics.point;
    ++i;
    // The place starts at 1, and each decimal digit passed raises it to match the digit x stops
    // on. A press on the point itself keeps place 0, with the index on the first decimal.
    if (pos < x) {
      hit.decimal_place = 1;
      walk_digits(&hit.decimal_place);
    }
  }
  // E.g. "1.25" pressed past its end walks both decimals to index 4, place 3, then steps back to
  // index 3, place 2.
  if (i == size && i > 0) {
    --i;
    // The place follows the character stepped back to.
    if (hit.decimal_place > 0) {
      --hit.decimal_place;
    }
  }
  hit.index = i;
  return hit;
}

std::optional<std::int64_t> IntDragStep(std::string_view text, int index) {
  if (index < 0 || index >= static_cast<int>(text.size()) || !IsAsciiDigit(text[index])) {
    return std::nullopt;
  }
  return PowerOfTen(DigitsFollowing(text, index));
}

std::optional<PixelDrag> PixelDragStep(std::string_view text, int index) {
  if (index < 0 || index >= static_cast<int>(text.size())) {
    return std::nullopt;
  }
  if (IsAsciiDigit(text[index])) {
    // E.g. a press on the '1' of "12.500" has one digit after it, so the step is 320, ten whole
    // pixels in 1/32 units.
    return PixelDrag{32 * PowerOfTen(DigitsFollowing(text, index)), index, 1};
  }
  if (text[index] == '.') {
    const int start = index + 1;
    return PixelDrag{1, start, static_cast<int>(text.size()) - start};
  }
  return std::nullopt;
}

std::optional<double> FloatDragStep(std::string_view text, const DragHit& hit) {
  if (hit.index < 0 || hit.index >= static_cast<int>(text.size()) ||
      !IsAsciiDigit(text[hit.index])) {
    return std::nullopt;
  }
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos || static_cast<std::size_t>(hit.index) < point) {
    return static_cast<double>(PowerOfTen(DigitsFollowing(text, hit.index)));
  }
  return std::pow(0.1, hit.decimal_place);
}

int DragSteps(int start_y, int y) {
  // Integer division truncates toward zero: moving from y 100 to 83 is 2 steps up, and moving to
  // 107 is 0 steps.
  return static_cast<int>((std::int64_t{start_y} - y) / kPixelsPerStep);
}

std::int64_t DraggedValue(std::int64_t start, int steps, std::int64_t step) {
  std::int64_t travel = 0;
  std::int64_t value = 0;
  if (__builtin_mul_overflow(std::int64_t{steps}, step, &travel) ||
      __builtin_add_overflow(start, travel, &value)) {
    // On overflow, the signs of steps and step decide which end of the range the result saturates
    // at.
    const bool up = (steps > 0) == (step > 0);
    return up ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  }
  return value;
}

}  // namespace captrix
