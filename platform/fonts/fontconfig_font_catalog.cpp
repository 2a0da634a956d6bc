// The font catalog over fontconfig: every scalable outline font, named as
// the platform names faces (the family name fonts give for their legacy
// four-style families, which fontconfig lists last), with its style, weight,
// slant and the character sets its characters cover (the symbol set alone
// for a face of a symbol map).
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/base/ascii.h"
#include "platform/fonts/code_page.h"
#include "platform/fonts/face_names.h"
#include "platform/fonts/font_catalog.h"
#include "platform/fonts/fontconfig_owners.h"
#include "platform/fonts/script_charsets.h"
#include "platform/fonts/symbol_map.h"

namespace captrix {
namespace {

// The lfItalic the platform's enumeration reports for an italic font.
constexpr std::uint8_t kEnumeratedItalic = 255;

std::vector<std::string> Strings(FcPattern* pattern, const char* object) {
  std::vector<std::string> values;
  FcChar8* value = nullptr;
  for (int i = 0; FcPatternGetString(pattern, object, i, &value) == FcResultMatch; ++i) {
    values.emplace_back(reinterpret_cast<const char*>(value));
  }
  return values;
}

// The order of a character set in the script list (past the end when it
// has none).
std::size_t ScriptOrder(std::uint8_t charset) {
  const std::vector<ScriptCharset>& scripts = ScriptCharsets();
  for (std::size_t i = 0; i < scripts.size(); ++i) {
    if (scripts[i].charset == charset) {
      return i;
    }
  }
  return scripts.size();
}

// Whether the listed font's face has a symbol map: fontconfig tells a
// symbol character map; a Type 1 or CFF font's own encoding is looked for
// only in a face without the punctuation every text face of these formats
// has, as reading each face is slow.
template <typename Has>
bool IsSymbolFace(FcPattern* pattern, std::string_view format, const Has& has) {
  FcBool symbol_map = FcFalse;
  if (FcPatternGetBool(pattern, FC_SYMBOL, 0, &symbol_map) == FcResultMatch &&
      symbol_map == FcTrue) {
    return true;
  }
  constexpr char32_t kRightQuote = 0x2019;
  FcChar8* file = nullptr;
  int index = 0;
  FcPatternGetInteger(pattern, FC_INDEX, 0, &index);
  return (format == "Type 1" || format == "CFF") && !has(kRightQuote) &&
         FcPatternGetString(pattern, FC_FILE, 0, &file) == FcResultMatch &&
         HasSymbolMap(reinterpret_cast<const char*>(file), index);
}

// The entries of one listed font: one per character set it covers.
void AddEntries(FcPattern* pattern, std::vector<FontEntry>& entries) {
  const std::vector<std::string> families = Strings(pattern, FC_FAMILY);
  const std::vector<std::string> styles = Strings(pattern, FC_STYLE);
  if (families.empty()) {
    return;
  }
  // The last family is the legacy one; its style stands at the same place
  // when the font names one style per family.
  const std::size_t name = families.size() - 1;
  const std::string style =
      styles.empty() ? std::string("Regular") : styles[styles.size() == families.size() ? name : 0];
  FcBool outline = FcFalse;
  FcPatternGetBool(pattern, FC_OUTLINE, 0, &outline);
  FcChar8* format = nullptr;
  const std::string_view format_name =
      FcPatternGetString(pattern, FC_FONTFORMAT, 0, &format) == FcResultMatch
          ? std::string_view(reinterpret_cast<const char*>(format))
          : std::string_view();
  const bool known_format = format_name == "TrueType" || format_name == "CFF";
  double weight = FC_WEIGHT_REGULAR;
  FcPatternGetDouble(pattern, FC_WEIGHT, 0, &weight);
  int slant = FC_SLANT_ROMAN;
  FcPatternGetInteger(pattern, FC_SLANT, 0, &slant);
  FcCharSet* characters = nullptr;
  FcPatternGetCharSet(pattern, FC_CHARSET, 0, &characters);

  FontEntry entry;
  SetFaceName(entry.font, FaceNameFromUtf8(families[name]));
  entry.font.lfWeight = static_cast<std::int32_t>(std::lround(FcWeightToOpenTypeDouble(weight)));
  entry.font.lfItalic = slant != FC_SLANT_ROMAN ? kEnumeratedItalic : 0;
  entry.style = std::string(
      CutCodePageText(Utf8ToCodePage(AnsiCodePage(), style), kLfFaceSize - 1, AnsiCodePage()));
  entry.true_type = outline == FcTrue && known_format;
  const auto has = [characters](char32_t c) {
    return characters != nullptr && FcCharSetHasChar(characters, c) == FcTrue;
  };
  // A face of a symbol map is offered as symbols, whatever its map's codes
  // would say as letters.
  const bool symbol = IsSymbolFace(pattern, format_name, has);
  const std::vector<std::uint8_t> charsets =
      symbol ? std::vector<std::uint8_t>{kSymbolCharset} : CoveredCharsets(has);
  for (const std::uint8_t charset : charsets) {
    entry.font.lfCharSet = charset;
    entry.script = std::string(ScriptNameOf(charset));
    entries.push_back(entry);
  }
}

std::vector<FontEntry> ListAll() {
  static std::once_flag init;
  std::call_once(init, [] { FcInit(); });
  std::vector<FontEntry> entries;
  const FcPatternPtr pattern(FcPatternCreate());
  const FcObjectSetPtr objects(FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_WEIGHT, FC_SLANT,
                                                FC_OUTLINE, FC_SCALABLE, FC_FONTFORMAT, FC_CHARSET,
                                                FC_FILE, FC_INDEX, FC_SYMBOL, nullptr));
  if (pattern == nullptr || objects == nullptr) {
    return entries;
  }
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  const FcFontSetPtr fonts(FcFontList(nullptr, pattern.get(), objects.get()));
  if (fonts == nullptr) {
    return entries;
  }
  for (int i = 0; i < fonts->nfont; ++i) {
    AddEntries(fonts->fonts[i], entries);
  }
  // A metric-compatible face counts as the face it stands in for.
  for (const MetricAlias& alias : MetricAliases()) {
    const auto named = [&entries](std::string_view face) {
      std::vector<FontEntry> found;
      for (const FontEntry& entry : entries) {
        if (EqualIgnoringAsciiCase(FaceNameOf(entry.font), face)) {
          found.push_back(entry);
        }
      }
      return found;
    };
    if (!named(alias.requested).empty()) {
      continue;
    }
    for (FontEntry entry : named(alias.family)) {
      SetFaceName(entry.font, alias.requested);
      entries.push_back(entry);
    }
  }
  return entries;
}

class FontconfigCatalog final : public FontCatalog {
 public:
  std::vector<FontEntry> Enumerate(std::string_view face, std::uint8_t charset) const override {
    std::vector<FontEntry> entries = ListAll();
    std::erase_if(entries, [face, charset](const FontEntry& entry) {
      return (!face.empty() && !EqualIgnoringAsciiCase(FaceNameOf(entry.font), face)) ||
             (charset != kDefaultCharset && entry.font.lfCharSet != charset);
    });
    std::stable_sort(entries.begin(), entries.end(), [](const FontEntry& a, const FontEntry& b) {
      const auto key = [](const FontEntry& entry) {
        std::string name(FaceNameOf(entry.font));
        std::transform(name.begin(), name.end(), name.begin(), AsciiLower);
        return std::make_tuple(name, ScriptOrder(entry.font.lfCharSet), entry.font.lfWeight,
                               entry.font.lfItalic, entry.style);
      };
      return key(a) < key(b);
    });
    return entries;
  }
};

const FontCatalog* g_installed_catalog = nullptr;

}  // namespace

const FontCatalog& InstalledFontCatalog() {
  static const FontconfigCatalog system;
  return g_installed_catalog != nullptr ? *g_installed_catalog : system;
}

void InstallFontCatalog(const FontCatalog* catalog) {
  g_installed_catalog = catalog;
}

}  // namespace captrix
