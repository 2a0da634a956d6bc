// The glyph device over FreeType and fontconfig: fontconfig picks the font
// file for a logical font, FreeType reads its outlines unhinted in font units,
// and every metric is scaled from font units, so that whole-pixel rounding
// happens once, where the platform's own metrics round.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/base/ascii.h"
#include "platform/fonts/code_page.h"
#include "platform/fonts/face_names.h"
#include "platform/fonts/fontconfig_owners.h"
#include "platform/fonts/freetype_library.h"
#include "platform/fonts/glyph_device.h"
#include "platform/fonts/glyph_names.h"
#include "platform/fonts/native_outline.h"

namespace captrix {
namespace {

// The upper bound PixelsPerEm clamps to; the lower bound is 1.
constexpr std::int64_t kMaxPixelsPerEm = 16384;
// The cell height an lfHeight of 0 asks for.
constexpr std::int32_t kDefaultCellHeight = 16;

// What fontconfig chose for a logical font.
struct FontChoice {
  // Path of the matched font file; with index it is the key under which OpenFace shares one face.
  std::string file;
  int index = 0;
  // Every family name of the match, in fontconfig's order; GetTextFace compares the requested face
  // against each.
  std::vector<std::string> families;
  // Set when fontconfig asks for synthetic bold; the device then widens outlines and advances and
  // reports weight 700.
  bool embolden = false;
  // Present only for a non-identity matrix, so its presence alone means a synthetic transform,
  // which GetTextMetrics reports as italic.
  std::optional<FT_Matrix> matrix;
};

// What fontconfig is asked: the family, the weight and whether italic.
using FontQuery = std::tuple<std::string, int, bool>;

// The query is the cache key, so logical fonts differing only in height, charset or other fields
// share one match; lfWeight 0 or below becomes 400 and anything above 1000 becomes 1000.
FontQuery QueryOf(const LOGFONTA& font) {
  const int weight = font.lfWeight <= 0 ? 400 : std::min(font.lfWeight, 1000);
  return {FaceNameToUtf8(FaceNameOf(font)), weight, font.lfItalic != 0};
}

// Nullopt when the pattern cannot be made, nothing matches or the match names no file.
std::optional<FontChoice> MatchFont(const FontQuery& query) {
  static std::once_flag init;
  std::call_once(init, [] { FcInit(); });
  FcPatternPtr pattern(FcPatternCreate());
  if (pattern == nullptr) {
    return std::nullopt;
  }
  const auto& [family, weight, italic] = query;
  // An empty face name adds no family, leaving the choice to fontconfig's configured defaults.
  if (!family.empty()) {
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  }
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  // Configuration substitution must run before default substitution, and both before FcFontMatch,
  // or aliases and defaults are not applied.
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  FcPatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
  if (match == nullptr) {
    return std::nullopt;
  }
  FontChoice choice;
  FcChar8* file = nullptr;
  if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
    return std::nullopt;
  }
  choice.file = reinterpret_cast<const char*>(file);
  // The index stays 0 when the match gives none, the first face of the file.
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &choice.index);
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(match.get(), FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    choice.families.emplace_back(reinterpret_cast<const char*>(name));
  }
  FcBool embolden = FcFalse;
  if (FcPatternGetBool(match.get(), FC_EMBOLDEN, 0, &embolden) == FcResultMatch) {
    choice.embolden = embolden == FcTrue;
  }
  FcMatrix* matrix = nullptr;
  if (FcPatternGetMatrix(match.get(), FC_MATRIX, 0, &matrix) == FcResultMatch &&
      (matrix->xx != 1 || matrix->xy != 0 || matrix->yx != 0 || matrix->yy != 1)) {
    // 16.16 fixed point, rounded: 0.2 gives 13107.
    const auto fixed = [](double v) { return static_cast<FT_Fixed>(std::lround(v * 65536.0)); };
    choice.matrix =
        FT_Matrix{fixed(matrix->xx), fixed(matrix->xy), fixed(matrix->yx), fixed(matrix->yy)};
  }
  return choice;
}

