#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fonts/font_types.h"

namespace captrix {

// One font as the font enumeration gives it: a logical font naming its
// face, weight, slant and character set (height 0), and the names of its
// style and its script, each at most 31 bytes.
struct FontEntry {
  LOGFONTA font;
  std::string style;
  std::string script;
  // An outline font the glyph rasteriser can use.
  bool true_type = true;
};

// The fonts installed, as the font dialog lists them: one entry for each
// face, style and character set. Stands in for the platform's extended
// font enumeration; used by one thread at a time.
class FontCatalog {
 public:
  virtual ~FontCatalog() = default;

  // The fonts of `face` (every face when it is empty), compared without
  // regard to ASCII case, in `charset` (every character set for
  // kDefaultCharset). Ordered by face, then by character set in the order
  // of ScriptCharsets, then by weight and slant.
  virtual std::vector<FontEntry> Enumerate(std::string_view face, std::uint8_t charset) const = 0;
};

// The installed catalog: the system's fonts through fontconfig, or what a
// test installed.
const FontCatalog& InstalledFontCatalog();
// Installs `catalog` (null gives the system's fonts back). The caller keeps
// it alive while installed.
void InstallFontCatalog(const FontCatalog* catalog);

}  // namespace captrix
