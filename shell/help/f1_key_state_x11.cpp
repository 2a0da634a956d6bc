/*
 * Reads F1's state from the X server's bitmap of all keys; there is no answer without X support, a
 * display, or a key code for F1.
 */
#include "shell/help/f1_key_state.h"

#ifdef CAPTRIX_HAS_X11
#include <X11/Xlib.h>
#include <X11/keysym.h>
#endif

namespace captrix {

std::optional<bool> ReadX11F1Down(void* display) {
#ifdef CAPTRIX_HAS_X11
  if (display == nullptr) {
    return std::nullopt;
  }
  auto* x_display = static_cast<Display*>(display);
  const KeyCode code = XKeysymToKeycode(x_display, XK_F1);
  if (code == 0) {
    return std::nullopt;
  }
  // One bit for each key code, eight to a byte.
  char keys[32] = {};
  XQueryKeymap(x_display, keys);
  // Key code 67, say, is bit 3 of byte 8.
  return (static_cast<unsigned char>(keys[code / 8]) & (1u << (code % 8))) != 0;
#else
  (void)display;
  return std::nullopt;
#endif
}

}  // namespace captrix
