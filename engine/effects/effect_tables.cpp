/*
 * Holds the process-wide edge type and the tables built on it: two edge coverage profiles, an
 * arctangent table in whole degrees, and the round distance mask the kind previews use. The
 * profiles and angle table are function-local statics, built on first use. InitEffectTables loads
 * the edge type from settings, builds the angle table, then renders the previews.
 */
#include "engine/effects/effect_tables.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

#include "engine/core/saturate.h"
#include "engine/effects/effect_kind_registry.h"
#include "engine/support/setting.h"

namespace captrix {
namespace {

// Read by the kernels of any thread; set on the user-interface thread.
std::atomic<int> g_edge_type{0};

// The profile of one edge type. Single precision, as the stored goldens
// were made with it.
EdgeProfile BuildProfile(int type) {
  EdgeProfile profile{};
  // Type 0 spans 32 steps and type 1 spans 64. Coverage follows the share of a unit disc lying
  // beyond a chord at distance x. At type 0, v = 8 gives x = 0.5 and share 12812, so coverage[8]
  // is 12812 and coverage[24] is 52724.
  profile.full = type == 0 ? 32 : 64;
  profile.bias = type == 0 ? 32 : 48;
  const std::int32_t full = profile.full;
  const std::int32_t half = full / 2;
  profile.coverage[0] = 0;
  profile.coverage[static_cast<std::size_t>(half)] = 32768;
  std::fill(profile.coverage.begin() + full, profile.coverage.end(), 65536);
  for (std::int32_t v = 1; v < half; ++v) {
    const float x = static_cast<float>(2 * v) / static_cast<float>(full);
    const float area = std::acos(x) - x * std::sqrt(1.0f - x * x);
    const auto share =
        static_cast<std::int32_t>(area * 65536.0f / std::numbers::pi_v<float> + 0.5f);
    profile.coverage[static_cast<std::size_t>(half - v)] = share;
    profile.coverage[static_cast<std::size_t>(half + v)] = 65536 - share;
  }
  return profile;
}

const std::array<EdgeProfile, 2>& Profiles() {
  static const std::array<EdgeProfile, 2> profiles = {BuildProfile(0), BuildProfile(1)};
  return profiles;
}

std::array<std::int32_t, 257> BuildAngleTable() {
  std::array<std::int32_t, 257> table{};
  for (std::size_t i = 1; i < 256; ++i) {
    const float ratio = static_cast<float>(i) / 256.0f;
    // 57.29578 converts radians to degrees, so index i holds atan(i/256) in whole degrees: i = 128
    // gives 26.57 and stores 27.
    table[i] = static_cast<std::int32_t>(std::atan(ratio) * 57.29578f + 0.499f);
  }
  table[256] = 45;
  return table;
}

}  // namespace

int GetEdgeType() {
  return g_edge_type.load(std::memory_order_relaxed);
}

void SetEdgeType(int type) {
  // Any non-zero type becomes 1, which keeps CurrentEdgeProfile's index within the two profiles.
  g_edge_type.store(type != 0 ? 1 : 0, std::memory_order_relaxed);
}

void SaveEdgeType() {
  WriteSetting(kEdgeTypeSetting, static_cast<std::uint32_t>(GetEdgeType()));
}

const EdgeProfile& CurrentEdgeProfile() {
  return Profiles()[static_cast<std::size_t>(GetEdgeType())];
}

void InitEffectTables() {
  SetEdgeType(static_cast<int>(ReadSetting(kEdgeTypeSetting)));
  AngleTable();
  RenderEffectKindImages();
}

const std::array<std::int32_t, 257>& AngleTable() {
  static const std::array<std::int32_t, 257> table = BuildAngleTable();
  return table;
}

void FillRadialDistanceMask(std::span<std::int16_t> cells, int width, int height) {
  if (width < 2 || height < 1 ||
      cells.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return;
  }
  // The radius is two thirds of the half height, in 32nds of a cell, and each cell holds the
  // radius minus its distance from the centre: positive inside the disc, negative outside. At 64
  // by 64 the radius is 682, the centre cells get 661 and the corners -742.
  const std::int32_t radius = (height / 2) * 64 / 3;
  const auto at = [&](int row, int column) -> std::int16_t& {
    return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(column)];
  };
  for (int j = 0; j < height / 2; ++j) {
    for (int i = 0; i < width / 2; ++i) {
      const std::int64_t dx = 32 * i + 15;
      const std::int64_t dy = 32 * j + 15;
      const auto distance =
          static_cast<std::int64_t>(std::sqrt(static_cast<float>(dx * dx + dy * dy)));
      const std::int16_t value = SaturateToInt16(radius - distance);
      at(height / 2 + j, width / 2 + i) = value;
      at(height / 2 + j, width / 2 - 1 - i) = value;
      at(height / 2 - 1 - j, width / 2 + i) = value;
      at(height / 2 - 1 - j, width / 2 - 1 - i) = value;
    }
  }
}

}  // namespace captrix
