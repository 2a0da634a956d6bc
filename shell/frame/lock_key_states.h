#pragma once

#include <optional>

namespace captrix {

// The states of the two lock keys, as the keyboard's lights show them.
struct LockKeyStates {
  bool caps_lock = false;
  bool num_lock = false;
};

// Asks the X server of `display` (an X11 Display*) for the keyboard's
// Caps Lock and Num Lock lights; none when there is no such server or it
// cannot say.
std::optional<LockKeyStates> ReadX11LockKeyStates(void* display);

}  // namespace captrix
