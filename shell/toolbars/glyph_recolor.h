#pragma once

#include <QColor>
#include <QImage>

class QPalette;

namespace captrix {

// The colours that the five standard interface colours of a button glyph
// become: light grey (192, 192, 192) the button face, black the button
// text, grey (128, 128, 128) the button shadow, white the button highlight
// and magenta the window frame.
struct GlyphColors {
  QColor face;
  QColor text;
  QColor shadow;
  QColor highlight;
  QColor frame;
};

// The colours of `palette`. The face is transparent, so that the button's
// own face, in whatever state the style paints it, shows through.
GlyphColors GlyphColorsOf(const QPalette& palette);

// `glyph` with its standard colours mapped to `colors`: every pixel of a
// 24- or 32-bit image, or the colour table of an indexed one (face, text,
// shadow and highlight only). Other colours stay as they are.
QImage RecolorGlyph(const QImage& glyph, const GlyphColors& colors);

}  // namespace captrix
