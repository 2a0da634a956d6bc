#pragma once

#include "engine/masks/distance_grid.h"
#include "engine/masks/outline_contours.h"

namespace captrix {

// How far a lattice-point coordinate is moved off the lattice.
inline constexpr double kScanNudge = 1.0 / 256;

// Classifies every cell of `grid` as inside or outside `contours` by the
// even-odd rule, scanning one grid row per lattice y, and gives each cell
// its cap: `inside_cap` inside (flag 0), `outside_cap` outside (flag 1).
// Every node coordinate on the integer lattice is first moved up by
// kScanNudge, edge ends with it, so that no edge starts or ends on a scan
// line; lengths are left as they were. Rows beyond the last edge are
// outside.
//
// Throws TextException with an empty message when there are no nodes, or
// the contours are inconsistent (an edge end still on a scan line, an odd
// number of crossings on a row); the grid is then partly filled.
void ScanConvert(OutlineContours& contours, DistanceGrid& grid, double inside_cap,
                 double outside_cap);

}  // namespace captrix
