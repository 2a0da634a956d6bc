#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace captrix {

// Dragging a digit of a numeric edit up and down with the right button:
// the digit under the press is found from the widths of the characters,
// its place value becomes the step, and every 8 pixels of vertical travel
// add or take one step. All arithmetic is 64-bit and saturates; the edits
// clamp to their ranges.

// Widths in pixels of the characters of a numeric text: '-' counts as an
// average digit.
struct DigitMetrics {
  int minus = 0;
  int point = 0;
  std::array<int, 10> digits{};
};

// The character a press lands on.
struct DragHit {
  int index = 0;
  // In the float edit's decimals: 1 for the first decimal digit, 2 for the
  // second and so on; 0 on the integer part or on the point itself.
  int decimal_place = 0;
};

// Walks the text from its left edge to `x`: over a leading '-', over the
// digits, and with `decimals` over the point and the decimal digits. A
// press past the end lands on the last character.
DragHit LocateDragChar(std::string_view text, int x, const DigitMetrics& metrics, bool decimals);

// A drag of an integer edit: the step is 10 to the power of the digits
// that follow the pressed one. None unless a digit was pressed.
std::optional<std::int64_t> IntDragStep(std::string_view text, int index);

// A drag of a pixel edit: a digit of the whole pixels selects itself and
// steps 32 times its place value; the point selects the whole fraction and
// steps 1/32 pixel.
struct PixelDrag {
  std::int64_t step = 0;
  int select_start = 0;
  int select_length = 0;
};
std::optional<PixelDrag> PixelDragStep(std::string_view text, int index);

// A drag of a float edit: a digit of the integer part steps its place
// value, a decimal digit 0.1 to the power of its place; a press on the
// point (which lands on the first decimal) steps 1.
std::optional<double> FloatDragStep(std::string_view text, const DragHit& hit);

// The steps of a drag from `start_y` to `y`: each 8 pixels up is one,
// truncated toward zero.
int DragSteps(int start_y, int y);

// `start` moved by `steps` steps of `step`, saturating.
std::int64_t DraggedValue(std::int64_t start, int steps, std::int64_t step);

}  // namespace captrix
