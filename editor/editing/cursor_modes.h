#pragma once

#include <cstdint>

#include "resources/cursor_ids.h"

namespace captrix {

// The region window's cursor modes: what the pointer means over the
// canvas, with its cursor and its status-bar hint.
namespace cursor_mode {
inline constexpr std::int32_t kNothing = 0;
inline constexpr std::int32_t kBusy = 5;
inline constexpr std::int32_t kMove = 6;
inline constexpr std::int32_t kCreate = 7;
}  // namespace cursor_mode

// The zoom tool's cursor modes: 8 zoom in, 9 zoom out (with Ctrl), 10 at
// the limit.
inline constexpr std::int32_t kZoomInCursor = 8;
inline constexpr std::int32_t kZoomOutCursor = 9;
inline constexpr std::int32_t kZoomLimitCursor = 10;

// The mode as the window keeps it: a mode without a meaning becomes 0.
std::int32_t KnownCursorMode(std::int32_t mode);
// The cursor of `mode`.
CursorId CursorOfMode(std::int32_t mode);
// The string of `mode`'s hint; 0 clears the status line. The zoom limit's
// hint says which way the right button still zooms: out while the view
// magnifies (and Ctrl is up), else in.
int HintOfMode(std::int32_t mode, bool magnified, bool ctrl);

}  // namespace captrix
