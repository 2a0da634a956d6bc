#pragma once

#include <QGuiApplication>

namespace captrix {

// The X11 Display* of the application's X server connection; null when it
// runs on another platform (offscreen, Wayland). User-interface thread only.
inline void* X11Display() {
#if QT_CONFIG(xcb)
  if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>()) {
    return x11->display();
  }
#endif
  return nullptr;
}

}  // namespace captrix
