/*
 * Reads the Caps Lock and Num Lock lights through XKB named indicators; a build without X11 always
 * answers none.
 */
#include "shell/frame/lock_key_states.h"

#ifdef CAPTRIX_HAS_X11
#include <X11/XKBlib.h>
#endif

namespace captrix {

std::optional<LockKeyStates> ReadX11LockKeyStates(void* display) {
#ifdef CAPTRIX_HAS_X11
  if (display == nullptr) {
    return std::nullopt;
  }
  auto* x_display = static_cast<Display*>(display);
  const auto light = [x_display](const char* name) -> std::optional<bool> {
    // With True, no atom is created, so None means the server does not know the indicator's name.
    const Atom atom = XInternAtom(x_display, name, True);
    Bool on = False;
    if (atom == None || !XkbGetNamedIndicator(x_display, atom, nullptr, &on, nullptr, nullptr)) {
      return std::nullopt;
    }
    return on != False;
  };
  const std::optional<bool> caps = light("Caps Lock");
  const std::optional<bool> num = light("Num Lock");
  // An answer needs at least one readable light, and a light that cannot be read counts as off.
  if (!caps && !num) {
    return std::nullopt;
  }
  return LockKeyStates{caps.value_or(false), num.value_or(false)};
#else
  (void)display;
  return std::nullopt;
#endif
}

}  // namespace captrix
