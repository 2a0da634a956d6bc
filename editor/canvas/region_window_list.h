#pragma once

#include <vector>

namespace captrix {

class TTreeRegionWindow;

// Every region window, the one activated last first, and the active one.
// The windows enter and leave the list themselves. User-interface thread
// only.
const std::vector<TTreeRegionWindow*>& RegionWindowList();
// The region window activated last; null when none is.
TTreeRegionWindow* ActiveRegionWindow();

// A new window goes at the head of the list, not yet active.
void AddRegionWindow(TTreeRegionWindow* window);
// A window going away; the next one in the list takes over when it was
// the active one.
void RemoveRegionWindow(TTreeRegionWindow* window);
// Moves the window to the head and makes it the active one. False when it
// was the active one already.
bool ActivateRegionWindow(TTreeRegionWindow* window);

}  // namespace captrix
