/*
 * Sets or removes the X WM_TRANSIENT_FOR property of a window's native window, naming its owner's
 * native window.
 */
#include "shell/support/transient_for_x11.h"

#include <QWindow>

#include "shell/support/native_window_x11.h"

#ifdef CAPTRIX_HAS_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace captrix {

void TellTransientFor(const QWindow& window, const QWindow* owner) {
#ifdef CAPTRIX_HAS_X11
  const std::optional<NativeWindow> native = NativeOf(window);
  if (!native) {
    return;
  }
  const std::optional<NativeWindow> owner_native =
      owner != nullptr ? NativeOf(*owner) : std::nullopt;
  if (owner_native) {
    XSetTransientForHint(native->display, native->window, owner_native->window);
  } else {
    // With no owner, or one not made yet, the property is removed, so the window manager stops
    // keeping the window above a former owner.
    XDeleteProperty(native->display, native->window, XA_WM_TRANSIENT_FOR);
  }
  // Sent at once rather than left in Xlib's output buffer.
  XFlush(native->display);
#else
  (void)window;
  (void)owner;
#endif
}

}  // namespace captrix
