#pragma once

#include <cstdint>
#include <optional>

#include "editor/canvas/region_zoom.h"
#include "editor/editing/cursor_modes.h"

namespace captrix {

// The zoom steps of the region window's commands and of its zoom tool.

// "Zoom in": one step more (a reduced view one step less; 1:1 becomes 2:1).
RegionZoom ZoomStepIn(const RegionZoom& zoom);
// "Zoom out": the mirror of ZoomStepIn.
RegionZoom ZoomStepOut(const RegionZoom& zoom);
// The zoom tool's halving and doubling: a magnified view doubles, a
// reduced one goes to (f + 1) / 2; ZoomOutByTwo is the mirror.
RegionZoom ZoomInByTwo(const RegionZoom& zoom);
RegionZoom ZoomOutByTwo(const RegionZoom& zoom);
// The magnification that fits a rectangle of `width` x `height` region
// pixels into a client area of `client_width` x `client_height`, held
// within 1..16; none when the rectangle is under 5 x 5 (a click).
std::optional<std::int32_t> ZoomFactorForRect(std::int32_t width, std::int32_t height,
                                              std::int32_t client_width,
                                              std::int32_t client_height);
// Whether the view magnifies, or reduces, as far as it can.
bool MagnifiesAtLimit(const RegionZoom& zoom);
bool ReducesAtLimit(const RegionZoom& zoom);

// The zoom tool's cursor mode with Ctrl down or up.
std::int32_t ZoomCursorMode(const RegionZoom& zoom, bool ctrl);
// The mode Ctrl switches `mode` to.
std::int32_t ToggleZoomCursor(std::int32_t mode, const RegionZoom& zoom);

}  // namespace captrix
