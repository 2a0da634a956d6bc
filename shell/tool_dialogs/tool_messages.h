#pragma once

#include "shell/commands/posted_message.h"

namespace captrix {

// The tool dialogs' notices and change notices (kWmToolDialogClosed,
// kWmSunChanged, ...) stand with the other posted messages in
// shell/commands/posted_message.h.

// The resource ids of the tool windows, as their notices carry them; each
// is also the window's help topic.
inline constexpr int kColorToolResource = 4010;
inline constexpr int kSunDialogResource = 4050;
inline constexpr int kFlatGradientResource = 4100;
inline constexpr int kLinearGradientResource = 7400;
inline constexpr int kTextureDialogResource = 6920;

}  // namespace captrix
