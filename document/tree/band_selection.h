#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/geometry.h"

namespace captrix {

class TTreeManager;
class TTreeObject;

// Whether the node shown at display row `row` (the root's is 0) meets
// `band`.
using BandMeets = std::function<bool(const TTreeObject& node, std::int32_t row, const Rect& band)>;

// The selection a rubber band makes as it changes from `old_band` to
// `new_band`: only what the change crosses changes. Over the nodes shown
// in display order after the root, open groups passed through (their
// members stand for them), a node the band now meets and did not is
// selected with `mode` (select_mode::kToggle toggles, any other adds); one
// it met and no longer does is toggled back in kToggle mode, else
// deselected. The region window's band and the objects tree's both select
// so. User-interface thread only.
void SelectByBandChange(TTreeManager& manager, const Rect& old_band, const Rect& new_band, int mode,
                        const BandMeets& meets);

}  // namespace captrix
