#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fonts/font_catalog.h"
#include "platform/fonts/font_types.h"

namespace captrix {

// What the font dialog's lists hold and select, from the font catalog.
// Only TrueType fonts count.

// The names of one list and the entry selected in it (-1: none).
struct ListChoice {
  std::vector<std::string> names;
  int selected = -1;
};

// Every face, once, sorted without regard to ASCII case (the face list
// sorts its items).
std::vector<std::string> FaceChoices(const FontCatalog& catalog);

// The first face that begins with `face`, ignoring ASCII case; else 0 (-1
// for an empty list).
int FindFaceByPrefix(const std::vector<std::string>& faces, std::string_view face);

// The scripts of `face` in every character set, each once, in the
// catalog's order; the one of `charset` is selected.
ListChoice ScriptChoices(const FontCatalog& catalog, std::string_view face, std::uint8_t charset);

// The styles of `face` in `charset` (every character set for
// kDefaultCharset), each once, in the catalog's order. A style is selected
// as it is added when its font is italic exactly when `font` is and both
// weights lie on one side of 500 (or at 500): the last such one stays
// selected.
ListChoice StyleChoices(const FontCatalog& catalog, std::string_view face, std::uint8_t charset,
                        const LOGFONTA& font);

// The first font of the font's face with style `style` and script `script`
// becomes the font: face, weight, slant, character set and the rest of the
// logical font, with width, escapement, orientation, underline and
// strike-out zeroed. False (the font unchanged) when there is none.
bool FindStyleAndScript(const FontCatalog& catalog, LOGFONTA& font, std::string_view style,
                        std::string_view script);

// The first font of the font's face in script `script` gives the font its
// character set. False (the font unchanged) when there is none.
bool FindScript(const FontCatalog& catalog, LOGFONTA& font, std::string_view script);

}  // namespace captrix
