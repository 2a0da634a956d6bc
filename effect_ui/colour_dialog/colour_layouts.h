#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "effect_ui/colour_models/colour_models.h"

namespace captrix {

// The radio buttons of the colour window's "Mode" group.
inline constexpr int kHslButton = 5006;
inline constexpr int kHsvButton = 5005;
inline constexpr int kHlsButton = 5004;
inline constexpr int kRgbButton = 5003;
inline constexpr int kBrgButton = 5032;
inline constexpr int kGbrButton = 5031;
inline constexpr int kTableButton = 5007;

// How one "Mode" button shows the colour: the mode of the three number
// fields with their labels, unit labels (string ids, 0 for none) and
// maxima; the mode of the box and the slider, whose first component is the
// slider's, and the value that component is held at in the box's picture.
// The box shows the first field across and the second upwards, the slider
// the third. "Table" shows the colour list instead of box and slider.
struct ColorLayout {
  int button;
  ColorMode field_mode;
  std::array<int, 3> labels;
  std::array<int, 3> units;
  ColorMode box_mode;
  std::array<std::int32_t, 3> maxima;
  std::int32_t fixed;
  bool table;
};

inline constexpr std::array<ColorLayout, 7> kColorLayouts = {{
    {kRgbButton, 0, {5383, 5384, 5385}, {0, 0, 0}, 2, {255, 255, 255}, 0, false},
    {kGbrButton, 1, {5384, 5385, 5383}, {0, 0, 0}, 0, {255, 255, 255}, 0, false},
    {kBrgButton, 2, {5385, 5383, 5384}, {0, 0, 0}, 1, {255, 255, 255}, 0, false},
    {kHlsButton, 9, {5379, 5382, 5380}, {5377, 5378, 5378}, 11, {359, 100, 100}, 100, false},
    {kHsvButton, 12, {5379, 5380, 5381}, {5377, 5378, 5378}, 14, {359, 100, 100}, 100, false},
    {kHslButton, 15, {5379, 5380, 5382}, {5377, 5378, 5378}, 17, {359, 100, 100}, 50, false},
    {kTableButton, 15, {5379, 5380, 5382}, {5377, 5378, 5378}, 17, {359, 100, 100}, 50, true},
}};

// The layout of radio button `button`, or none.
std::optional<ColorLayout> ColorLayoutOf(int button);

}  // namespace captrix
