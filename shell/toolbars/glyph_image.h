#pragma once

#include <QImage>

namespace captrix {

// The glyph of toolbar button `id` as a 32-bit image in the standard
// interface colours; a null image when the button has none.
QImage ToolbarGlyphImage(int id);

}  // namespace captrix
