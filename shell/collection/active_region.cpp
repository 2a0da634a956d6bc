#include "shell/collection/active_region.h"

namespace captrix {
namespace {

ActiveRegionWindow* g_active_region = nullptr;

}  // namespace

ActiveRegionWindow* ActiveRegion() {
  return g_active_region;
}

void SetActiveRegion(ActiveRegionWindow* window) {
  g_active_region = window;
}

}  // namespace captrix
