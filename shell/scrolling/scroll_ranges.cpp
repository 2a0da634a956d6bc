/*
 * Arithmetic for scrolling: which bars a content needs in its full client, how far each scrolls,
 * and where a position moves to keep a place, show a span or follow a pointer. Work is done in 64
 * bits and saturated back to int.
 */
#include "shell/scrolling/scroll_ranges.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/saturate.h"

namespace captrix {
namespace {

// Pixels of distance outside the client for each extra line of an
// automatic scroll.
constexpr int kAutoScrollDistancePerLine = 10;

struct Overhang {
  std::int64_t x = 0;
  std::int64_t y = 0;
};

// The overhang in pixels of a content beyond the client, by the bars it
// needs. The host and the control word the case of both bars a little
// differently; each keeps its own rule.
Overhang HostOverhang(std::int64_t cw, std::int64_t ch, std::int64_t w, std::int64_t h,
                      std::int64_t vbar, std::int64_t hbar) {
  if (cw <= w && ch <= h) {
    return {};
  }
  if (cw > w && ch <= h - hbar) {
    return {cw - w, 0};
  }
  if (ch > h && cw <= w - vbar) {
    return {0, ch - h};
  }
  // Both bars, each overhang counting the other: a 500 by 300 canvas, a 400 by 300 client and
  // 16-pixel bars give 116 and 16.
  return {cw - (w - vbar), ch - (h - hbar)};
}

Overhang ControlOverhang(std::int64_t cw, std::int64_t ch, std::int64_t w, std::int64_t h,
                         std::int64_t vbar, std::int64_t hbar) {
  if (cw <= w && ch <= h) {
    return {};
  }
  if (cw > w && ch <= h - hbar) {
    return {cw - w, 0};
  }
  // Past the first two cases, content wider than the client less the vertical bar, or still within
  // the client height, takes both bars; what is left is only taller and takes the vertical bar
  // alone.
  if (cw > w - vbar || ch <= h) {
    return {cw - w + vbar, ch - h + hbar};
  }
  return {0, ch - h};
}

int UnitsRoundedUp(std::int64_t pixels, int unit) {
  const std::int64_t step = std::max(unit, 1);
  // Negative pixels count as 0; 17 pixels at an 8-pixel unit give (8 + 17 - 1) / 8 = 3 units.
  return SaturateToInt32((step + std::max<std::int64_t>(pixels, 0) - 1) / step);
}

}  // namespace

ScrollRange ComputeHostRanges(ScrollExtent canvas, ScrollExtent full_client, int vbar, int hbar) {
  const Overhang overhang =
      HostOverhang(canvas.width, canvas.height, full_client.width, full_client.height, vbar, hbar);
  return {SaturateToInt32(std::max<std::int64_t>(overhang.x, 0)),
          SaturateToInt32(std::max<std::int64_t>(overhang.y, 0))};
}

ScrollRange ComputeControlRanges(ScrollExtent content, int unit_x, int unit_y,
                                 ScrollExtent full_client, int vbar, int hbar) {
  const std::int64_t cw = std::int64_t{unit_x} * content.width;
  const std::int64_t ch = std::int64_t{unit_y} * content.height;
  const Overhang overhang =
      ControlOverhang(cw, ch, full_client.width, full_client.height, vbar, hbar);
  return {UnitsRoundedUp(overhang.x, unit_x), UnitsRoundedUp(overhang.y, unit_y)};
}

int ProportionalPosition(int position, int new_size, int old_size) {
  if (old_size <= 0) {
    return position;
  }
  // Truncates: 50, resized from 400 to 800, gives 100; an old size of 0 or less keeps the
  // position.
  return SaturateToInt32(std::int64_t{position} * new_size / old_size);
}

int PositionShowing(int position, int first, int last, int client) {
  if (first < position) {
    return first;
  }
  const std::int64_t end = std::int64_t{last} + 1;
  if (end > std::int64_t{position} + client) {
    // Aligns the end of the span with the end of the view: position 100, client 50 and span 120 to
    // 180 give 131.
    return SaturateToInt32(end - client);
  }
  return position;
}

int AutoScrollStep(int pointer, int client, int line, int page) {
  std::int64_t outside = 0;
  if (pointer < 0) {
    outside = pointer;
  } else if (pointer >= client) {
    outside = std::int64_t{pointer} - client + 1;
  } else {
    return 0;
  }
  const std::int64_t lines =
      std::max<std::int64_t>(1, std::abs(outside) / kAutoScrollDistancePerLine);
  const std::int64_t step = std::min<std::int64_t>(lines * line, std::max(page, line));
  return SaturateToInt32(outside < 0 ? -step : step);
}

}  // namespace captrix
