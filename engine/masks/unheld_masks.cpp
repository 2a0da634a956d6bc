/*
 * Holds the process-wide flag behind SetKeepUnheldGlyphMasks and KeepsUnheldGlyphMasks; it starts
 * false.
 */
#include "engine/masks/unheld_masks.h"

namespace captrix {
namespace {

bool g_keep_unheld_masks = false;

}  // namespace

void SetKeepUnheldGlyphMasks(bool keep) {
  g_keep_unheld_masks = keep;
}

bool KeepsUnheldGlyphMasks() {
  return g_keep_unheld_masks;
}

}  // namespace captrix
