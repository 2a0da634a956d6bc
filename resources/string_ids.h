#pragma once

// Identifiers of the string-table entries that code refers to by name.
namespace captrix::ids {

// Entry kErrorMessageBase + n is the message of error code n, with printf
// placeholders; entry kErrorMessageBase itself reads "OK".
inline constexpr int kErrorMessageBase = 5000;
// Entry kErrorTextBase + n is the message of error code n without placeholders.
inline constexpr int kErrorTextBase = 5100;
inline constexpr int kNotEnoughMemory = 5102;
inline constexpr int kCanNotWorkWithThisFont = 5414;
// "Error": the caption of status-bar failure texts ("%s: %s").
inline constexpr int kErrorCaption = 5200;

// The caption of a texture image that failed to load.
inline constexpr int kTextureLoadCaption = 5800;

}  // namespace captrix::ids
