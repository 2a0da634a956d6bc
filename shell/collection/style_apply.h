#pragma once

#include <cstdint>

namespace captrix {

class RegionModel;
class TGObject;

// What of a style goes onto a region's selected items.
enum class StyleParts { kEffects, kFont, kFontAndEffects };

// Gives the selected items of `region` the parts of `sample` (a text
// sample's typing font and effect list, a shape's effect list), and with
// `paragraph` also a text sample's first paragraph format to the selected
// text boxes. The region's undo store records the state before, with the
// action of one item or of several; `kind` chosen by the caller (0: by
// `parts` and the count). False, with nothing changed, when nothing is
// selected or a font is asked of a shape. No widgets here.
bool ApplyStyleToSelection(TGObject& sample, RegionModel& region, StyleParts parts,
                           bool paragraph = false, std::int32_t kind = 0);

}  // namespace captrix
