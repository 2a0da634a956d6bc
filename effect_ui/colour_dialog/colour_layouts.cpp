/*
 * Finds the layout whose radio-button id matches `button` by scanning kColorLayouts in order,
 * returning a copy of the first match or none for an unknown id.
 */
#include "effect_ui/colour_dialog/colour_layouts.h"

#include <algorithm>

namespace captrix {

std::optional<ColorLayout> ColorLayoutOf(int button) {
  const auto* it =
      std::find_if(kColorLayouts.begin(), kColorLayouts.end(),
                   [button](const ColorLayout& layout) { return layout.button == button; });
  if (it == kColorLayouts.end()) {
    return std::nullopt;
  }
  return *it;
}

}  // namespace captrix
