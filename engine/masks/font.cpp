#include "engine/masks/font.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <numbers>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/number_lookup.h"
#include "engine/core/process_list.h"
#include "engine/core/saturate.h"
#include "engine/core/text_exception.h"
#include "engine/masks/distance_builder.h"
#include "engine/masks/glyph_mask_batch.h"
#include "engine/masks/unheld_masks.h"
#include "engine/support/messages.h"
#include "engine/support/resource_strings.h"
#include "platform/fonts/code_page.h"
#include "platform/services/wait_cursor.h"
#include "resources/string_ids.h"

namespace captrix {
namespace {

// The most a needed extent asks for: the margin (rounded up to the step)
// must leave the inside cap room in a mask value.
constexpr std::int32_t kMaxNeededExtent = Symbol::kInsideCap - TLFont::kMarginStep;
static_assert((kMaxNeededExtent + TLFont::kMarginStep - 1) / TLFont::kMarginStep *
                  TLFont::kMarginStep ==
              TLFont::kMaxMargin);

// What the default glyph's mask holds: far outside.
constexpr std::int16_t kDefaultGlyphValue = -10000;

ProcessList<TLFont> g_fonts;
std::uint32_t g_use_counter = 0;
std::unique_ptr<TLFont::TNumberMapEntry> g_number_map;
// Counts the changes of the number map, for its index.
std::uint64_t g_number_map_changes = 0;
NumberLookup<TLFont> g_fonts_by_number;

// An advance widened or narrowed by the kerning scale.
std::int64_t KernedAdvance(std::int64_t advance, std::int32_t kerning_scale) {
  return (advance * kerning_scale + 50) / 100;
}

std::string_view FaceOf(const LOGFONTA& font) {
  const char* end = std::find(font.lfFaceName, font.lfFaceName + kLfFaceSize, '\0');
  return std::string_view(font.lfFaceName, static_cast<std::size_t>(end - font.lfFaceName));
}

// The glyph transform: horizontal scale from the width scale, slant as a
// shear of x by y, vertical scale.
MAT2 MakeMatrix(std::int32_t scale, std::int32_t slant, std::int32_t width_scale) {
  MAT2 matrix;
  matrix.eM11 = FIXED::FromInt32(SaturateToInt32((std::int64_t{scale} * width_scale + 50) / 100));
  matrix.eM22 = FIXED::FromInt32(scale);
  if (slant != 0) {
    const auto radians = static_cast<double>(slant) * std::numbers::pi / 180.0;
    auto shear = static_cast<float>(std::tan(radians));
    if (scale != TLFont::kUnitScale) {
      shear *= static_cast<float>(scale) / 65536.0f;
    }
    const float fixed = shear * 65536.0f + 0.5f;
    const float limit = 2147483520.0f;  // the largest float below 2^31
    matrix.eM21 = FIXED::FromInt32(static_cast<std::int32_t>(std::clamp(fixed, -limit, limit)));
  }
  return matrix;
}

void ShowBuildError(std::string_view message) {
  SetStatusText("%s: %s", LoadResString(ids::kError), message);
}

// Frees a glyph record's mask once no render paints with it.
void FreeGlyphMask(MaskInfo& record) {
  const std::unique_lock alone(GlyphPaintLock());
  record.FreeMask();
}

}  // namespace

// The records of one character: its metrics and use count, and a mask record
// for each margin look-ups asked for, newest first. A mask record's margin
// and bounds are set when it is made and never change; only its cells come
// and go (eviction) and its stamp moves.
struct TLFont::GlyphRecords {
  MaskInfo metrics;  // bounds for margin 0, never a mask
  // False for a character without an outline: metrics look-ups answer the
  // default glyph, as when no records were made.
  bool has_outline = true;
  std::forward_list<MaskInfo> masks;

