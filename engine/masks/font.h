#pragma once

#include <array>
#include <cstdint>
#include <forward_list>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/process_list.h"
#include "engine/core/ref_ptr.h"
#include "engine/masks/mask_info.h"
#include "platform/fonts/font_types.h"
#include "platform/fonts/glyph_device.h"
#include "platform/fonts/glyph_key.h"

namespace captrix {

class GlyphMaskBatch;
struct BuiltGlyphMask;
class TLFont;
using FontRef = RefPtr<TLFont>;

// The process-wide cache of font instances. An instance is a logical font
// plus a scale, a slant and two percentages (width and kerning); equal
// requests share one instance by reference count. Each instance caches, per
// character code it was asked for, a metrics record (MaskInfo: advance and
// bounds, and the use count of the characters holding it) and, on demand, a
// distance mask for each margin asked for. The margin is the look-up's own
// (the needed extent of the effect list it draws with, rounded): a mask is
// never rebuilt for another list, so what a render paints from depends on
// the glyph and its own list alone. Masks live in the glyph heap and the
// least recently used one is evicted when the heap is full, so a caller that
// draws text must look a glyph up again before each use of its mask.
//
// A font is kept and stored as the logical font that was asked for (face
// name and all, only the character set may fall back, see AcquireScaled);
// the face that stands in for it only supplies outlines and metrics.
//
// All fonts live in one list, newest first. The list, the glyph records and
// the glyph heap are guarded by the glyph cache lock (glyph_heap.h): every
// operation here holds it, and a caller that reads a glyph record it was
// handed holds it too, except for the mask and its bounds, which painters
// read holding the glyph paint lock shared. A mask is freed only under both
// locks, and a mask record's margin and bounds never change once built.
// Reference counts and the number map belong to the user-interface thread.
class TLFont : public ProcessListItem<TLFont> {
 public:
  // 1.0 in 16.16 fixed point.
  static constexpr std::int32_t kUnitScale = 0x10000;
  // Slants are clamped to -kMaxSlant..kMaxSlant degrees.
  static constexpr std::int32_t kMaxSlant = 60;
  // Mask margins are multiples of kMarginStep, at most kMaxMargin.
  static constexpr std::int16_t kMarginStep = 8;
  static constexpr std::int16_t kMaxMargin = 1016;
  // Glyph records are chained in kBucketCount buckets by (code & 255).
  static constexpr std::size_t kBucketCount = 256;

  // GetGlyph modes.
  static constexpr std::int32_t kMetricsOnly = 0;
  // The glyph with a mask built for the look-up's needed extent: its
  // margin is the extent rounded up to the margin step (at most
  // kMaxMargin), built when missing.
  static constexpr std::int32_t kWithMask = 1;

  // AcquireScaled at scale 1.0, with `slant` clamped to -60..60.
  static FontRef Acquire(const LOGFONTA& font, std::int32_t slant, std::int32_t width_scale,
                         std::int32_t kerning_scale);
  // The instance equal to the request, with one more reference, or a new
  // one holding its first. `scale` is 16.16 (kUnitScale is 1.0); the slant
  // is clamped to -60..60 degrees; the percentages scale the glyphs' width
  // and their advances (100 leaves them). When the face asked for is not
  // found (neither itself nor a metric-compatible substitute), another face
  // stands in under the requested name and character set: the set, found or
  // not, tells the code page of the font's characters. Null when no font can
  // be made.
  static FontRef AcquireScaled(const LOGFONTA& font, std::int32_t scale, std::int32_t slant,
                               std::int32_t width_scale, std::int32_t kerning_scale);

  TLFont(const TLFont&) = delete;
  TLFont& operator=(const TLFont&) = delete;

  void AddReference() { ++reference_count_; }
  // Lowers the count; below 1 the font is destroyed with its glyph records.
  void ReleaseReference();
  std::int32_t ReferenceCount() const { return reference_count_; }