// fontconfig's answers, kept: a document names the same few faces again and
// again (at other sizes), and a match costs far more than a look-up. The
// memory is bounded by forgetting everything now and then.
std::optional<FontChoice> ChooseFont(const LOGFONTA& font) {
  // When full, the whole cache is dropped rather than single entries evicted.
  constexpr std::size_t kMaxRemembered = 256;
  static std::mutex mutex;
  static std::map<FontQuery, std::optional<FontChoice>> remembered;
  FontQuery query = QueryOf(font);
  const std::lock_guard hold(mutex);
  // Failed matches are remembered too, as nullopt, so a face that cannot be found is not matched
  // again.
  if (const auto found = remembered.find(query); found != remembered.end()) {
    return found->second;
  }
  std::optional<FontChoice> choice = MatchFont(query);
  // Clearing before the insert keeps the map at no more than kMaxRemembered entries.
  if (remembered.size() >= kMaxRemembered) {
    remembered.clear();
  }
  remembered.emplace(std::move(query), choice);
  return choice;
}

// A font file's face, shared by every device made from that file: a face
// holds the file's tables, far more than a device needs of its own. Devices
// load glyphs into it, so each load holds its mutex.
class SharedFace {
 public:
  // Takes ownership of the face and releases it in the destructor.
  explicit SharedFace(FT_Face face) : face_(face) {}
  ~SharedFace() {
    // Done under the library mutex, which also guards face creation in OpenFace.
    const std::lock_guard hold(FreeTypeLibraryMutex());
    FT_Done_Face(face_);
  }
  SharedFace(const SharedFace&) = delete;
  SharedFace& operator=(const SharedFace&) = delete;

  FT_Face Get() const { return face_; }
  // Serialises glyph loads and character-map switches of every device sharing this face.
  std::mutex& Mutex() { return mutex_; }

 private:
  FT_Face face_;
  std::mutex mutex_;
};

// The faces open now, by file and face index; a face closes with its last
// device.
std::map<std::pair<std::string, int>, std::weak_ptr<SharedFace>>& OpenFaces() {
  static std::map<std::pair<std::string, int>, std::weak_ptr<SharedFace>> faces;
  return faces;
}

// Null when the library is missing, the file cannot be opened, the face has no outlines or
// allocation fails.
std::shared_ptr<SharedFace> OpenFace(const std::string& file, int index) {
  const std::lock_guard hold(FreeTypeLibraryMutex());
  auto& faces = OpenFaces();
  // Drops entries whose faces have closed, so the map holds only live faces besides the one about
  // to be added.
  std::erase_if(faces, [](const auto& entry) { return entry.second.expired(); });
  const auto key = std::make_pair(file, index);
  if (const auto found = faces.find(key); found != faces.end()) {
    if (std::shared_ptr<SharedFace> face = found->second.lock()) {
      return face;
    }
  }
  FT_Face raw = nullptr;
  if (FreeTypeLibrary() == nullptr ||
      FT_New_Face(FreeTypeLibrary(), file.c_str(), index, &raw) != 0) {
    return nullptr;
  }
  // Bitmap-only faces are refused, since devices read outlines only.
  if (!FT_IS_SCALABLE(raw)) {
    FT_Done_Face(raw);
    return nullptr;
  }
  std::shared_ptr<SharedFace> face;
  try {
    face = std::make_shared<SharedFace>(raw);
  } catch (const std::bad_alloc&) {
    // The face is not yet owned by a SharedFace here, so it is released by hand.
    FT_Done_Face(raw);
    return nullptr;
  }
  faces[key] = face;
  return face;
}

// Divides rounding half up, for a positive denominator: 7/2 gives 4, -7/2 gives -3, -3/4 gives -1
// (floor of n/d + 1/2). Every caller passes a denominator of at least 1.
std::int64_t RoundDiv(std::int64_t numerator, std::int64_t denominator) {
  const std::int64_t twice = 2 * numerator + denominator;
  std::int64_t quotient = twice / (2 * denominator);
  if (twice % (2 * denominator) != 0 && twice < 0) {
    --quotient;
  }
  return quotient;
}

// 16.16 to whole pixels: 1.5 gives 1 from FloorPixel and 2 from CeilPixel, -0.5 gives -1 and 0.
std::int32_t FloorPixel(std::int32_t fixed) {
  return static_cast<std::int32_t>(std::floor(fixed / 65536.0));
}
std::int32_t CeilPixel(std::int32_t fixed) {
  return static_cast<std::int32_t>(std::ceil(fixed / 65536.0));
}

