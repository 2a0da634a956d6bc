/*
 * Moves face names between fontconfig's UTF-8 and the fixed-size, ANSI-code-page face name field
 * of LOGFONTA. It converts through the code page functions and cuts names to kLfFaceSize - 1 bytes
 * so that a terminator always fits. It also lists faces that count as others because their metrics
 * match.
 */
#include "platform/fonts/face_names.h"

#include <algorithm>
#include <cstring>

#include "platform/fonts/code_page.h"

namespace captrix {
namespace {

constexpr MetricAlias kMetricAliases[] = {
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
};

}  // namespace

std::string_view FaceNameOf(const LOGFONTA& font) {
  // When no terminator is present, the whole field is the name.
  const char* end = std::find(font.lfFaceName, font.lfFaceName + kLfFaceSize, '\0');
  return std::string_view(font.lfFaceName, static_cast<std::size_t>(end - font.lfFaceName));
}

std::string FaceNameFromUtf8(std::string_view family) {
  const std::string ansi = Utf8ToCodePage(AnsiCodePage(), family);
  return std::string(CutCodePageText(ansi, kLfFaceSize - 1, AnsiCodePage()));
}

std::string FaceNameToUtf8(std::string_view face) {
  return CodePageToUtf8(AnsiCodePage(), face);
}

void SetFaceName(LOGFONTA& font, std::string_view face) {
  const std::string_view cut = CutCodePageText(face, kLfFaceSize - 1, AnsiCodePage());
  // Zeroing the whole field first leaves a terminator right after the cut and no stale bytes
  // beyond it.
  std::memset(font.lfFaceName, 0, kLfFaceSize);
  std::memcpy(font.lfFaceName, cut.data(), cut.size());
}

std::span<const MetricAlias> MetricAliases() {
  return kMetricAliases;
}

}  // namespace captrix
