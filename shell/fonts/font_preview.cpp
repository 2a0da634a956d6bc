#include "shell/fonts/font_preview.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <utility>

#include "document/text/letter_marks.h"
#include "engine/core/saturate.h"
#include "engine/core/text_exception.h"
#include "engine/masks/distance_builder.h"
#include "engine/masks/font.h"
#include "platform/base/ascii.h"
#include "platform/fonts/code_page.h"
#include "platform/fonts/face_names.h"
#include "platform/fonts/font_types.h"
#include "platform/fonts/glyph_device.h"
#include "platform/fonts/letter_composition.h"
#include "platform/fonts/letter_scripts.h"

namespace captrix {
namespace {

// Index = distance + kIndexBias: the half-pixel band around the outline.
constexpr std::int32_t kIndexBias = 15;
constexpr std::uint32_t kFullCoverage = 0x10000;

// The font made for the request; in the default character set when the
// face the device found is another than the one asked for.
std::unique_ptr<GlyphDevice> PreviewDevice(const LOGFONTA& font) {
  std::unique_ptr<GlyphDevice> device = CreateGlyphDevice(font);
  if (device != nullptr && EqualIgnoringAsciiCase(device->GetTextFace(), FaceNameOf(font))) {
    return device;
  }
  LOGFONTA fallback = font;
  fallback.lfCharSet = kDefaultCharset;
  return CreateGlyphDevice(fallback);
}

// One character the preview draws: a code of a device's font, or a letter
// the face draws with its marks as one glyph.
struct PreviewChar {
  GlyphDevice* device;
  GlyphKey key;
  std::uint8_t mark_class;
};

// The edited face in the scripts the sample's letters take, each made once,
// as a text box makes them: the character set asked for is kept.
class ScriptDevices {
 public:
  explicit ScriptDevices(const LOGFONTA& font) : font_(font) {}

  // Null when no font can be made.
  GlyphDevice* In(std::uint8_t charset) {
    std::unique_ptr<GlyphDevice>& device = made_[charset];
    if (device == nullptr) {
      LOGFONTA request = font_;
      request.lfCharSet = charset;
      device = CreateGlyphDevice(request);
    }
    return device.get();
  }

 private:
  const LOGFONTA& font_;
  std::map<std::uint8_t, std::unique_ptr<GlyphDevice>> made_;
};

// The characters of the sample's bytes, in the preview's font.
std::vector<PreviewChar> CharsOfBytes(std::string_view text, GlyphDevice& device) {
  const int code_page = CodePageOfCharset(device.LogicalFont().lfCharSet);
  std::vector<PreviewChar> chars;
  for (const std::uint16_t code : PreviewCodes(text, code_page)) {
    chars.push_back({&device, code, MarkClassOf(code_page, code)});
  }
  return chars;
}

// The characters of the sample's letters, each letter joined with the marks
// after it where Unicode has one letter for them, as a box joins them.
std::vector<PreviewChar> CharsOfLetters(std::u32string_view letters, std::uint8_t charset,
                                        ScriptDevices& devices) {
  std::vector<PreviewChar> chars;
  std::size_t taken = 0;
  for (const char32_t letter : ComposeLetters(letters)) {
    const bool mark = CombiningClass(letter) != 0;
    if (!mark && taken == kPreviewDrawnBytes) {
      break;
    }
    const std::optional<WrittenLetter> written = WriteLetter(letter, charset);
    GlyphDevice* device = written ? devices.In(written->charset) : nullptr;
    if (device == nullptr) {
      continue;  // no script holds it: a box refuses it
    }
    taken += mark ? 0 : 1;
    const int code_page = CodePageOfCharset(written->charset);
    for (const char16_t code : written->codes) {
      chars.push_back({device, code, MarkClassOf(code_page, code)});
    }
  }
  return chars;
}

// Joins each letter with the marks after it that the face draws as the
// composed letter's own glyph, as a box's line does.
void JoinComposedLetters(std::vector<PreviewChar>& chars) {
  std::vector<PreviewChar> joined;
  joined.reserve(chars.size());
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const PreviewChar& letter = chars[i];
    joined.push_back(letter);
    std::vector<std::uint16_t> codes{letter.key.Code()};
    for (std::size_t next = i + 1;
         next < chars.size() && chars[next].mark_class != 0 && chars[next].device == letter.device;
         ++next) {
      codes.push_back(chars[next].key.Code());
    }
    if (letter.mark_class != 0 || codes.size() < 2) {
      continue;
    }
    GlyphDevice& device = *letter.device;
    const std::optional<ComposedLetter> composed = ComposedLetterOf(
        CodePageOfCharset(device.LogicalFont().lfCharSet), codes, [&device](char32_t unicode) {
          GLYPHMETRICS metrics;
          return device.GetLetterOutline(unicode, metrics, {}) != kGdiError;
        });
    if (composed) {
      joined.back().key = GlyphKey::Letter(composed->letter);
      i += static_cast<std::size_t>(composed->marks);
    }
  }
  chars = std::move(joined);
}

// The outline of a glyph's black box relative to its pen, y downwards.
Rect OutlineOf(const GlyphBox& box) {
  return Rect{box.left, -box.top, box.right, -box.bottom};
}

// The outline of the small x of `device`'s font; empty without one.
Rect SmallLetterOutline(GlyphDevice& device, const MAT2& matrix) {
  try {
    Symbol x(Symbol::kPreviewInsideCap, Symbol::kPreviewMargin, Symbol::kTolerance);
    if (x.FetchGlyphOutline(device, 'x', matrix)) {
      return OutlineOf(x.BlackBox());
    }
  } catch (const TextException&) {
    // drawn without one
  }
  return Rect{};
}

}  // namespace

