#pragma once

#include <cstdint>

#include "engine/support/setting.h"

namespace captrix {

// 1: ask before a command moves items out of their groups; 0: do not ask.
inline constexpr Setting<std::uint32_t> kChangeTreeAskSetting{"APPLICATION", "ChangeTreeAsk", 1};

}  // namespace captrix