  // The record of the glyph `code` names (a character code, 8-bit or
  // double-byte with the lead byte in the high half, or a letter by its
  // Unicode value; see GlyphKey), never null. kMetricsOnly gives its advance and
  // bounds (for margin 0) and ignores `needed_extent`; kWithMask gives the
  // record of the mask built for `needed_extent`, bounds widened by its
  // margin. A character without an outline gets the default glyph in
  // kMetricsOnly and a one-pixel blank mask otherwise. When a record cannot
  // be made or built the default glyph comes back; a mask record whose
  // rebuild after an eviction failed comes back without a mask (the failure
  // is shown in the status bar). Every look-up stamps the record as the
  // most recently used.
  //
  // Holders of a glyph (text characters) raise the use count of its metrics
  // record while they hold it (HoldGlyph); the masks of a character with a
  // use count of 0 or less go first when the heap is full.
  //
  // With `prebuilt`, a mask the look-up would build is taken from the batch
  // when the batch has it (see GlyphMaskBatch).
  MaskInfo* GetGlyph(GlyphKey code, std::int32_t mode, std::int16_t needed_extent = 0,
                     const GlyphMaskBatch* prebuilt = nullptr);
  // The metrics record of `code` as it stands, without a look-up (no stamp,
  // no build); null when there is none. The caller holds the cache lock
  // while it reads it.
  const MaskInfo* PeekGlyph(GlyphKey code) const;
  // The mask record of `code` for `needed_extent` as it stands, or null;
  // as PeekGlyph.
  const MaskInfo* PeekGlyphMask(GlyphKey code, std::int16_t needed_extent) const;
  // Every record of the font: each character's metrics record, then its
  // mask records. The caller holds the cache lock.
  void ForEachGlyphRecord(const std::function<void(const MaskInfo&)>& visit) const;
  // The margin a mask for `needed_extent` is built with: the extent cut at
  // 1015 and raised to a multiple of the margin step (a negative extent
  // counts as none).
  static std::int16_t MarginFor(std::int16_t needed_extent);
  // A text character takes the glyph of `code` (raising its use count) or
  // lets it go (lowering it; a glyph no character holds then loses its
  // mask, unless unheld masks are kept). HoldGlyph gives the record whose
  // count it raised: it stays in the font while the font lives.
  MaskInfo* HoldGlyph(GlyphKey code);
  void LetGlyphGo(GlyphKey code);
  // A copy of a character takes the glyph record `held` that the original
  // holds (HoldGlyph gave it), without a look-up: the lines of a long text
  // copied for undo looked up every character. The caller holds the cache
  // lock (a line's copy takes it once for all its characters).
  static void HoldGlyphAgain(MaskInfo& held) { held.use_count += 1; }
  // The record for characters that have no usable glyph: a 2 x 2 mask of
  // -10000 (none if the heap had no room), bounds (-1, -1, 1, 1), margin 1
  // and the space's advance. Never evicted.
  MaskInfo* DefaultGlyph() { return &default_glyph_; }
  const MaskInfo* DefaultGlyph() const { return &default_glyph_; }

  // Metrics of the font as made (ascent, descent ... in pixels).
  const TEXTMETRICA& TextMetrics() const { return text_metrics_; }
  // The key's logical font: as asked for, face name terminated.
  const LOGFONTA& LogicalFont() const { return logical_font_; }
  // The character set of the caller's own request; documents store it.
  std::uint8_t RequestedCharSet() const { return requested_charset_; }
  // The code page of the font's character codes: that of the character set
  // its glyphs are looked up in.
  int CodePage() const;
  // The letter `code` stands for: in a symbol font the one its glyph shows,
  // when the glyph's name tells it, else the code's in the code page (a
  // symbol font's private code); none for an unassigned code.
  std::optional<char32_t> LetterOf(std::uint16_t code) const;
  // Whether the face that stands in for the font draws `code` with a glyph
  // of its own, rather than its missing-glyph shape (an empty box).
  bool HasGlyph(std::uint16_t code) const;
  // Whether the face has a glyph of its own for `letter`, looked up by its
  // Unicode value (GlyphKey::Letter): a letter with its marks that the code
  // page has no code for is drawn with it where it has. The answer is kept
  // with the glyph's records.
  bool HasLetterGlyph(char32_t letter);
  // The glyph transform: width scale, slant and scale.
  const MAT2& Matrix() const { return matrix_; }
  std::int32_t Scale() const { return matrix_.eM22.ToInt32(); }
  std::int32_t Slant() const { return slant_; }
  std::int32_t WidthScale() const { return width_scale_; }
  std::int32_t KerningScale() const { return kerning_scale_; }

