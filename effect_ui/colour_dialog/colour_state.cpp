/*
 * Holds the current and the "Old" colour words as process-wide variables behind accessors that
 * return references. Any write through a reference is seen by every later reader, and both words
 * start at kInitialColor.
 */
#include "effect_ui/colour_dialog/colour_state.h"

namespace captrix {
namespace {

std::uint32_t g_current_color = kInitialColor;
std::uint32_t g_old_color = kInitialColor;

}  // namespace

std::uint32_t& CurrentColorWord() {
  return g_current_color;
}

std::uint32_t& OldColorWord() {
  return g_old_color;
}

}  // namespace captrix
