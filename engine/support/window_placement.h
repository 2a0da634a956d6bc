#pragma once

#include <cstdint>

#include "platform/services/ui_hooks.h"

namespace captrix {

// Moves a window without sizing, reordering or activating it; null is ignored.
void MoveWindowTo(WindowHandle window, int x, int y);
// Sizes a window without moving, reordering or activating it; null is ignored.
void ResizeWindow(WindowHandle window, int width, int height);
// Moves and sizes a window without reordering or activating it; null is ignored.
void SetWindowRect(WindowHandle window, int x, int y, int width, int height);

// Window style bits that decide the frame around the client area.
namespace ws {
inline constexpr std::uint32_t kBorder = 0x00800000;
inline constexpr std::uint32_t kCaption = 0x00C00000;  // border and dialog frame
inline constexpr std::uint32_t kThickFrame = 0x00040000;
}  // namespace ws

// The thickness of window frames, as the window manager reports it.
struct FrameMetrics {
  int frame_width = 0;
  int frame_height = 0;
  int border_width = 0;
  int border_height = 0;
  int caption_height = 0;
};

// What a window is to be created with.
struct WindowCreationAttributes {
  std::uint32_t style = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Sets the creation size of a window not yet created so that its client
// area gets the given size: a sizing frame adds twice the frame metrics,
// else a border twice the border metrics; a full caption adds its height.
void SetWindowClientSize(WindowCreationAttributes& window, int client_width, int client_height,
                         const FrameMetrics& metrics);

// The track flags of every context menu (the right button tracks).
inline constexpr unsigned PopupMenuFlags() {
  return 2;
}

}  // namespace captrix