  // The mask record of `margin`, or null.
  template <typename Self>
  static auto* MaskOf(Self& records, std::int16_t margin) {
    auto found = std::find_if(records.masks.begin(), records.masks.end(),
                              [margin](const MaskInfo& mask) { return mask.margin == margin; });
    return found != records.masks.end() ? &*found : nullptr;
  }
};

template <typename Self>
auto* TLFont::FindRecords(Self& font, GlyphKey code) {
  auto& bucket = font.buckets_[code.Value() & 0xFF];
  auto found = std::find_if(bucket.begin(), bucket.end(), [code](const GlyphRecords& records) {
    return records.metrics.key == code;
  });
  return found != bucket.end() ? &*found : nullptr;
}

template <typename Self, typename Visit>
void TLFont::ForEachRecord(Self& font, Visit&& visit) {
  for (auto& bucket : font.buckets_) {
    for (auto& records : bucket) {
      visit(records.metrics);
      for (auto& mask : records.masks) {
        visit(mask);
      }
    }
  }
}

void TLFont::ForEachGlyphRecord(const std::function<void(const MaskInfo&)>& visit) const {
  ForEachRecord(*this, visit);
}

std::int16_t TLFont::MarginFor(std::int16_t needed_extent) {
  std::int32_t rounded = std::clamp<std::int32_t>(needed_extent, 0, kMaxNeededExtent);
  if (rounded % kMarginStep != 0) {
    rounded += kMarginStep - rounded % kMarginStep;
  }
  return static_cast<std::int16_t>(rounded);
}

// The fields that tell two instances apart.
struct TLFont::Key {
  std::int32_t scale;
  std::int32_t slant;
  std::int32_t width_scale;
  std::int32_t kerning_scale;
  const LOGFONTA& font;
};

FontRef TLFont::Acquire(const LOGFONTA& font, std::int32_t slant, std::int32_t width_scale,
                        std::int32_t kerning_scale) {
  return AcquireScaled(font, kUnitScale, std::clamp(slant, -kMaxSlant, kMaxSlant), width_scale,
                       kerning_scale);
}

FontRef TLFont::AcquireScaled(const LOGFONTA& font, std::int32_t scale, std::int32_t slant,
                              std::int32_t width_scale, std::int32_t kerning_scale) {
  slant = std::clamp(slant, -kMaxSlant, kMaxSlant);
  const std::lock_guard hold(GlyphCacheLock());
  LOGFONTA request = font;
  request.lfFaceName[kLfFaceSize - 1] = '\0';
  // A device is made only for a font not yet cached: an instance made for
  // an equal request (character set and all) is the answer again.
  const auto cached = [&](const LOGFONTA& logical) -> TLFont* {
    const Key key{scale, slant, width_scale, kerning_scale, logical};
    for (TLFont* instance = g_fonts.First(); instance != nullptr; instance = instance->Next()) {
      if (instance->Matches(key)) {
        return instance;
      }
    }
    return nullptr;
  };
  try {
    if (TLFont* instance = cached(request)) {
      return FontRef::Share(instance);
    }
    // A face that is not there is stood in for by another; the request keeps
    // its character set all the same, since the set (not the face) says
    // which code page the characters' bytes are in.
    std::unique_ptr<GlyphDevice> device = CreateGlyphDevice(request);
    if (device == nullptr) {
      return nullptr;
    }
    if (TLFont* instance = cached(device->LogicalFont())) {
      return FontRef::Share(instance);
    }
    return FontRef::Adopt(
        new TLFont(std::move(device), font.lfCharSet, scale, slant, width_scale, kerning_scale));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

TLFont::TLFont(std::unique_ptr<GlyphDevice> device, std::uint8_t requested_charset,
               std::int32_t scale, std::int32_t slant, std::int32_t width_scale,
               std::int32_t kerning_scale)
    : matrix_(MakeMatrix(scale, slant, width_scale)),
      slant_(slant),
      width_scale_(width_scale),
      kerning_scale_(kerning_scale),
      logical_font_(device->LogicalFont()),
      requested_charset_(requested_charset),
      device_(std::move(device)) {
  if (!device_->GetTextMetrics(text_metrics_)) {
    text_metrics_ = TEXTMETRICA{};
  }
  const std::lock_guard hold(GlyphCacheLock());
  BuildDefaultGlyph();
  // Glyph masks make room for each other (other code may have set another
  // evictor meanwhile).
  SetGlyphEvictor(&TLFont::EvictOldestGlyph);
  g_fonts.PushFront(*this);
}

TLFont::~TLFont() {
  const std::lock_guard hold(GlyphCacheLock());
  {
    const std::unique_lock alone(GlyphPaintLock());
    for (auto& bucket : buckets_) {
      bucket.clear();
    }
    default_glyph_.FreeMask();
  }
  g_fonts.Remove(*this);
  // No entry of the number map may lead to a destroyed font.
  std::unique_ptr<TNumberMapEntry>* link = &g_number_map;
  while (*link != nullptr) {
    if ((*link)->font == this) {
      *link = std::move((*link)->next);
      ++g_number_map_changes;
    } else {
      link = &(*link)->next;
    }
  }
}

void TLFont::ReleaseReference() {
  if (--reference_count_ < 1) {
    delete this;
  }
}

int TLFont::CodePage() const {
  return CodePageOfCharset(logical_font_.lfCharSet);
}

std::optional<char32_t> TLFont::LetterOf(std::uint16_t code) const {
  if (CodePage() == kSymbolCodePage) {
    const std::lock_guard hold(GlyphCacheLock());
    if (const std::optional<char32_t> shown = device_->SymbolLetter(code)) {
      return shown;
    }
  }
  return CodeToUnicode(CodePage(), code);
}

bool TLFont::HasGlyph(std::uint16_t code) const {
  const std::lock_guard hold(GlyphCacheLock());
  return device_->HasGlyph(code);
}

bool TLFont::HasLetterGlyph(char32_t letter) {
  // A face without the letter's glyph gives no outline for it: the
  // look-up answers the default glyph, as for any code without one.
  return GetGlyph(GlyphKey::Letter(letter), kMetricsOnly) != &default_glyph_;
}

bool TLFont::Matches(const Key& key) const {
  return Scale() == key.scale && slant_ == key.slant && width_scale_ == key.width_scale &&
         kerning_scale_ == key.kerning_scale && logical_font_.lfHeight == key.font.lfHeight &&
         logical_font_.lfWeight == key.font.lfWeight &&
         logical_font_.lfItalic == key.font.lfItalic &&
         logical_font_.lfCharSet == key.font.lfCharSet && FaceOf(logical_font_) == FaceOf(key.font);
}

void TLFont::BuildDefaultGlyph() {
  std::int32_t width = 0;
  ABC space;
  if (device_->GetCharABCWidths(' ', ' ', std::span<ABC>(&space, 1))) {
    width = space.abcA + static_cast<std::int32_t>(space.abcB) + space.abcC;
  } else {
    width = text_metrics_.tmAveCharWidth;
  }
  default_glyph_.advance = SaturateToInt16(KernedAdvance(width, kerning_scale_));
  default_glyph_.left = -1;
  default_glyph_.top = -1;
  default_glyph_.right = 1;
  default_glyph_.bottom = 1;
  default_glyph_.needed_extent = 1;
  default_glyph_.margin = 1;
  default_glyph_.mask = AllocateMaskCells(4);
  if (default_glyph_.mask != nullptr) {
    std::fill_n(default_glyph_.mask.get(), 4, kDefaultGlyphValue);
  }
}

const MaskInfo* TLFont::PeekGlyph(GlyphKey code) const {
  const GlyphRecords* records = FindRecords(*this, code);
  return records != nullptr ? &records->metrics : nullptr;
}

const MaskInfo* TLFont::PeekGlyphMask(GlyphKey code, std::int16_t needed_extent) const {
  const GlyphRecords* records = FindRecords(*this, code);
  return records != nullptr ? GlyphRecords::MaskOf(*records, MarginFor(needed_extent)) : nullptr;
}

std::optional<std::int16_t> TLFont::MarginToBuild(GlyphKey code, std::int32_t mode,
                                                  std::int16_t needed_extent) const {
  if (mode == kMetricsOnly) {
    return std::nullopt;
  }
  const std::int16_t margin = MarginFor(needed_extent);
  const GlyphRecords* records = FindRecords(*this, code);
  const MaskInfo* mask = records != nullptr ? GlyphRecords::MaskOf(*records, margin) : nullptr;
  if (mask != nullptr && mask->HasMask()) {
    return std::nullopt;
  }
  return margin;
}

TLFont::GlyphRecords* TLFont::RecordsOf(GlyphKey code) {
  if (GlyphRecords* found = FindRecords(*this, code)) {
    return found;
  }
  GlyphRecords fresh;
  fresh.metrics.key = code;
  fresh.metrics.advance = 1;
  if (!BuildMetrics(fresh.metrics, fresh.has_outline) && fresh.has_outline) {
    return nullptr;  // the outline could not be read: nothing is kept
  }
  try {
    std::forward_list<GlyphRecords>& bucket = buckets_[code.Value() & 0xFF];
    bucket.push_front(std::move(fresh));
    return &bucket.front();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

MaskInfo* TLFont::GetGlyph(GlyphKey code, std::int32_t mode, std::int16_t needed_extent,
                           const GlyphMaskBatch* prebuilt) {
  const std::lock_guard hold(GlyphCacheLock());
  GlyphRecords* records = RecordsOf(code);
  if (records == nullptr) {
    return &default_glyph_;
  }
  MaskInfo* record = nullptr;
  if (mode == kMetricsOnly) {
    if (!records->has_outline) {
      return &default_glyph_;
    }
    record = &records->metrics;
  } else {
    const std::int16_t margin = MarginFor(needed_extent);
    record = GlyphRecords::MaskOf(*records, margin);
    if (record == nullptr) {
      MaskInfo fresh;
      fresh.key = code;
      fresh.advance = 1;
      fresh.needed_extent = margin;
      fresh.margin = margin;
      if (!BuildMask(fresh, prebuilt)) {
        return &default_glyph_;
      }
      try {
        records->masks.push_front(std::move(fresh));
      } catch (const std::bad_alloc&) {
        return &default_glyph_;
      }
      record = &records->masks.front();
    } else if (!record->HasMask()) {
      BuildMask(*record, prebuilt);
    }
  }
  Stamp(*record);
  return record;
}

MaskInfo* TLFont::HoldGlyph(GlyphKey code) {
  const std::lock_guard hold(GlyphCacheLock());
  MaskInfo* glyph = GetGlyph(code, kMetricsOnly);
  glyph->use_count += 1;
  return glyph;
}

void TLFont::LetGlyphGo(GlyphKey code) {
  const std::lock_guard hold(GlyphCacheLock());
  // Looked up again: the record stays in its font, but its mask may have
  // come and gone since.
  MaskInfo* glyph = GetGlyph(code, kMetricsOnly);
  glyph->use_count -= 1;
  if (glyph->use_count >= 1 || glyph == &default_glyph_ || KeepsUnheldGlyphMasks()) {
    return;
  }
  for (MaskInfo& mask : FindRecords(*this, code)->masks) {
    if (mask.HasMask()) {
      FreeGlyphMask(mask);
    }
  }
}

void TLFont::SetPlacement(MaskInfo& record, std::int32_t advance, std::int32_t left,
                          std::int32_t top, std::int32_t right, std::int32_t bottom) const {
  // The glyph is centred in its kerned advance, widened by the margin.
  const std::int64_t kerned = KernedAdvance(advance, kerning_scale_);
  const std::int32_t margin = record.margin;
  record.advance = SaturateToInt16(kerned);
  record.left = SaturateToInt32((kerned - advance) / 2 + left - margin);
  record.right =
      SaturateToInt32(std::int64_t{record.left} + (std::int64_t{right} - left) + 2 * margin);
  record.top = SaturateToInt32(-(std::int64_t{top} + margin));
  record.bottom = SaturateToInt32(std::int64_t{margin} - bottom);
}

bool TLFont::BuildMetrics(MaskInfo& record, bool& has_outline) {
  record.FreeMask();
  record.needed_extent = 0;
  record.margin = 0;
  has_outline = true;
  try {
    Symbol builder(Symbol::kInsideCap, record.margin, Symbol::kTolerance);
    if (builder.FetchGlyphOutline(*device_, record.key, matrix_)) {
      const GlyphBox box = builder.BlackBox();
      SetPlacement(record, builder.Advance(), box.left, box.top, box.right, box.bottom);
      return true;
    }
    has_outline = false;
  } catch (const TextException&) {
  } catch (const std::bad_alloc&) {
  }
  record.advance = default_glyph_.advance;
  record.left = default_glyph_.left;
  record.top = default_glyph_.top;
  record.right = default_glyph_.right;
  record.bottom = default_glyph_.bottom;
  return false;
}

bool TLFont::BuildMask(MaskInfo& record, const GlyphMaskBatch* prebuilt) {
  // A mask record keeps the margin it was made with.
  const std::int16_t margin = record.margin;
  if (prebuilt != nullptr) {
    if (const BuiltGlyphMask* built = prebuilt->Find(*this, record.key, margin)) {
      return TakeBuiltMask(record, *built);
    }
  }
  const WaitCursor wait;
  record.stamp = 0;
  try {
    Symbol builder(Symbol::kInsideCap, margin, Symbol::kTolerance);
    // The heap's cells come first: a mask it cannot hold is not built.
    MaskCells cells = builder.RenderGlyphMaskOrBlank(*device_, record.key, matrix_);
    const GlyphBox box = builder.BlackBox();
    const std::unique_lock alone(GlyphPaintLock());
    SetPlacement(record, builder.Advance(), box.left, box.top, box.right, box.bottom);
    record.mask = std::move(cells);
    return true;
  } catch (const TextException& failure) {
    ShowBuildError(failure.Message());
  } catch (const std::bad_alloc&) {
    ShowBuildError(LoadResString(ids::kNotEnoughMemory));
  }
  return false;
}

bool TLFont::TakeBuiltMask(MaskInfo& record, const BuiltGlyphMask& built) {
  record.stamp = 0;
  if (!built.built) {
    ShowBuildError(built.failure);
    return false;
  }
  MaskCells cells = AllocateMaskCells(built.cells.size());
  if (cells == nullptr) {
    ShowBuildError(LoadResString(ids::kNotEnoughMemory));
    return false;
  }
  std::copy(built.cells.begin(), built.cells.end(), cells.get());
  const std::unique_lock alone(GlyphPaintLock());
  SetPlacement(record, built.advance, built.box.left, built.box.top, built.box.right,
               built.box.bottom);
  record.mask = std::move(cells);
  return true;
}

void TLFont::Stamp(MaskInfo& record) {
  if (g_use_counter == std::numeric_limits<std::uint32_t>::max()) {
    RenumberStamps();
  }
  record.stamp = ++g_use_counter;
}

void TLFont::RenumberStamps() {
  std::vector<MaskInfo*> stamped;
  try {
    for (TLFont* font = g_fonts.First(); font != nullptr; font = font->Next()) {
      ForEachRecord(*font, [&stamped](MaskInfo& record) {
        if (record.stamp != 0) {
          stamped.push_back(&record);
        }
      });
    }
  } catch (const std::bad_alloc&) {
    // No room to sort: all records become equally old.
    for (TLFont* font = g_fonts.First(); font != nullptr; font = font->Next()) {
      ForEachRecord(*font, [](MaskInfo& record) { record.stamp = record.stamp != 0 ? 1 : 0; });
    }
    g_use_counter = 1;
    return;
  }
  std::stable_sort(stamped.begin(), stamped.end(),
                   [](const MaskInfo* a, const MaskInfo* b) { return a->stamp < b->stamp; });
  g_use_counter = 0;
  for (MaskInfo* record : stamped) {
    record->stamp = ++g_use_counter;
  }
}

TLFont* TLFont::First() {
  const std::lock_guard hold(GlyphCacheLock());
  return g_fonts.First();
}

bool TLFont::EvictOldestGlyph() {
  const std::lock_guard hold(GlyphCacheLock());
  MaskInfo* unused = nullptr;
  MaskInfo* oldest = nullptr;
  for (TLFont* font = g_fonts.First(); font != nullptr && unused == nullptr; font = font->Next()) {
    for (auto& bucket : font->buckets_) {
      for (GlyphRecords& records : bucket) {
        for (MaskInfo& mask : records.masks) {
          if (!mask.HasMask()) {
            continue;
          }
          if (records.metrics.use_count <= 0) {
            // No character holds it: the last such mask of the font goes.
            records.metrics.use_count = 0;
            unused = &mask;
          } else if (oldest == nullptr || mask.stamp < oldest->stamp) {
            oldest = &mask;
          }
        }
      }
    }
  }
  MaskInfo* chosen = unused != nullptr ? unused : oldest;
  if (chosen == nullptr) {
    return false;
  }
  FreeGlyphMask(*chosen);
  return true;
}

std::uint32_t TLFont::UseCounter() {
  const std::lock_guard hold(GlyphCacheLock());
  return g_use_counter;
}

void TLFont::SetUseCounter(std::uint32_t value) {
  const std::lock_guard hold(GlyphCacheLock());
  g_use_counter = value;
}

bool TLFont::AddNumberMapEntry(std::int32_t number, TLFont* font) {
  auto* entry = new (std::nothrow) TNumberMapEntry;
  if (entry == nullptr) {
    return false;
  }
  entry->number = number;
  entry->font = font;
  entry->next = std::move(g_number_map);
  g_number_map.reset(entry);
  ++g_number_map_changes;
  return true;
}

TLFont* TLFont::FindByNumber(std::int32_t number) {
  return g_fonts_by_number.Find(number, g_number_map_changes, [](const auto& visit) {
    for (const TNumberMapEntry* entry = g_number_map.get(); entry != nullptr;
         entry = entry->next.get()) {
      visit(entry->number, entry->font);
    }
  });
}

void TLFont::ClearNumberMap() {
  while (g_number_map != nullptr) {
    g_number_map = std::move(g_number_map->next);
  }
  ++g_number_map_changes;
}

}  // namespace captrix
