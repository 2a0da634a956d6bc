#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/fonts/font_types.h"

namespace captrix {

// Face names as logical fonts hold them: text of the ANSI code page, at
// most kLfFaceSize - 1 bytes. Fontconfig speaks UTF-8.

// The face name of `font`, up to its terminator (or all 32 bytes).
std::string_view FaceNameOf(const LOGFONTA& font);

// A family name as a face name: in the ANSI code page (a character it
// cannot hold as '?'), cut to 31 bytes without splitting a double-byte
// character.
std::string FaceNameFromUtf8(std::string_view family);
std::string FaceNameToUtf8(std::string_view face);

// Writes `face` (cut as above) into the font's face name, terminated.
void SetFaceName(LOGFONTA& font, std::string_view face);

// A face that stands in for a requested face with the same metrics, and so
// counts as that face.
struct MetricAlias {
  std::string_view requested;
  std::string_view family;
};
std::span<const MetricAlias> MetricAliases();

}  // namespace captrix
