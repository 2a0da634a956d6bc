#pragma once

#include <optional>

namespace captrix {

// Whether the F1 key is down now, as the X server of `display` (an X11
// Display*) has it; none when there is no such server or it cannot say.
std::optional<bool> ReadX11F1Down(void* display);

}  // namespace captrix
