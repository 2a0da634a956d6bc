#pragma once

namespace captrix {

class RegionModel;

// The region window activated last, as the styles collections reach it:
// the region it shows, and a repaint once its objects changed. The region
// editor sets it as its windows are activated and clears it as they go.
// User-interface thread only.
class ActiveRegionWindow {
 public:
  virtual ~ActiveRegionWindow() = default;
  virtual RegionModel& Region() = 0;
  // The objects of the region changed: show them again.
  virtual void ObjectsChanged() = 0;
};

// The active region window; null when there is none.
ActiveRegionWindow* ActiveRegion();
void SetActiveRegion(ActiveRegionWindow* window);

}  // namespace captrix
