#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/fonts/font_types.h"
#include "platform/fonts/glyph_key.h"

namespace captrix {

// A device with one font selected: the font's glyph outlines and metrics.
// Character codes are 8-bit, or double-byte with the lead byte in the high
// half, in the code page of the font's character set. Stands in for a
// graphics device context holding a created font; used by one thread at a
// time.
class GlyphDevice {
 public:
  virtual ~GlyphDevice() = default;

  // The character's outline in the native format (GGO_NATIVE), unhinted and
  // untransformed. With an empty `buffer` returns the size the outline needs
  // (0 for a character without contours, such as a space); otherwise writes
  // the outline into `buffer` and returns its size. `metrics` is filled in
  // both cases. Returns kGdiError (metrics zeroed) for a code that maps to no
  // glyph, and for a buffer too small for the outline.
  virtual std::uint32_t GetGlyphOutline(std::uint16_t code, GLYPHMETRICS& metrics,
                                        std::span<std::byte> buffer) = 0;

  // The outline of the face's own glyph of `letter`, looked up by its
  // Unicode value, as GetGlyphOutline gives a code's: for a letter the code
  // page has no code for. kGdiError (metrics zeroed) where the face has no
  // glyph of its own for it; a device without such look-ups has none.
  virtual std::uint32_t GetLetterOutline(char32_t /*letter*/, GLYPHMETRICS& metrics,
                                         std::span<std::byte> /*buffer*/) {
    metrics = GLYPHMETRICS{};
    return kGdiError;
  }

  // The outline of the glyph `key` names: a code's or a letter's, as above.
  std::uint32_t OutlineOf(GlyphKey key, GLYPHMETRICS& metrics, std::span<std::byte> buffer) {
    return key.IsLetter() ? GetLetterOutline(key.Letter(), metrics, buffer)
                          : GetGlyphOutline(key.Code(), metrics, buffer);
  }

  // Metrics of the selected font; false when there are none.
  virtual bool GetTextMetrics(TEXTMETRICA& metrics) = 0;

  // Widths of the characters first..last into `widths` (last - first + 1
  // entries); a code that maps to no glyph gets zero widths. False when
  // `widths` is too small or last < first.
  virtual bool GetCharABCWidths(std::uint16_t first, std::uint16_t last, std::span<ABC> widths) = 0;

  // The face the font was made from, at most 31 characters: the requested
  // face under its own name when it was found, or under the requested name
  // when a metric-compatible substitute stands in for it (Liberation Sans for
  // Arial); else the family that stood in.
  virtual std::string GetTextFace() = 0;

  // The logical font the device's font was created from, as it was given.
  virtual const LOGFONTA& LogicalFont() const = 0;

  // Whether the face has a glyph of its own for `code`: false where it
  // would show its missing-glyph shape (an empty box) or nothing.
  virtual bool HasGlyph(std::uint16_t /*code*/) { return true; }

  // The letter a symbol font shows for `code`, told by the name of its
  // glyph; none under a text character set, or for a glyph whose name tells
  // no letter.
  virtual std::optional<char32_t> SymbolLetter(std::uint16_t /*code*/) { return std::nullopt; }
};

// Creates the font described by `font` and a device with it selected; null
// when no font at all can be loaded. Devices made from one font file share
// its face (and lock it while they load a glyph); fontconfig's choice for a
// face name, weight and slant is kept for the next request.
std::unique_ptr<GlyphDevice> CreateGlyphDevice(const LOGFONTA& font);

// The font files that devices hold open now, each counted once however many
// devices share it.
std::size_t OpenFontFaceCount();

// What CreateGlyphDevice makes its devices with in place of the system's
// fonts, as tests install one; null gives the system's fonts back.
using GlyphDeviceMaker = std::unique_ptr<GlyphDevice> (*)(const LOGFONTA& font);
void InstallGlyphDeviceMaker(GlyphDeviceMaker maker);

}  // namespace captrix
