#pragma once

#include <string>

namespace captrix {

// Whether the face `index` of the font file at `path` maps its characters
// by a symbol map, so that the platform lists it with the symbol character
// set alone: a symbol character map (Microsoft's symbol encoding), or a
// Type 1 or CFF font's own encoding ("font specific", as symbol and
// dingbat faces have). Known answers are kept; any thread.
bool HasSymbolMap(const std::string& path, int index);

}  // namespace captrix
