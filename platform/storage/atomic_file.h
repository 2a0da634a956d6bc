#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "platform/base/result_codes.h"

namespace captrix {

// Writes `bytes` to `path` through a temporary file in the same folder that
// replaces the old file only once it is complete. Keeps the old file's
// permissions. Every save of the program goes through here, so that a
// failed save never leaves the old file damaged.
HResult WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace captrix
