#include "editor/frame/frame_fit.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/saturate.h"

namespace captrix {
namespace {

// The frame keeps this much of the MDI client free, on its right and bottom.
constexpr std::int64_t kClientMargin = 2;
// A frame is never smaller than this.
constexpr std::int64_t kMinFrameSide = 4;
// Rounds a zoom ratio to a whole factor.
constexpr double kZoomRoundingBias = 0.125;
// The canvas zooms by 16 at most.
constexpr double kMaxZoomFactor = 16.0;

}  // namespace

Rect FitFrameToRegion(const FrameFitInput& input) {
  // 64-bit throughout: a huge region must not wrap the frame's size.
  std::int64_t width =
      std::int64_t{input.frame.Width()} - input.host_full_width + input.canvas_width;
  std::int64_t height =
      std::int64_t{input.frame.Height()} - input.host_full_height + input.canvas_height;
  const std::int64_t max_width = std::int64_t{input.client_width} - kClientMargin;
  const std::int64_t max_height = std::int64_t{input.client_height} - kClientMargin;
  if (width > max_width) {
    height += input.hscroll_height;
  }
  if (height > max_height) {
    width += input.vscroll_width;
  }
  width = std::max(std::min(width, max_width), kMinFrameSide);
  height = std::max(std::min(height, max_height), kMinFrameSide);
  const std::int64_t x = std::max<std::int64_t>(
      std::min<std::int64_t>(input.frame.left, input.client_width - width - 1), 0);
  const std::int64_t y = std::max<std::int64_t>(
      std::min<std::int64_t>(input.frame.top, input.client_height - height - 1), 0);
  return Rect{SaturateToInt32(x), SaturateToInt32(y), SaturateToInt32(x + width),
              SaturateToInt32(y + height)};
}

ZoomChoice ZoomToFitChoice(int client_width, int client_height, int region_width,
                           int region_height) {
  const double ratio =
      std::min(static_cast<double>(std::max(client_width, 1)) / std::max(region_width, 1),
               static_cast<double>(std::max(client_height, 1)) / std::max(region_height, 1));
  // Clamped before the conversion: a ratio of 2^31 would not fit an int.
  const auto whole = [](double factor) {
    return static_cast<int>(std::clamp(factor + kZoomRoundingBias, 1.0, kMaxZoomFactor));
  };
  if (ratio < 1.0) {
    return ZoomChoice{whole(1.0 / ratio), false};
  }
  return ZoomChoice{whole(ratio), true};
}

}  // namespace captrix
