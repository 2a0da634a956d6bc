#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "document/collection/clip_collection.h"
#include "document/objects/graphic_object.h"

namespace captrix {

// What a new style takes from a region object. No widgets here.

// The name of a new style without one: "Style%03d" of a process-wide count
// that starts at 0 and is raised before each use.
std::string NextStyleName();

// The sample a style keeps of `object`: a shape's clone (which shares its
// effect list), or for a text box a new text box holding its sample text's
// first character (a double-byte one whole) in its typing font and effect
// list, with its first paragraph's format, laid out once. Null when memory
// runs out.
GObjectRef MakeClipSample(TGObject& object);

// A style of `object`'s sample over `background`, named `name` (cut to 127
// bytes; the next default name when empty); null when no sample can be
// made.
std::unique_ptr<ClipStyle> MakeClipStyle(TGObject& object, std::uint32_t background,
                                         std::string_view name);

}  // namespace captrix
