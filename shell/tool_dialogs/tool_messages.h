#pragma once

#include "shell/commands/posted_message.h"

namespace captrix {

// The notices a tool dialog posts to its clients; the first parameter is
// the dialog's resource id.
//
// Closed: the second parameter is 1 after OK, 0 after Cancel, the title
// bar's Close or hiding.
inline constexpr int kWmToolDialogClosed = kWmUser + 105;
// Apply was pressed; the second parameter is 0.
inline constexpr int kWmToolDialogApply = kWmUser + 106;

// The change notices of the five tool windows, both parameters 0.
inline constexpr int kWmSunChanged = kWmUser + 100;
inline constexpr int kWmColorChanged = kWmUser + 101;
inline constexpr int kWmFlatGradientChanged = kWmUser + 102;
inline constexpr int kWmLinearGradientChanged = kWmUser + 103;
inline constexpr int kWmTextureChanged = kWmUser + 104;

// The resource ids of the five tool windows, as their notices carry them;
// each is also the window's help topic.
inline constexpr int kColorToolResource = 4010;
inline constexpr int kSunDialogResource = 4050;
inline constexpr int kFlatGradientResource = 4100;
inline constexpr int kLinearGradientResource = 7400;
inline constexpr int kTextureDialogResource = 6920;

}  // namespace captrix
