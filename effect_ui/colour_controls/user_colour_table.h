#pragma once

#include <array>
#include <cstdint>

#include "shell/application/app_settings.h"

namespace captrix {

// The 16 user colours (colour words with their transparency): the
// application's, which it reads at start-up from "USER_COLORS" and writes
// back at exit, or a table of the standard colours for the process while
// no application exists. User-interface thread only.
std::array<std::uint32_t, kUserColorCount>& UserColorTable();

}  // namespace captrix
