/*
 * Paints a toolbar glyph from its rows of letters into a square RGB32 image, one letter per pixel.
 */
#include "shell/toolbars/glyph_image.h"

#include "resources/toolbar_glyphs.h"

namespace captrix {

QImage ToolbarGlyphImage(int id) {
  const resources::ToolbarGlyph* glyph = resources::FindToolbarGlyph(id);
  if (glyph == nullptr) {
    return {};
  }
  QImage image(resources::kGlyphSize, resources::kGlyphSize, QImage::Format_RGB32);
  for (int y = 0; y < resources::kGlyphSize; ++y) {
    const std::string_view row = glyph->rows[static_cast<std::size_t>(y)];
    for (int x = 0; x < resources::kGlyphSize; ++x) {
      // Columns past a short row read as '.'.
      const char letter = static_cast<std::size_t>(x) < row.size() ? row[x] : '.';
      // A letter without an ink colour becomes 0xC0C0C0, the face grey that RecolorGlyph maps, and
      // every pixel is made opaque.
      image.setPixel(x, y, 0xFF000000 | resources::GlyphInkColor(letter).value_or(0xC0C0C0));
    }
  }
  return image;
}

}  // namespace captrix
