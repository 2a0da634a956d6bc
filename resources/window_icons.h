#pragma once

#include <array>
#include <string_view>

namespace captrix::resources {

// Icon ids of the program's windows.
inline constexpr int kApplicationIcon = 9901;
inline constexpr int kCollectionIcon = 9902;
inline constexpr int kRegionIcon = 9904;
// The icon the desktop shows for session files; no window of the program
// shows it.
inline constexpr int kSessionFileIcon = 9930;

// The size of a window icon in pixels.
inline constexpr int kWindowIconSize = 16;

// A window icon: 16 rows of 16 letters, each letter an ink colour of the
// toolbar glyphs (GlyphInkColor) or a blank for a clear pixel.
struct WindowIcon {
  int id;
  std::array<std::string_view, kWindowIconSize> rows;
};

// The icon `id`, or null.
const WindowIcon* FindWindowIcon(int id);

}  // namespace captrix::resources
