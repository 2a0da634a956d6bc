/*
 * Three wrappers pass a window to Ui().SetWindowPosition with flags that keep its z-order and
 * activation and ignore whatever is not given. SetWindowClientSize works out the outer size from
 * the client size and the style before the window is created.
 */
#include "engine/support/window_placement.h"

namespace captrix {

void MoveWindowTo(WindowHandle window, int x, int y) {
  if (window != nullptr) {
    // kNoSize makes the zero width and height be ignored.
    Ui().SetWindowPosition(window, x, y, 0, 0, swp::kNoSize | swp::kNoZOrder | swp::kNoActivate);
  }
}

void ResizeWindow(WindowHandle window, int width, int height) {
  if (window != nullptr) {
    Ui().SetWindowPosition(window, 0, 0, width, height,
                           swp::kNoMove | swp::kNoZOrder | swp::kNoActivate);
  }
}

void SetWindowRect(WindowHandle window, int x, int y, int width, int height) {
  if (window != nullptr) {
    Ui().SetWindowPosition(window, x, y, width, height, swp::kNoZOrder | swp::kNoActivate);
  }
}

void SetWindowClientSize(WindowCreationAttributes& window, int client_width, int client_height,
                         const FrameMetrics& metrics) {
  int width = client_width;
  int height = client_height;
  if ((window.style & ws::kThickFrame) != 0) {
    width += 2 * metrics.frame_width;
    height += 2 * metrics.frame_height;
  } else if ((window.style & ws::kBorder) != 0) {
    width += 2 * metrics.border_width;
    height += 2 * metrics.border_height;
  }
  // kCaption holds two bits, and both must be set. Because it includes kBorder, a captioned window
  // without a sizing frame also gets border metrics: a client of 100x50 with border 1 and caption
  // 20 becomes 102x72.
  if ((window.style & ws::kCaption) == ws::kCaption) {
    height += metrics.caption_height;
  }
  window.width = width;
  window.height = height;
}

}  // namespace captrix
