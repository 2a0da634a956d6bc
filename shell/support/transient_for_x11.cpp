#include "shell/support/transient_for_x11.h"

#include <QWindow>

#include "shell/support/x11_display.h"

#ifdef CAPTRIX_HAS_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace captrix {

void TellTransientFor(QWindow& window, const QWindow* owner) {
#ifdef CAPTRIX_HAS_X11
  auto* display = static_cast<Display*>(X11Display());
  if (display == nullptr) {
    return;
  }
  const auto native = static_cast<Window>(window.winId());
  if (owner != nullptr) {
    XSetTransientForHint(display, native, static_cast<Window>(owner->winId()));
  } else {
    XDeleteProperty(display, native, XA_WM_TRANSIENT_FOR);
  }
  XFlush(display);
#else
  (void)window;
  (void)owner;
#endif
}

}  // namespace captrix
