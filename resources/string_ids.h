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
// "Error": what the status bar shows before the message of a failed mask build.
inline constexpr int kError = 5200;

// Entry kRtfReaderErrorBase + n is the text of RTF reader error n (1 to 9).
inline constexpr int kRtfReaderErrorBase = 5300;
inline constexpr int kClipboardIsEmpty = 5354;
inline constexpr int kRtfReaderCaption = 5355;

// The caption of a texture image that failed to load.
inline constexpr int kTextureLoadCaption = 5800;

}  // namespace captrix::ids
