/*
 * Keeps the active region in one file-static pointer behind a getter and a setter.
 */
#include "shell/collection/active_region.h"

namespace captrix {
namespace {

RegionModel* g_active_region = nullptr;

}  // namespace

RegionModel* ActiveRegion() {
  return g_active_region;
}

void SetActiveRegion(RegionModel* region) {
  g_active_region = region;
}

}  // namespace captrix
