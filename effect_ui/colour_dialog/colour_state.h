#pragma once

#include <cstdint>

namespace captrix {

// The colour the colour windows edit and the one shown as "Old": colour
// words with the transparency in the top byte (0 opaque), both 0x0000FFFF
// at start. They outlive the windows; the windows' clients read the
// current colour when told it changed. User-interface thread only.
inline constexpr std::uint32_t kInitialColor = 0x0000FFFF;
std::uint32_t& CurrentColorWord();
std::uint32_t& OldColorWord();

}  // namespace captrix
