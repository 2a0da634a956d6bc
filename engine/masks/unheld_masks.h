#pragma once

namespace captrix {

// Whether a glyph's mask stays when the last character that holds the
// glyph goes (the character frees it otherwise). A batch run fills the same
// template title after title and draws the same glyphs again: kept, each
// mask is built once, and the glyph heap's bound still holds, since masks
// that no character holds are the first the heap evicts. Off unless set.
// User-interface thread only, as the font cache is.
void SetKeepUnheldGlyphMasks(bool keep);
bool KeepsUnheldGlyphMasks();

}  // namespace captrix
