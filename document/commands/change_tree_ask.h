#pragma once

#include <cstdint>

#include "engine/support/setting.h"

namespace captrix {

// 1: ask before a command moves items out of their groups; 0: do not ask.
inline constexpr Setting<std::uint32_t> kChangeTreeAskSetting{"APPLICATION", "ChangeTreeAsk", 1};

// The process-wide flag the object commands ask: true at start, read from
// its setting at start-up and written back at exit. The warning's "Do not
// show this dialog again" and the options page change it. User-interface
// thread only.
bool ChangeTreeAsk();
void SetChangeTreeAsk(bool ask);
void LoadChangeTreeAsk();
void SaveChangeTreeAsk();

}  // namespace captrix
