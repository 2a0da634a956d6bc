/*
 * Maps the five standard interface colours in button glyphs to a palette's colours, so that glyphs
 * match the current style. Mapped looks up one colour; RecolorGlyph applies it to each pixel of
 * deep images or to the colour table of indexed ones.
 */
#include "shell/toolbars/glyph_recolor.h"

#include <QPalette>
#include <array>
#include <optional>

namespace captrix {
namespace {

constexpr QRgb kStandardFace = 0xC0C0C0;
constexpr QRgb kStandardText = 0x000000;
constexpr QRgb kStandardShadow = 0x808080;
constexpr QRgb kStandardHighlight = 0xFFFFFF;
constexpr QRgb kStandardFrame = 0xFF00FF;

// The colour that `pixel` becomes, if it is a standard one; the frame only
// when `with_frame`.
std::optional<QRgb> Mapped(QRgb pixel, const GlyphColors& colors, bool with_frame) {
  const std::array<std::pair<QRgb, const QColor*>, 5> map = {{
      {kStandardFace, &colors.face},
      {kStandardText, &colors.text},
      {kStandardShadow, &colors.shadow},
      {kStandardHighlight, &colors.highlight},
      {kStandardFrame, &colors.frame},
  }};
  // Alpha is masked off before comparing, so an opaque 0xFFC0C0C0 pixel matches the face grey.
  const QRgb rgb = pixel & RGB_MASK;
  for (std::size_t i = 0; i < map.size(); ++i) {
    if (rgb == map[i].first && (with_frame || map[i].first != kStandardFrame)) {
      // The replacement keeps the palette colour's own alpha, so the face becomes fully
      // transparent.
      return map[i].second->rgba();
    }
  }
  return std::nullopt;
}

}  // namespace

GlyphColors GlyphColorsOf(const QPalette& palette) {
  return GlyphColors{QColor(Qt::transparent), palette.color(QPalette::ButtonText),
                     palette.color(QPalette::Dark), palette.color(QPalette::Light),
                     palette.color(QPalette::Shadow)};
}

QImage RecolorGlyph(const QImage& glyph, const GlyphColors& colors) {
  if (glyph.isNull()) {
    return glyph;
  }
  // Indexed and mono images are recoloured through their table alone, with the frame magenta left
  // as it is; other shallow formats come back unchanged.
  if (glyph.depth() < 24) {
    if (glyph.format() != QImage::Format_Indexed8 && glyph.format() != QImage::Format_Mono &&
        glyph.format() != QImage::Format_MonoLSB) {
      return glyph;
    }
    QImage image = glyph;
    QList<QRgb> table = image.colorTable();
    for (QRgb& entry : table) {
      entry = Mapped(entry, colors, false).value_or(entry);
    }
    image.setColorTable(table);
    return image;
  }
  // ARGB32 gives one QRgb per pixel on each scanline and room for the transparent face.
  QImage image = glyph.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      line[x] = Mapped(line[x], colors, true).value_or(line[x]);
    }
  }
  return image;
}

}  // namespace captrix