int PreviewCodePage(const LOGFONTA& font) {
  const std::unique_ptr<GlyphDevice> device = PreviewDevice(font);
  return CodePageOfCharset(device != nullptr ? device->LogicalFont().lfCharSet : kDefaultCharset);
}

MAT2 PreviewMatrix(std::int32_t width, std::int32_t tilt) {
  MAT2 matrix;
  matrix.eM11 = FIXED::FromInt32(static_cast<std::int32_t>(std::int64_t{width} * 65536 / 100));
  matrix.eM22 = FIXED::FromInt32(65536);
  const std::int32_t degrees = std::clamp(tilt, -TLFont::kMaxSlant, TLFont::kMaxSlant);
  if (degrees != 0) {
    const double shear = std::tan(degrees * std::numbers::pi / 180.0);
    matrix.eM21 = FIXED::FromInt32(static_cast<std::int32_t>(shear * 65536 + 0.5));
  }
  return matrix;
}

std::vector<std::uint16_t> PreviewCodes(std::string_view sample, int code_page) {
  std::vector<std::uint16_t> codes;
  std::size_t taken = 0;
  while (taken < kPreviewDrawnBytes && taken < sample.size()) {
    const auto byte = static_cast<std::uint8_t>(sample[taken++]);
    if (IsLeadByte(code_page, byte) && taken < sample.size()) {
      codes.push_back(
          static_cast<std::uint16_t>(byte << 8 | static_cast<std::uint8_t>(sample[taken++])));
    } else {
      codes.push_back(byte);
    }
  }
  return codes;
}

void CompositeGlyphMask(PixelBuffer32& buffer, std::span<const std::int16_t> cells,
                        std::int32_t width, std::int32_t height, std::int32_t left,
                        std::int32_t top, const EdgeProfile& profile) {
  const Rect& bounds = buffer.Bounds();
  const std::int32_t first_x = std::max(left, bounds.left);
  const auto last_x =
      static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{left} + width, bounds.right));
  const std::int32_t first_y = std::max(top, bounds.top);
  const auto last_y =
      static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{top} + height, bounds.bottom));
  for (std::int32_t y = first_y; y < last_y; ++y) {
    for (std::int32_t x = first_x; x < last_x; ++x) {
      const std::size_t cell = static_cast<std::size_t>(y - top) * static_cast<std::size_t>(width) +
                               static_cast<std::size_t>(x - left);
      const std::int32_t index = cells[cell] + kIndexBias;
      if (index <= 0) {
        continue;
      }
      Pixel32& pixel = buffer.At(x, y);
      std::uint32_t transparency = pixel >> 24;
      if (index >= profile.full) {
        transparency = 0;
      } else {
        const auto coverage =
            static_cast<std::uint32_t>(profile.coverage[static_cast<std::size_t>(index)]);
        transparency = transparency * (kFullCoverage - coverage) / kFullCoverage;
      }
      pixel = (pixel & 0x00FFFFFF) | transparency << 24;
    }
  }
}

