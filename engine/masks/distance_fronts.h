#pragma once

#include "engine/masks/distance_grid.h"
#include "engine/masks/outline_contours.h"

namespace captrix {

// Computes every cell's distance to the contours' edges after scan
// conversion (which gave each cell its flag and cap): lattice points
// straddling each edge and around each vertex are seeded with their exact
// distance, then two wavefronts, outside and inside, spread ring by ring,
// each cell taking the nearest edge of its neighbours. Outside distances are
// to the edge as a segment (rounding off convex corners); inside distances
// near a reflex vertex follow the two edges' lines. A cell is finalised once,
// when its ring is reached; cells the fronts do not reach within
// (cap - 1) keep their cap.
void ComputeDistances(const OutlineContours& contours, DistanceGrid& grid, double inside_cap,
                      double outside_cap);

}  // namespace captrix
