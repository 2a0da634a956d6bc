#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/support/setting.h"

namespace captrix {

// The antialiased edge of every kernel: a disc of diameter full / 32 pixels
// swept along the shape's edge. `coverage[k]` is the share (in 1/65536) of
// the disc inside the edge, by the outer index k = distance + offset + bias.
struct EdgeProfile {
  std::int32_t full;  // index of full coverage: 32 (edge type 0) or 64 (type 1)
  std::int32_t bias;  // 32 (type 0) or 48 (type 1)
  std::array<std::int32_t, 65> coverage;
};

// The process-wide edge type, 0 or 1 (default 0).
int GetEdgeType();
// Nonzero selects type 1, zero type 0.
void SetEdgeType(int type);
inline constexpr Setting<std::uint32_t> kEdgeTypeSetting{"EFFECTS", "EdgeType", 0};
// Writes the current type to its setting.
void SaveEdgeType();
// The profile of the current edge type.
const EdgeProfile& CurrentEdgeProfile();

// At start-up: reads the edge type from its setting and applies it, then
// renders the preview image of every effect kind.
void InitEffectTables();

// Whole degrees of the arctangent of i / 256, for i = 0 to 256.
const std::array<std::int32_t, 257>& AngleTable();

// The direction (0 to 360 whole degrees) of the vector (gx, gy), by octant
// from the angle table `atan`; 0 when both are 0.
inline std::int32_t EdgeAngle(std::int32_t gx, std::int32_t gy,
                              const std::array<std::int32_t, 257>& atan) {
  if (gx == 0 && gy == 0) {
    return 0;
  }
  const auto at = [&atan](std::int32_t numerator, std::int32_t denominator) {
    return atan[static_cast<std::size_t>(256 * numerator / denominator)];
  };
  const std::int32_t ax = gx < 0 ? -gx : gx;
  const std::int32_t ay = gy < 0 ? -gy : gy;
  if (gx >= 0 && gy >= 0) {
    return gy > gx ? 90 - at(gx, gy) : at(gy, gx);
  }
  if (gx < 0 && gy >= 0) {
    return gy > ax ? 90 + at(ax, gy) : 180 - at(gy, ax);
  }
  if (gx < 0) {
    return ax < ay ? 270 - at(ax, ay) : 180 + at(ay, ax);
  }
  return gx < ay ? 270 + at(gx, ay) : 360 - at(ay, gx);
}

inline std::int32_t EdgeAngle(std::int32_t gx, std::int32_t gy) {
  return EdgeAngle(gx, gy, AngleTable());
}

// Fills `cells` (width by height, rows top first, width at least 2) with a
// round test mask: a disc of radius (height / 2) * 64 / 3 in 1/32 pixel about
// the centre, positive inside.
void FillRadialDistanceMask(std::span<std::int16_t> cells, int width, int height);

}  // namespace captrix