void CompositeOverWhite(std::span<Pixel32> pixels) {
  for (Pixel32& pixel : pixels) {
    const std::uint32_t transparency = pixel >> 24;
    if (transparency == 0) {
      continue;
    }
    const std::uint32_t white = (255u * 0xFF00u * transparency) >> 24;
    Pixel32 result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
      const std::uint32_t channel = std::min<std::uint32_t>(((pixel >> shift) & 0xFF) + white, 255);
      result |= channel << shift;
    }
    pixel = result;
  }
}

PixelBuffer32 RenderFontPreview(const FontPreviewRequest& request, std::int32_t width,
                                std::int32_t height) {
  PixelBuffer32 buffer(Rect{0, 0, std::max(width, 0), std::max(height, 0)});
  const std::unique_ptr<GlyphDevice> device = PreviewDevice(request.font);
  ScriptDevices scripts(request.font);
  std::vector<PreviewChar> chars;
  if (!request.letters.empty()) {
    chars = CharsOfLetters(request.letters, request.font.lfCharSet, scripts);
  } else if (device != nullptr) {
    chars = CharsOfBytes(request.text, *device);
  }
  JoinComposedLetters(chars);
  const MAT2 matrix = PreviewMatrix(request.width, request.tilt);
  const EdgeProfile& profile = CurrentEdgeProfile();
  const std::int32_t baseline = height * 3 / 4;
  std::int64_t pen = 0;
  MarkPlacer marks;
  std::vector<std::int16_t> cells;
  for (const PreviewChar& c : chars) {
    // The marks of the last letter drawn are drawn with it.
    if (pen >= width && c.mark_class == 0) {
      break;
    }
    Symbol glyph(Symbol::kPreviewInsideCap, Symbol::kPreviewMargin, Symbol::kTolerance);
    bool outlined = false;
    try {
      outlined = glyph.RenderGlyph(*c.device, c.key, matrix);
    } catch (const TextException&) {
      continue;  // an outline the rasteriser cannot use counts as none
    }
    // Without an outline a blank still takes its advance, as in a title; a
    // character the font lacks has none, and the pen stays. A mark takes
    // none: it is part of its letter.
    const std::int64_t advance =
        c.mark_class != 0 ? 0 : (std::int64_t{request.step} * glyph.Advance() + 50) / 100;
    const GlyphBox box = outlined ? glyph.BlackBox() : GlyphBox{};
    GlyphDevice& font = *c.device;
    const MarkShift shift =
        marks.Place(MarkCell{c.mark_class, outlined ? OutlineOf(box) : Rect{}, pen, pen,
                             SaturateToInt32(advance)},
                    [&font, &matrix] { return SmallLetterOutline(font, matrix); });
    if (outlined) {
      const std::int32_t margin = glyph.Margin();
      cells.assign(static_cast<std::size_t>(glyph.MaskWidth()) *
                       static_cast<std::size_t>(glyph.MaskHeight()),
                   0);
      glyph.ConvertToMask(cells);
      CompositeGlyphMask(buffer, cells, glyph.MaskWidth(), glyph.MaskHeight(),
                         SaturateToInt32(pen + shift.x + box.left - margin),
                         SaturateToInt32(std::int64_t{baseline} + shift.y - box.top - margin),
                         profile);
    }
    pen += advance;
  }
  CompositeOverWhite(buffer.Pixels());
  return buffer;
}

}  // namespace captrix
