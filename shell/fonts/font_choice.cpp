/*
 * Turns FontCatalog entries into the font dialog's lists and back into a LOGFONTA. Every query
 * enumerates the catalog afresh and drops fonts that are not TrueType. The lists keep each name
 * once, at its first place in catalog order, and pick the entry to select as names are added.
 * FindStyleAndScript and FindScript copy the chosen entry into the caller's font, either whole or
 * just its character set.
 */
#include "shell/fonts/font_choice.h"

#include <algorithm>
#include <optional>

#include "platform/base/ascii.h"
#include "platform/fonts/face_names.h"

namespace captrix {
namespace {

// A weight of exactly 500 counts as both light and heavy, so it matches either side: 400 against
// 700 fails, while 500 against 700 matches.
constexpr std::int32_t kWeightDivide = 500;

std::vector<FontEntry> TrueTypeFonts(const FontCatalog& catalog, std::string_view face,
                                     std::uint8_t charset) {
  std::vector<FontEntry> fonts = catalog.Enumerate(face, charset);
  std::erase_if(fonts, [](const FontEntry& entry) { return !entry.true_type; });
  return fonts;
}

// Adds `name` unless listed; answers its place when it was added.
std::optional<int> AddOnce(std::vector<std::string>& names, std::string_view name) {
  // A name already listed returns nothing, so a later duplicate can never become the selection.
  if (std::find(names.begin(), names.end(), name) != names.end()) {
    return std::nullopt;
  }
  names.emplace_back(name);
  return static_cast<int>(names.size()) - 1;
}

bool StyleMatches(const LOGFONTA& candidate, const LOGFONTA& font) {
  const bool same_slant = (candidate.lfItalic != 0) == (font.lfItalic != 0);
  const bool both_light = candidate.lfWeight <= kWeightDivide && font.lfWeight <= kWeightDivide;
  const bool both_heavy = candidate.lfWeight >= kWeightDivide && font.lfWeight >= kWeightDivide;
  return same_slant && (both_light || both_heavy);
}

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), AsciiLower);
  return lower;
}

}  // namespace

std::vector<std::string> FaceChoices(const FontCatalog& catalog) {
  std::vector<std::string> faces;
  for (const FontEntry& entry : TrueTypeFonts(catalog, {}, kDefaultCharset)) {
    AddOnce(faces, FaceNameOf(entry.font));
  }
  // The sort is stable, so names that differ only in case keep the catalog's order.
  std::stable_sort(faces.begin(), faces.end(), [](const std::string& a, const std::string& b) {
    return LowerAscii(a) < LowerAscii(b);
  });
  return faces;
}

int FindFaceByPrefix(const std::vector<std::string>& faces, std::string_view face) {
  if (faces.empty()) {
    return -1;
  }
  for (std::size_t i = 0; i < faces.size(); ++i) {
    const std::string_view name = faces[i];
    // An empty `face` matches the first entry; no match falls back to 0 rather than -1.
    if (name.size() >= face.size() && EqualIgnoringAsciiCase(name.substr(0, face.size()), face)) {
      return static_cast<int>(i);
    }
  }
  return 0;
}

ListChoice ScriptChoices(const FontCatalog& catalog, std::string_view face, std::uint8_t charset) {
  ListChoice choice;
  // The catalog is asked for every character set. `charset` only picks the selection, and only at
  // a name's first appearance.
  for (const FontEntry& entry : TrueTypeFonts(catalog, face, kDefaultCharset)) {
    const std::optional<int> added = AddOnce(choice.names, entry.script);
    if (added && entry.font.lfCharSet == charset) {
      choice.selected = *added;
    }
  }
  return choice;
}

ListChoice StyleChoices(const FontCatalog& catalog, std::string_view face, std::uint8_t charset,
                        const LOGFONTA& font) {
  ListChoice choice;
  // Here `charset` narrows the enumeration itself.
  for (const FontEntry& entry : TrueTypeFonts(catalog, face, charset)) {
    const std::optional<int> added = AddOnce(choice.names, entry.style);
    if (added && StyleMatches(entry.font, font)) {
      choice.selected = *added;
    }
  }
  return choice;
}

bool FindStyleAndScript(const FontCatalog& catalog, LOGFONTA& font, std::string_view style,
                        std::string_view script) {
  for (const FontEntry& entry : TrueTypeFonts(catalog, FaceNameOf(font), kDefaultCharset)) {
    if (entry.style == style && entry.script == script) {
      // The whole catalog font is taken, height included, before the drawing extras are cleared.
      font = entry.font;
      font.lfWidth = 0;
      font.lfEscapement = 0;
      font.lfOrientation = 0;
      font.lfUnderline = 0;
      font.lfStrikeOut = 0;
      return true;
    }
  }
  return false;
}

bool FindScript(const FontCatalog& catalog, LOGFONTA& font, std::string_view script) {
  for (const FontEntry& entry : TrueTypeFonts(catalog, FaceNameOf(font), kDefaultCharset)) {
    if (entry.script == script) {
      // Only the character set is taken; face, weight and height stay as they were.
      font.lfCharSet = entry.font.lfCharSet;
      return true;
    }
  }
  return false;
}

}  // namespace captrix
