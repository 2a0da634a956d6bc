#pragma once

#include <string>
#include <vector>

#include "platform/base/ascii.h"
#include "platform/fonts/face_names.h"
#include "platform/fonts/font_catalog.h"

namespace captrix::testing {

// A font catalog of made-up faces. Installs itself for its lifetime.
//   "beta Serif": Regular (400) and Bold (700), Western only;
//   "Alpha Sans": Regular, Italic, Bold and Bold Italic, Western then
//   Cyrillic; "Alpha Sans Wide": Regular, Western;
//   "Bitmap Only": Regular, not TrueType.
class FakeFontCatalog final : public FontCatalog {
 public:
  FakeFontCatalog() {
    for (const std::uint8_t charset : {std::uint8_t{0}, std::uint8_t{204}}) {
      const char* script = charset == 0 ? "Western" : "Cyrillic";
      Add("Alpha Sans", "Regular", 400, false, charset, script);
      Add("Alpha Sans", "Italic", 400, true, charset, script);
      Add("Alpha Sans", "Bold", 700, false, charset, script);
      Add("Alpha Sans", "Bold Italic", 700, true, charset, script);
    }
    Add("Alpha Sans Wide", "Regular", 400, false, 0, "Western");
    Add("beta Serif", "Regular", 400, false, 0, "Western");
    Add("beta Serif", "Bold", 700, false, 0, "Western");
    Add("Bitmap Only", "Regular", 400, false, 0, "Western", false);
    InstallFontCatalog(this);
  }
  ~FakeFontCatalog() override { InstallFontCatalog(nullptr); }
  FakeFontCatalog(const FakeFontCatalog&) = delete;
  FakeFontCatalog& operator=(const FakeFontCatalog&) = delete;

  std::vector<FontEntry> Enumerate(std::string_view face, std::uint8_t charset) const override {
    std::vector<FontEntry> found;
    for (const FontEntry& entry : entries_) {
      if ((face.empty() || EqualIgnoringAsciiCase(FaceNameOf(entry.font), face)) &&
          (charset == kDefaultCharset || entry.font.lfCharSet == charset)) {
        found.push_back(entry);
      }
    }
    return found;
  }

 private:
  void Add(const char* face, const char* style, std::int32_t weight, bool italic,
           std::uint8_t charset, const char* script, bool true_type = true) {
    FontEntry entry;
    SetFaceName(entry.font, face);
    entry.font.lfWeight = weight;
    entry.font.lfItalic = italic ? 255 : 0;
    entry.font.lfCharSet = charset;
    entry.font.lfHeight = 33;  // enumerations give heights of their own
    entry.font.lfWidth = 7;
    entry.font.lfUnderline = 1;
    entry.style = style;
    entry.script = script;
    entry.true_type = true_type;
    entries_.push_back(entry);
  }

  std::vector<FontEntry> entries_;
};

}  // namespace captrix::testing
