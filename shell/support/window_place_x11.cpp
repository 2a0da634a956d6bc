#include "shell/support/window_place_x11.h"

#include <QWindow>

#include "shell/support/x11_display.h"

#ifdef CAPTRIX_HAS_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace captrix {
namespace {

#ifdef CAPTRIX_HAS_X11
// The X display and `window`'s native window; none off an X display or
// before the window is made.
struct NativeWindow {
  Display* display;
  Window window;
};

std::optional<NativeWindow> NativeOf(const QWindow& window) {
  auto* display = static_cast<Display*>(X11Display());
  if (display == nullptr || window.handle() == nullptr) {
    return std::nullopt;
  }
  return NativeWindow{display, static_cast<Window>(window.winId())};
}
#endif

}  // namespace

bool PlacedByClientArea(const QWindow& window) {
#ifdef CAPTRIX_HAS_X11
  const std::optional<NativeWindow> native = NativeOf(window);
  if (!native) {
    return false;
  }
  XSizeHints hints{};
  long supplied = 0;
  if (XGetWMNormalHints(native->display, native->window, &hints, &supplied) == 0) {
    return false;
  }
  return (hints.flags & PWinGravity) != 0 && hints.win_gravity == StaticGravity;
#else
  (void)window;
  return false;
#endif
}

std::optional<QPoint> ClientPlaceOnScreen(const QWindow& window) {
#ifdef CAPTRIX_HAS_X11
  const std::optional<NativeWindow> native = NativeOf(window);
  if (!native) {
    return std::nullopt;
  }
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(native->display, native->window, &attributes) == 0) {
    return std::nullopt;
  }
  int x = 0;
  int y = 0;
  Window child = 0;
  if (XTranslateCoordinates(native->display, native->window, attributes.root, 0, 0, &x, &y,
                            &child) == 0) {
    return std::nullopt;
  }
  return QPoint(x, y);
#else
  (void)window;
  return std::nullopt;
#endif
}

std::optional<QMargins> FrameExtentsOf(const QWindow& window) {
#ifdef CAPTRIX_HAS_X11
  const std::optional<NativeWindow> native = NativeOf(window);
  if (!native) {
    return std::nullopt;
  }
  const Atom extents = XInternAtom(native->display, "_NET_FRAME_EXTENTS", True);
  if (extents == None) {
    return std::nullopt;
  }
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(native->display, native->window, extents, 0, 4, False, XA_CARDINAL, &type,
                         &format, &count, &after, &data) != Success) {
    return std::nullopt;
  }
  std::optional<QMargins> margins;
  if (type == XA_CARDINAL && format == 32 && count == 4 && data != nullptr) {
    // Left, right, top, bottom; format 32 comes as longs.
    const auto* sides = reinterpret_cast<const long*>(data);
    margins = QMargins(static_cast<int>(sides[0]), static_cast<int>(sides[2]),
                       static_cast<int>(sides[1]), static_cast<int>(sides[3]));
  }
  if (data != nullptr) {
    XFree(data);
  }
  return margins;
#else
  (void)window;
  return std::nullopt;
#endif
}

}  // namespace captrix
