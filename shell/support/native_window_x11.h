#pragma once

// The X11 side of a window, for the sources built with CAPTRIX_HAS_X11
// (elsewhere it declares nothing). It brings Xlib, whose macros (None,
// Bool, Status) clash with names of Qt's: include it after Qt's headers,
// and Xlib's own after it.

#ifdef CAPTRIX_HAS_X11
#include <QWindow>
#include <optional>

#include "shell/support/x11_display.h"

// After Qt's headers.
#include <X11/Xlib.h>

namespace captrix {

// The X display and a window's native window on it.
struct NativeWindow {
  Display* display;
  Window window;
};

// `window`'s native window; none off an X display or before Qt has made
// it, which asking does not do. User-interface thread only.
inline std::optional<NativeWindow> NativeOf(const QWindow& window) {
  auto* display = static_cast<Display*>(X11Display());
  if (display == nullptr || window.handle() == nullptr) {
    return std::nullopt;
  }
  return NativeWindow{display, static_cast<Window>(window.winId())};
}

}  // namespace captrix
#endif