  // Cleared and numbered from 1 by document writers, used by readers.
  std::int32_t SavedIndex() const { return saved_index_; }
  void SetSavedIndex(std::int32_t index) { saved_index_ = index; }

  // The list of all fonts, newest first.
  static TLFont* First();

  // Frees one glyph mask: of the first font that has masks of characters
  // whose use count is 0 or less, the last such one, else the least recently
  // looked-up mask. False when no record holds a mask. Installed as the
  // glyph heap's evictor.
  static bool EvictOldestGlyph();

  // The look-up counter the stamps come from. When it would wrap, the stamps
  // are renumbered in their order first, so that the oldest stays oldest.
  // Tests set it near the wrap.
  static std::uint32_t UseCounter();
  static void SetUseCounter(std::uint32_t value);

  // The font number map: document readers enter each font they read under
  // its number in the file and resolve references through it. An entry
  // holds no reference; a font that is destroyed leaves the map.
  struct TNumberMapEntry {
    std::unique_ptr<TNumberMapEntry> next;
    std::int32_t number = 0;
    TLFont* font = nullptr;
  };
  // Puts an entry at the head of the map; false when it cannot be made.
  static bool AddNumberMapEntry(std::int32_t number, TLFont* font);
  // The font of the newest entry with `number`; null for 0 or a number
  // without an entry.
  static TLFont* FindByNumber(std::int32_t number);
  // Frees every entry of the map.
  static void ClearNumberMap();

 private:
  friend class GlyphMaskBatch;
  struct Key;
  struct GlyphRecords;

  TLFont(std::unique_ptr<GlyphDevice> device, std::uint8_t requested_charset, std::int32_t scale,
         std::int32_t slant, std::int32_t width_scale, std::int32_t kerning_scale);
  ~TLFont();

  bool Matches(const Key& key) const;
  void BuildDefaultGlyph();
  // The records of `code`, made with their metrics when missing; null when
  // they cannot be made.
  GlyphRecords* RecordsOf(GlyphKey code);
  // The records of `code` in `font` (a TLFont, const or not), or null.
  template <typename Self>
  static auto* FindRecords(Self& font, GlyphKey code);
  // Calls `visit` on every record of `font` (const or not).
  template <typename Self, typename Visit>
  static void ForEachRecord(Self& font, Visit&& visit);
  // Record builds; false when the record is unusable. A metrics build tells
  // whether the character has an outline.
  bool BuildMetrics(MaskInfo& record, bool& has_outline);
  bool BuildMask(MaskInfo& record, const GlyphMaskBatch* prebuilt);
  // A mask built by a batch into the record.
  bool TakeBuiltMask(MaskInfo& record, const BuiltGlyphMask& built);
  // The margin a look-up of `code` with `mode` and `needed_extent` would
  // build a mask with; none when it would not build one.
  std::optional<std::int16_t> MarginToBuild(GlyphKey code, std::int32_t mode,
                                            std::int16_t needed_extent) const;
  // The advance and bounds of a record from its builder's results.
  void SetPlacement(MaskInfo& record, std::int32_t advance, std::int32_t left, std::int32_t top,
                    std::int32_t right, std::int32_t bottom) const;
  void Stamp(MaskInfo& record);
  // Gives the stamps of all glyph records new numbers from 1 in their
  // order, so that the counter can go on without wrapping.
  static void RenumberStamps();

  std::int32_t saved_index_ = 0;
  TEXTMETRICA text_metrics_;
  MaskInfo default_glyph_;
  std::array<std::forward_list<GlyphRecords>, kBucketCount> buckets_;
  MAT2 matrix_;
  std::int32_t slant_ = 0;
  std::int32_t width_scale_ = 100;
  std::int32_t kerning_scale_ = 100;
  std::int32_t reference_count_ = 1;
  LOGFONTA logical_font_;
  std::uint8_t requested_charset_ = 0;
  std::unique_ptr<GlyphDevice> device_;  // the font made, for outlines and metrics
};

// The font entered in the number map under `number` (TLFont::FindByNumber).
inline TLFont* FindFontByNumber(std::int32_t number) {
  return TLFont::FindByNumber(number);
}

}  // namespace captrix
