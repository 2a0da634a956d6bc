#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/effects/effect_tables.h"
#include "engine/raster/pixel_buffer.h"
#include "platform/fonts/font_types.h"

namespace captrix {

// The font dialog's preview, drawn by the engine's own glyph rasteriser:
// black antialiased glyphs over opaque white. No widgets here.

// The preview keeps at most this many bytes of its sample text, and draws
// at most kPreviewDrawnBytes of them.
inline constexpr std::size_t kPreviewTextBytes = 31;
inline constexpr std::size_t kPreviewDrawnBytes = 16;

// The glyph transform of a width percentage and a tilt in degrees (held
// within -60..60): eM11 = width x 65536 / 100, eM21 = tan(tilt) x 65536 +
// 0.5 truncated (0 without tilt), eM22 = 1.0 (the outlines run y up).
MAT2 PreviewMatrix(std::int32_t width, std::int32_t tilt);

// The character codes the preview draws from `sample`: characters are taken
// while fewer than kPreviewDrawnBytes bytes were, a double-byte one of
// `code_page` as one code with its lead byte in the high half.
std::vector<std::uint16_t> PreviewCodes(std::string_view sample, int code_page);

// Covers pixels of `buffer` with a glyph's mask of `width` x `height`
// cells (rows top first; signed 1/32-pixel distances to the outline,
// positive inside) whose top-left cell lies at (left, top): with index =
// distance + 15, an index at or above the profile's full length makes the
// pixel opaque, one from 1 up scales its transparency by (65536 -
// coverage[index]) / 65536, and lower ones leave it. Cells outside the
// buffer are skipped.
void CompositeGlyphMask(PixelBuffer32& buffer, std::span<const std::int16_t> cells,
                        std::int32_t width, std::int32_t height, std::int32_t left,
                        std::int32_t top, const EdgeProfile& profile);

// Puts opaque white under what is drawn: each colour byte of a pixel with
// transparency t gains (255 x 0xFF00 x t) >> 24, and t becomes 0.
void CompositeOverWhite(std::span<Pixel32> pixels);

// What the preview shows: the edited font and the three numbers of the
// system's own text rendering, and its sample: code-page bytes of the
// edited font, or letters (a text box's), which are drawn when given.
struct FontPreviewRequest {
  LOGFONTA font;
  std::int32_t tilt = 0;
  std::int32_t width = 100;
  std::int32_t step = 100;
  std::string_view text;
  std::u32string_view letters = {};
};

// The code page the preview reads its sample in: that of the font the
// request's face is drawn with, the default character set's when the face
// cannot be had in the one asked for.
int PreviewCodePage(const LOGFONTA& font);

// The preview of `width` x `height` pixels: the sample's characters from
// the left edge on the baseline at 3/4 of the height, each advanced by
// (step x advance + 50) / 100, until the right edge or the drawn bytes run
// out. A face that cannot be had in the requested character set is drawn
// in the default one; a character without an outline is skipped (the pen
// stays). Letters are written as a text box writes them (WriteLetter): each
// in the edited face's script that holds it, so that a Western font draws
// Vietnamese letters in its code page 1258 script, at most
// kPreviewDrawnBytes letters; a letter no script holds is left out. A mark
// takes no advance and sits over its letter as a text box places it.
// Throws std::bad_alloc when memory runs out.
PixelBuffer32 RenderFontPreview(const FontPreviewRequest& request, std::int32_t width,
                                std::int32_t height);

}  // namespace captrix