class FreeTypeGlyphDevice final : public GlyphDevice {
 public:
  FreeTypeGlyphDevice(const LOGFONTA& font, FontChoice choice, std::shared_ptr<SharedFace> shared)
      : font_(font),
        choice_(std::move(choice)),
        shared_(std::move(shared)),
        face_(shared_->Get()),
        code_page_(CodePageOfCharset(font.lfCharSet)) {
    // At least 1, so every division by units_per_em_ is defined.
    units_per_em_ = std::max<std::int64_t>(face_->units_per_EM, 1);
    const TT_OS2* os2 = OS2();
    const TT_HoriHeader* hhea = HorizontalHeader();
    // Prefers the OS/2 Windows ascent and descent, then hhea, then FreeType's values; the hhea and
    // FreeType descents are negated because they are negative below the baseline while
    // usWinDescent is positive.
    win_ascent_ = os2 != nullptr    ? os2->usWinAscent
                  : hhea != nullptr ? hhea->Ascender
                                    : face_->ascender;
    win_descent_ = os2 != nullptr    ? os2->usWinDescent
                   : hhea != nullptr ? -hhea->Descender
                                     : -face_->descender;
    // Must follow the ascent and descent, which PixelsPerEm uses for a positive lfHeight.
    ppem_ = PixelsPerEm();
    // The face is shared: each device keeps its own character map and sets
    // it for every look-up.
    if (code_page_ == kSymbolCodePage) {
      charmap_ = FindCharmap(FT_ENCODING_MS_SYMBOL);
      use_symbol_map_ = charmap_ != nullptr;
    }
    if (charmap_ == nullptr) {
      charmap_ = FindCharmap(FT_ENCODING_UNICODE);
    }
    // A twenty-fourth of the em in font units: 85 for a 2048-unit em.
    embolden_strength_ = choice_.embolden ? static_cast<FT_Pos>(units_per_em_ / 24) : 0;
  }

  std::uint32_t GetGlyphOutline(std::uint16_t code, GLYPHMETRICS& metrics,
                                std::span<std::byte> buffer) override {
    return CopyOutline(LoadGlyph(code), metrics, buffer);
  }

  std::uint32_t GetLetterOutline(char32_t letter, GLYPHMETRICS& metrics,
                                 std::span<std::byte> buffer) override {
    return CopyOutline(LoadGlyph(GlyphKey::Letter(letter)), metrics, buffer);
  }

