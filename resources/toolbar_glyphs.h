#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace captrix::resources {

// The size of a toolbar button's glyph in pixels.
inline constexpr int kGlyphSize = 16;

// A toolbar button's glyph, whose id is the button's command id: 16 rows
// of 16 letters, each letter an ink colour.
struct ToolbarGlyph {
  int id;
  std::array<std::string_view, kGlyphSize> rows;
};

// The glyph of command `id`, or null.
const ToolbarGlyph* FindToolbarGlyph(int id);

// The colour of ink `letter` as 0xRRGGBB; nothing for an unknown letter.
std::optional<std::uint32_t> GlyphInkColor(char letter);

}  // namespace captrix::resources
