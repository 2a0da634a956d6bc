#pragma once

namespace captrix {

class RegionModel;

// The region of the region window activated last, which the styles
// collections add styles from and apply them to. The region editor sets it
// as its windows are activated and clears it as they go; null when there is
// none. User-interface thread only.
RegionModel* ActiveRegion();
void SetActiveRegion(RegionModel* region);

}  // namespace captrix