  bool GetTextMetrics(TEXTMETRICA& metrics) override {
    // Reset first, so fields not set below read 0.
    metrics = TEXTMETRICA{};
    const TT_OS2* os2 = OS2();
    const TT_HoriHeader* hhea = HorizontalHeader();
    // Each value is rounded on its own, so height is the sum of rounded parts: with a 2048-unit
    // em, winAscent 1854, winDescent 434 and ppem 16, ascent 14 plus descent 3 gives height 17 and
    // internal leading 1.
    metrics.tmAscent = Scale(win_ascent_);
    metrics.tmDescent = Scale(win_descent_);
    metrics.tmHeight = metrics.tmAscent + metrics.tmDescent;
    metrics.tmInternalLeading = metrics.tmHeight - static_cast<std::int32_t>(ppem_);
    if (hhea != nullptr) {
      // The hhea line gap, less however much the Windows ascent and descent exceed hhea's; never
      // below 0 once scaled.
      const std::int64_t gap =
          hhea->Line_Gap - ((win_ascent_ + win_descent_) - (hhea->Ascender - hhea->Descender));
      metrics.tmExternalLeading = std::max(0, Scale(gap));
      metrics.tmMaxCharWidth = Scale(hhea->advance_Width_Max);
    } else {
      metrics.tmMaxCharWidth = Scale(face_->max_advance_width);
    }
    // Half the maximum width stands in when OS/2 has no positive average width.
    metrics.tmAveCharWidth = os2 != nullptr && os2->xAvgCharWidth > 0 ? Scale(os2->xAvgCharWidth)
                                                                      : metrics.tmMaxCharWidth / 2;
    if (choice_.embolden) {
      metrics.tmWeight = 700;
    } else {
      metrics.tmWeight = os2 != nullptr                              ? os2->usWeightClass
                         : (face_->style_flags & FT_STYLE_FLAG_BOLD) ? 700
                                                                     : 400;
    }
    // Fixed at 96 by 96, the screen resolution these metrics assume.
    metrics.tmDigitizedAspectX = 96;
    metrics.tmDigitizedAspectY = 96;
    metrics.tmFirstChar = 0x1E;
    metrics.tmLastChar = 0xFF;
    metrics.tmDefaultChar = 0x1F;
    metrics.tmBreakChar = 0x20;
    // A synthetic slant counts as italic even in an upright face.
    const bool italic =
        choice_.matrix.has_value() || (face_->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    metrics.tmItalic = italic ? 0xFF : 0;
    metrics.tmUnderlined = font_.lfUnderline;
    metrics.tmStruckOut = font_.lfStrikeOut;
    std::uint8_t family = 0;
    // Fixed pitch means modern; a PANOSE Latin-text face is swiss for the sans-serif serif styles
    // 11 to 13 and roman otherwise; other faces report no family.
    if (FT_IS_FIXED_WIDTH(face_)) {
      family = kFamilyModern;
    } else if (os2 != nullptr && os2->panose[0] == 2) {
      family = os2->panose[1] >= 11 && os2->panose[1] <= 13 ? kFamilySwiss : kFamilyRoman;
    }
    // The vector and TrueType bits are always set; variable pitch is set unless the face is fixed
    // width.
    metrics.tmPitchAndFamily = static_cast<std::uint8_t>(
        kTmpfVector | kTmpfTrueType | (FT_IS_FIXED_WIDTH(face_) ? 0 : kTmpfVariablePitch) | family);
    // A request for the default charset reports the charset of the ANSI code page instead.
    metrics.tmCharSet =
        font_.lfCharSet == kDefaultCharset ? CharsetOfCodePage(AnsiCodePage()) : font_.lfCharSet;
    return true;
  }

  bool GetCharABCWidths(std::uint16_t first, std::uint16_t last, std::span<ABC> widths) override {
    // The span must hold one entry per code: first 32 and last 126 need 95.
    if (last < first || widths.size() < static_cast<std::size_t>(last - first) + 1) {
      return false;
    }
    for (std::uint32_t code = first; code <= last; ++code) {
      // Each entry is zeroed first, so a code with no glyph stays all zero.
      ABC& abc = widths[code - first];
      abc = ABC{};
      const Glyph* glyph = LoadGlyph(static_cast<std::uint16_t>(code));
      if (glyph == nullptr) {
        continue;
      }
      const std::int32_t advance = glyph->metrics.gmCellIncX;
      // A glyph with no outline, such as a space, puts its whole advance in C.
      if (glyph->outline.bytes.empty()) {
        abc.abcC = advance;
        continue;
      }
      // A and B come from the pixel-snapped box and C takes the rest, so A + B + C is the advance:
      // x from 1.25 to 7.5 with advance 9 gives 1, 7, 1.
      const std::int32_t left = FloorPixel(glyph->outline.box.x_min);
      const std::int32_t right = CeilPixel(glyph->outline.box.x_max);
      abc.abcA = left;
      abc.abcB = static_cast<std::uint32_t>(right - left);
      abc.abcC = advance - right;
    }
    return true;
  }

  // The requested name is kept when a matched family equals it ignoring ASCII case; a metric alias
  // for it returns the requested spelling; otherwise the first matched family, or FreeType's
  // family name.
  std::string GetTextFace() override {
    const std::string_view requested = FaceNameOf(font_);
    if (!requested.empty()) {
      const std::string requested_utf8 = FaceNameToUtf8(requested);
      for (const std::string& family : choice_.families) {
        if (EqualIgnoringAsciiCase(family, requested_utf8)) {
          // The matched family's own spelling is returned, not the request's.
          return FaceNameFromUtf8(family);
        }
        for (const MetricAlias& alias : MetricAliases()) {
          if (EqualIgnoringAsciiCase(alias.requested, requested_utf8) &&
              EqualIgnoringAsciiCase(alias.family, family)) {
            return std::string(alias.requested);
          }
        }
      }
    }
    if (choice_.families.empty()) {
      return FaceNameFromUtf8(face_->family_name != nullptr ? face_->family_name : "");
    }
    return FaceNameFromUtf8(choice_.families.front());
  }

  const LOGFONTA& LogicalFont() const override { return font_; }

 private:
  struct Glyph {
    GlyphKey key;
    GLYPHMETRICS metrics;
    NativeOutline outline;
  };

  // The outline of `glyph` (null: none) into `buffer`, as GetGlyphOutline
  // gives it.
  static std::uint32_t CopyOutline(const Glyph* glyph, GLYPHMETRICS& metrics,
                                   std::span<std::byte> buffer) {
    // Cleared first, so a failure leaves zero metrics.
    metrics = GLYPHMETRICS{};
    if (glyph == nullptr) {
      return kGdiError;
    }
    metrics = glyph->metrics;
    const std::size_t size = glyph->outline.bytes.size();
    // An empty buffer asks only for the size, the first of the two calls callers make.
    if (buffer.empty()) {
      return static_cast<std::uint32_t>(size);
    }
    // Too small a buffer fails without copying anything.
    if (buffer.size() < size) {
      return kGdiError;
    }
    std::copy(glyph->outline.bytes.begin(), glyph->outline.bytes.end(), buffer.begin());
    return static_cast<std::uint32_t>(size);
  }

  FT_CharMap FindCharmap(FT_Encoding encoding) const {
    for (FT_Int i = 0; i < face_->num_charmaps; ++i) {
      if (face_->charmaps[i]->encoding == encoding) {
        return face_->charmaps[i];
      }
    }
    return nullptr;
  }

  const TT_OS2* OS2() const {
    auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
    // FreeType marks an OS/2 table it made up with version 0xFFFF, so such a table counts as
    // absent.
    return os2 != nullptr && os2->version != 0xFFFF ? os2 : nullptr;
  }
  const TT_HoriHeader* HorizontalHeader() const {
    return static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face_, FT_SFNT_HHEA));
  }

  // lfHeight below 0 asks for that em height, above 0 for that cell height
  // (ascent plus descent).
  std::int64_t PixelsPerEm() const {
    // -16 gives 16; a cell height of 20 with a 2048-unit em and win ascent plus descent of 2288
    // gives 20 x 2048 / 2288, rounded to 18.
    const std::int64_t height = font_.lfHeight;
    std::int64_t ppem = 0;
    if (height < 0) {
      ppem = -height;
    } else {
      const std::int64_t cell = height == 0 ? kDefaultCellHeight : height;
      // At least 1, so a face with zero ascent and descent cannot divide by zero.
      const std::int64_t units = std::max<std::int64_t>(win_ascent_ + win_descent_, 1);
      ppem = RoundDiv(cell * units_per_em_, units);
    }
    return std::clamp<std::int64_t>(ppem, 1, kMaxPixelsPerEm);
  }

  // Font units to whole pixels, rounded to nearest.
  std::int32_t Scale(std::int64_t units) const {
    // 1854 units at ppem 16 and a 2048-unit em gives 14.
    return static_cast<std::int32_t>(RoundDiv(units * ppem_, units_per_em_));
  }

  // Only under a symbol code page: the glyph's name is turned into a letter; nullopt for a missing
  // glyph, glyph 0, a face without glyph names or a failed name look-up.
  std::optional<char32_t> SymbolLetter(std::uint16_t code) override {
    if (code_page_ != kSymbolCodePage) {
      return std::nullopt;
    }
    const std::lock_guard hold(shared_->Mutex());
    const std::optional<FT_UInt> index = GlyphIndexOf(code);
    if (!index || *index == 0 || !FT_HAS_GLYPH_NAMES(face_)) {
      return std::nullopt;
    }
    std::array<char, 64> name{};
    // FreeType truncates a longer name to fit and terminates it.
    if (FT_Get_Glyph_Name(face_, *index, name.data(), static_cast<FT_UInt>(name.size())) != 0) {
      return std::nullopt;
    }
    return LetterOfGlyphName(name.data());
  }

  bool HasGlyph(std::uint16_t code) override {
    // Held because GlyphIndexOf switches the shared face's character map.
    const std::lock_guard hold(shared_->Mutex());
    const std::optional<FT_UInt> index = GlyphIndexOf(code);
    return index && *index != 0;
  }

  // Holds the face's mutex: sets this device's character map. A letter
  // the face has no glyph of its own for has none: its missing-glyph shape
  // never stands in for the marks that would draw it otherwise.
  std::optional<FT_UInt> GlyphIndexOf(GlyphKey key) const {
    if (charmap_ != nullptr) {
      // Set every time, since another device on the same face may have left its own map selected.
      FT_Set_Charmap(face_, charmap_);
    }
    // Letters go only through a Unicode map and never under a symbol code page.
    if (key.IsLetter()) {
      if (code_page_ == kSymbolCodePage || charmap_ == nullptr ||
          charmap_->encoding != FT_ENCODING_UNICODE) {
        return std::nullopt;
      }
      const FT_UInt index = FT_Get_Char_Index(face_, key.Letter());
      return index != 0 ? std::optional<FT_UInt>(index) : std::nullopt;
    }
    const std::uint16_t code = key.Code();
    if (use_symbol_map_) {
      // Symbol maps usually place codes at 0xF000 plus the code, so 0x41 is looked up as 0xF041
      // first and then as 0x41; index 0 is returned as is.
      FT_UInt index = FT_Get_Char_Index(face_, 0xF000u + code);
      if (index == 0) {
        index = FT_Get_Char_Index(face_, code);
      }
      return index;
    }
    std::optional<char32_t> character;
    if (code_page_ == kSymbolCodePage) {
      // A code above one byte has no Latin-1 character.
      if (code > 0xFF) {
        return std::nullopt;
      }
      character = code;  // a text font under the symbol set: Latin-1
    } else {
      character = CodeToUnicode(code_page_, code);
    }
    // A control character (a tab among them) has no glyph to draw, even in
    // a face that would show its missing-glyph shape for it.
    if (!character || *character < 0x20 || (*character >= 0x7F && *character <= 0x9F)) {
      return std::nullopt;
    }
    // A character the face lacks shows the face's missing-glyph shape.
    return FT_Get_Char_Index(face_, *character);
  }

  // The glyph of `key`, loaded and encoded; null when the key maps to no
  // glyph or the glyph cannot be read. The last one is kept, since outlines
  // are asked for twice, size first.
  const Glyph* LoadGlyph(GlyphKey key) {
    // The returned pointer stays valid only until a different key is loaded, which replaces last_.
    if (last_ && last_->key == key) {
      return &*last_;
    }
    // Dropped before loading, so a failed load leaves no stale glyph behind.
    last_.reset();
    const std::lock_guard hold(shared_->Mutex());
    const std::optional<FT_UInt> index = GlyphIndexOf(key);
    if (!index) {
      return nullptr;
    }
    // Loaded unscaled and unhinted, so points stay in font units and EncodeNativeOutline scales
    // them once; non-outline glyphs fail.
    if (FT_Load_Glyph(
            face_, *index,
            FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING | FT_LOAD_NO_AUTOHINT) != 0 ||
        face_->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
      return nullptr;
    }
    FT_Outline& outline = face_->glyph->outline;
    // The slant applies before emboldening, both in font units on the face's glyph slot, which the
    // mutex still guards.
    if (choice_.matrix) {
      FT_Outline_Transform(&outline, &*choice_.matrix);
    }
    FT_Pos advance = face_->glyph->metrics.horiAdvance;
    if (embolden_strength_ > 0) {
      FT_Outline_EmboldenXY(&outline, embolden_strength_, embolden_strength_);
      // Emboldening widens the glyph, so the advance grows by the same strength.
      advance += embolden_strength_;
    }
    // Negative counts from FreeType are taken as zero points and contours.
    std::vector<FontPoint> points(static_cast<std::size_t>(std::max<short>(outline.n_points, 0)));
    for (std::size_t i = 0; i < points.size(); ++i) {
      // On-curve and cubic tags map directly; any other tag is taken as a conic control point.
      const char tag = FT_CURVE_TAG(outline.tags[i]);
      points[i] = FontPoint{outline.points[i].x, outline.points[i].y,
                            tag == FT_CURVE_TAG_ON      ? FontPointKind::kOn
                            : tag == FT_CURVE_TAG_CUBIC ? FontPointKind::kCubic
                                                        : FontPointKind::kConic};
    }
    std::vector<std::int32_t> ends(
        static_cast<std::size_t>(std::max<short>(outline.n_contours, 0)));
    for (std::size_t i = 0; i < ends.size(); ++i) {
      ends[i] = outline.contours[i];
    }
    Glyph glyph;
    glyph.key = key;
    if (!EncodeNativeOutline(points, ends, FontScale{ppem_, units_per_em_}, glyph.outline)) {
      return nullptr;
    }
    // The advance is scaled to pixels and clamped to the int16 range.
    glyph.metrics.gmCellIncX = static_cast<std::int16_t>(
        std::clamp<std::int64_t>(RoundDiv(advance * ppem_, units_per_em_), INT16_MIN, INT16_MAX));
    // An empty outline gets a 1 x 1 box at origin (0, 0).
    if (glyph.outline.bytes.empty()) {
      glyph.metrics.gmBlackBoxX = 1;
      glyph.metrics.gmBlackBoxY = 1;
    } else {
      const NativeOutlineBox& box = glyph.outline.box;
      // With y upwards the origin is the box's top left: x 0.5 to 6.2 and y -0.3 to 9.1 give
      // origin (0, 10) and a 7 x 10 box.
      glyph.metrics.gmptGlyphOrigin = POINT{FloorPixel(box.x_min), CeilPixel(box.y_max)};
      glyph.metrics.gmBlackBoxX =
          static_cast<std::uint32_t>(std::max(1, CeilPixel(box.x_max) - FloorPixel(box.x_min)));
      glyph.metrics.gmBlackBoxY =
          static_cast<std::uint32_t>(std::max(1, CeilPixel(box.y_max) - FloorPixel(box.y_min)));
    }
    last_ = std::move(glyph);
    return &*last_;
  }

  LOGFONTA font_;
  FontChoice choice_;
  // Declared before face_, which is initialised from it; it also keeps the face open for this
  // device's lifetime.
  std::shared_ptr<SharedFace> shared_;
  FT_Face face_;  // the shared face
  // The code page of the requested charset, deciding how codes become characters.
  int code_page_;
  // Null when the face has neither a symbol nor a Unicode map; codes then resolve through whatever
  // map the face has selected.
  FT_CharMap charmap_ = nullptr;
  bool use_symbol_map_ = false;
  std::int64_t units_per_em_ = 1;
  std::int64_t win_ascent_ = 0;
  std::int64_t win_descent_ = 0;
  std::int64_t ppem_ = 1;
  FT_Pos embolden_strength_ = 0;
  // The last glyph loaded, answering a repeated request without another load.
  std::optional<Glyph> last_;
};

// When set, CreateGlyphDevice hands every request to it and skips fontconfig and FreeType.
GlyphDeviceMaker g_maker = nullptr;

}  // namespace

void InstallGlyphDeviceMaker(GlyphDeviceMaker maker) {
  g_maker = maker;
}

// Null when fontconfig finds no usable match or the face cannot be opened.
std::unique_ptr<GlyphDevice> CreateGlyphDevice(const LOGFONTA& font) {
  if (g_maker != nullptr) {
    return g_maker(font);
  }
  std::optional<FontChoice> choice = ChooseFont(font);
  if (!choice) {
    return nullptr;
  }
  std::shared_ptr<SharedFace> face = OpenFace(choice->file, choice->index);
  if (face == nullptr) {
    return nullptr;
  }
  return std::make_unique<FreeTypeGlyphDevice>(font, std::move(*choice), std::move(face));
}

// Counts only faces still open, under the same mutex that guards the face map.
std::size_t OpenFontFaceCount() {
  const std::lock_guard hold(FreeTypeLibraryMutex());
  return static_cast<std::size_t>(
      std::count_if(OpenFaces().begin(), OpenFaces().end(),
                    [](const auto& entry) { return !entry.second.expired(); }));
}

}  // namespace captrix
