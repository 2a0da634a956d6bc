/*
 * Asks the X server directly about a window's native window: its gravity, where its client area
 * stands on the screen, the frame the window manager publishes, and the stacking order of several
 * windows. It also moves the client area itself. Each call goes through NativeOf, so a window not
 * made yet, or a build without X11, gets no answer (false, none or an empty list), and a move does
 * nothing.
 */
#include "shell/support/window_place_x11.h"

#include <QWindow>
#include <utility>

#include "shell/support/native_window_x11.h"

#ifdef CAPTRIX_HAS_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace captrix {

bool PlacedByClientArea(const QWindow& window) {
#ifdef CAPTRIX_HAS_X11
  const std::optional<NativeWindow> native = NativeOf(window);
  if (!native) {
    return false;
  }
  XSizeHints hints{};
  long supplied = 0;
  // Zero means the hints could not be read, which counts as not placed by its client area.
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
  // Translating the client window's origin to the root gives its real screen place, through any
  // frame the window manager reparented it into.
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

void AskClientPlace(const QWindow& window, QPoint client, const QMargins& frame) {
#ifdef CAPTRIX_HAS_X11
  const std::optional<NativeWindow> native = NativeOf(window);
  if (!native) {
    return;
  }
  // Static gravity: the place of the client area itself; else the place
  // of the frame's corner.
  const QPoint told =
      PlacedByClientArea(window) ? client : client - QPoint(frame.left(), frame.top());
  XMoveWindow(native->display, native->window, told.x(), told.y());
  XFlush(native->display);
#else
  (void)window;
  (void)client;
  (void)frame;
#endif
}

std::optional<QMargins> FrameExtentsOf(const QWindow& window) {
#ifdef CAPTRIX_HAS_X11
  const std::optional<NativeWindow> native = NativeOf(window);
  if (!native) {
    return std::nullopt;
  }
  // True makes this a lookup only; the atom is never created. None means nothing has defined it,
  // so no frame extents were published.
  const Atom extents = XInternAtom(native->display, "_NET_FRAME_EXTENTS", True);
  if (extents == None) {
    return std::nullopt;
  }
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  // Asks for four 32-bit items from the start of the property, without deleting it.
  if (XGetWindowProperty(native->display, native->window, extents, 0, 4, False, XA_CARDINAL, &type,
                         &format, &count, &after, &data) != Success) {
    return std::nullopt;
  }
  std::optional<QMargins> margins;
  if (type == XA_CARDINAL && format == 32 && count == 4 && data != nullptr) {
    // Left, right, top, bottom; format 32 comes as longs.
    const auto* sides = reinterpret_cast<const long*>(data);
    // QMargins takes left, top, right, bottom, so the property's second and third sides swap
    // places.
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

std::vector<QWindow*> StackedBottomToTop(const std::vector<QWindow*>& windows) {
  std::vector<QWindow*> stacked;
#ifdef CAPTRIX_HAS_X11
  std::vector<std::pair<Window, QWindow*>> natives;
  Display* display = nullptr;
  for (QWindow* window : windows) {
    // Windows with no native window are left out of the result.
    if (const std::optional<NativeWindow> native = NativeOf(*window)) {
      display = native->display;
      natives.emplace_back(native->window, window);
    }
  }
  if (display == nullptr) {
    return stacked;
  }
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
    return stacked;
  }
  // The root's children come bottom first.
  for (unsigned int index = 0; index < count; ++index) {
    for (const auto& [native, window] : natives) {
      if (native == children[index]) {
        stacked.push_back(window);
      }
    }
  }
  if (children != nullptr) {
    XFree(children);
  }
#else
  (void)windows;
#endif
  return stacked;
}

}  // namespace captrix
