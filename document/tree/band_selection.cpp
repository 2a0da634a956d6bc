/*
 * Walks the visible nodes after the root once, counting display rows as BandMeets expects, and
 * changes the selection only for nodes whose meeting with the band differs between the old and new
 * rectangles.
 */
#include "document/tree/band_selection.h"

#include "document/tree/tree_manager.h"

namespace captrix {

void SelectByBandChange(TTreeManager& manager, const Rect& old_band, const Rect& new_band, int mode,
                        const BandMeets& meets) {
  mode = mode == select_mode::kToggle ? select_mode::kToggle : select_mode::kAdd;
  // Row 0 is the root's, which the walk skips.
  std::int32_t row = 1;
  for (TTreeObject* node = manager.NextVisible(manager.Root()); node != nullptr;
       node = manager.NextVisible(node), ++row) {
    if (node->IsOpenGroup()) {
      continue;
    }
    const bool meets_now = meets(*node, row, new_band);
    const bool met_before = meets(*node, row, old_band);
    if (meets_now && !met_before) {
      manager.Select(node, mode);
    } else if (met_before && !meets_now) {
      if (mode == select_mode::kToggle) {
        manager.Select(node, select_mode::kToggle);
      } else {
        manager.Deselect(node);
      }
    }
  }
}

}  // namespace captrix
