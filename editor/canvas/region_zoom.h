#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/geometry.h"

namespace captrix {

// The zoom of a region window: view pixels are region pixels times
// `factor` when magnifying (`zoom_in`), else region pixels divided by it
// (integer quotient, truncated toward zero). A factor of 1 maps one to one.
struct RegionZoom {
  static constexpr std::int32_t kMinFactor = 1;
  static constexpr std::int32_t kMaxFactor = 16;

  std::int32_t factor = 1;
  bool zoom_in = false;

  // The factor held within kMinFactor..kMaxFactor.
  static RegionZoom Clamped(std::int32_t factor, bool zoom_in);

  Point ToView(Point point) const;
  Rect ToView(const Rect& rect) const;
  Point ToRegion(Point point) const;
  Rect ToRegion(const Rect& rect) const;

  bool operator==(const RegionZoom&) const = default;
};

// The caption of a region window: the name, then "  (A:B)" with the zoom
// ratio (3:1 magnified three times, 1:4 reduced to a quarter, 1:1).
std::string RegionWindowTitle(std::string_view name, const RegionZoom& zoom);

}  // namespace captrix
