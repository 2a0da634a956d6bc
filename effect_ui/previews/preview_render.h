#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "document/objects/graphic_object.h"
#include "document/text/text_model.h"
#include "engine/effects/effect_list.h"
#include "engine/raster/pixel_buffer.h"

namespace captrix {

class TLFont;

// What the effect list previews draw, as plain functions over pixel
// buffers (rows bottom-up). No widgets here. User-interface thread only.

// The most bytes of sample text a preview keeps and hands back.
inline constexpr std::size_t kSampleTextBytes = 80;

// The sample line of `text` (code-page bytes of the font's character set):
// a lead byte takes the byte after it as one double-byte character, a
// lead byte at the very end stands alone; each character holds `font` and
// `list`. Null when memory runs out.
std::unique_ptr<TLString> MakeSampleLine(std::string_view text, TLFont& font, TLNEffectList& list);

// The line's characters as code-page bytes, at most kSampleTextBytes of
// them: a double-byte character that would not fit whole is left out.
std::string SampleLineText(const TLString& line);

// Lays the line out and removes the first character that is less than half
// visible in `width` pixels (its running advance plus half its own passes
// the width) and every character after it; a mark goes with its letter.
void TrimSampleLine(TLString& line, std::int32_t width);

// Draws the sample line, laid out afresh, centred in `bounds` (whose left
// and top are 0): for each pass from 0 to 25, every character but the
// blanks in order, through `list`, inside `clip`; each mark over its letter
// as the box draws it.
void RenderSampleLine(TLString& line, const TLNEffectList& list, std::span<Pixel32> pixels,
                      const Rect& bounds, const Rect& clip);

// Draws `object` with `list` in place of its own list, centred in `bounds`
// (whose left and top are 0), inside `clip`; the object's own list is put
// back afterwards.
void RenderObjectSample(TGObject& object, TLNEffectList& list, std::span<Pixel32> pixels,
                        const Rect& bounds, const Rect& clip);

// Puts `background` (an engine colour word) under what is drawn and, when
// the background is not opaque, the transparency grid under that. Every
// pixel ends opaque when the background has a transparency; with an opaque
// background every pixel ends opaque too.
void FinishPreview(std::span<Pixel32> pixels, const Rect& bounds, std::uint32_t background);

}  // namespace captrix
