#pragma once

#include <string>

#include "platform/services/device_context.h"

namespace captrix {

// Shortens `path` in place until it fits `width` device units on `device`:
// the first three characters after any drive prefix ("C:\") become "...",
// then characters after the dots go one by one. A path that fits is left
// alone. Paths are UTF-8; characters are never split.
std::string& CompactPathToWidth(const DeviceContext& device, std::string& path, int width);

// The profile file of the recent-files list.
inline constexpr const char* GetIniFileName() {
  return "CAPTRIX.INI";
}

}  // namespace captrix
