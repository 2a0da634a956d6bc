#pragma once

#include <array>
#include <string_view>

namespace captrix::resources {

// The side of a cursor image in pixels.
inline constexpr int kCursorSize = 16;

// One of the program's cursor resources: 16 rows of 16 letters ('K'
// black, 'W' white, '.' clear) and the hot spot.
struct CursorImage {
  int id;
  int hot_x;
  int hot_y;
  std::array<std::string_view, kCursorSize> rows;
};

// The image of cursor resource `id` (24001 to 24020), or null.
const CursorImage* FindCursorImage(int id);

}  // namespace captrix::resources
