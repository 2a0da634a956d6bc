#pragma once

#include <cstdint>

namespace captrix {

// The arithmetic of the scrolling windows: which scroll bars a content of
// a given size needs in a client area, and how far each scrolls. The
// client area is always its full size, as it would be without scroll bars;
// `vbar` is the width of a vertical bar and `hbar` the height of a
// horizontal one. Computed in 64 bits and held to 32.

struct ScrollExtent {
  int width = 0;
  int height = 0;
  constexpr bool operator==(const ScrollExtent&) const = default;
};

// How far each bar scrolls; a range of 0 means no bar.
struct ScrollRange {
  int x = 0;
  int y = 0;
  constexpr bool operator==(const ScrollRange&) const = default;
};

// The ranges in pixels of a scrolling host around a canvas of `canvas`
// size. A canvas wider than the client needs only the horizontal bar while
// its height still fits beside that bar, and the same the other way;
// otherwise both bars are shown and each range counts the other bar.
ScrollRange ComputeHostRanges(ScrollExtent canvas, ScrollExtent full_client, int vbar, int hbar);

// The ranges in units of a scrolling control whose content is `content`
// units of `unit_x` by `unit_y` pixels; parts of a unit round up.
ScrollRange ComputeControlRanges(ScrollExtent content, int unit_x, int unit_y,
                                 ScrollExtent full_client, int vbar, int hbar);

// A scroll position carried over to a canvas that changed from `old_size`
// to `new_size` along one axis, so that the view keeps its relative place.
int ProportionalPosition(int position, int new_size, int old_size);

// The position along one axis that brings [first, last] into a view of
// `client` pixels at `position`, moving as little as possible.
int PositionShowing(int position, int first, int last, int client);

// How far an automatic scroll moves along one axis when the pointer is at
// `pointer` outside a client of `client` pixels: toward the pointer, one
// line for every 10 pixels outside (at least one line, at most a page);
// 0 while the pointer is inside.
int AutoScrollStep(int pointer, int client, int line, int page);

}  // namespace captrix
