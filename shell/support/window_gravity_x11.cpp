/*
 * Reads a native window's WM_NORMAL_HINTS from the X server to tell whether the window asked for
 * static gravity.
 */
#include "shell/support/window_gravity_x11.h"

#include <QWindow>

#include "shell/support/x11_display.h"

#ifdef CAPTRIX_HAS_X11
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace captrix {

bool PlacedByClientArea(const QWindow& window) {
#ifdef CAPTRIX_HAS_X11
  auto* display = static_cast<Display*>(X11Display());
  if (display == nullptr || window.handle() == nullptr) {
    return false;
  }
  XSizeHints hints{};
  long supplied = 0;
  // Zero means no hints could be read, which counts as not placed by its client area.
  if (XGetWMNormalHints(display, static_cast<Window>(window.winId()), &hints, &supplied) == 0) {
    return false;
  }
  // The gravity counts only where the hints' flags say it was supplied.
  return (hints.flags & PWinGravity) != 0 && hints.win_gravity == StaticGravity;
#else
  (void)window;
  return false;
#endif
}

}  // namespace captrix
