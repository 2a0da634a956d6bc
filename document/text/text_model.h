#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/geometry.h"
#include "engine/core/owned_list.h"
#include "engine/effects/effect_list.h"
#include "engine/masks/font.h"
#include "platform/fonts/glyph_key.h"

namespace captrix {

// The text of a text box: a page of paragraphs, each holding its laid-out
// lines, each line its characters. Every character carries its own font and
// effect list, so formatting is per character.
//
// Character codes stay in the code page of each character's font (8-bit,
// or double-byte with the lead byte in the high half); only the glyph
// look-up converts them. Coordinates are whole pixels; points, paragraphs
// and lines are placed relative to the page origin unless said otherwise.
// Heights and baselines scaled by a line spacing are (value * percent + 50)
// / 100, truncated toward zero. User-interface thread only.

struct TextPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  constexpr bool operator==(const TextPoint&) const = default;
};

// Paragraph alignments.
namespace text_align {
inline constexpr std::int32_t kLeft = 0;
inline constexpr std::int32_t kCentre = 1;
inline constexpr std::int32_t kRight = 2;
inline constexpr std::int32_t kJustify = 3;
}  // namespace text_align

// The format of a paragraph, as the paragraph dialog edits it. Indents and
// spaces are pixels; the first line starts at first_indent (not relative to
// left_indent), every other line at left_indent.
struct ParagraphFormat {
  std::int32_t alignment = text_align::kLeft;
  std::int32_t left_indent = 0;
  std::int32_t right_indent = 0;
  std::int32_t first_indent = 0;
  std::int32_t space_before = 0;
  std::int32_t space_after = 0;
  std::int32_t line_spacing = 100;  // percent of the line heights
  constexpr bool operator==(const ParagraphFormat&) const = default;
};

// The initial ink bounds that any real bounds replace.
inline constexpr Rect kNoInk{1000, 1000, -1000, -1000};

// One character. Holds a reference to its font and to its effect list, and
// a use of its glyph record, so that the glyph's mask is given back when no
// character needs it any more.
class TLSymbol : public ListItem<TLSymbol> {
 public:
  static constexpr std::uint16_t kSpace = 32;

  // Takes references to `font` (not null) and `effects` (null: the empty
  // list) and a use of the glyph, then computes the metrics.
  TLSymbol(std::uint16_t code, TLFont* font, TLNEffectList* effects);
  // With the model's font and effect list.
  TLSymbol(std::uint16_t code, const TLSymbol& model);
  // Gives back the glyph use, the effect list and the font.
  ~TLSymbol();
  TLSymbol(const TLSymbol&) = delete;
  TLSymbol& operator=(const TLSymbol&) = delete;

  // The same code, font and effect list, with the metrics as they stand.
  // The caller holds the glyph cache lock (GlyphCacheLock): a line's copy
  // takes it once for all its characters.
  std::unique_ptr<TLSymbol> Clone() const;

  // Metrics from the glyph and from the effect list's reach around it.
  void CalcMetrics();
  // Moves the character to `font` (its glyph use along); no new metrics.
  void SetFont(TLFont* font);
  // Moves the character to `font` as `code`, the same letter in that font's
  // script; no new metrics.
  void SetFontAndCode(TLFont* font, std::uint16_t code);
  // Replaces the effect list (null: the empty list); no new metrics.
  void SetEffects(TLNEffectList* effects);
  // Draws the character with `glyph` (its glyph use along), or, where
  // `shown_by_letter`, not at all: a mark that its letter's composed glyph
  // shows (see TLString::ChooseGlyphs). Measured anew when that changes.
  void DrawWith(GlyphKey glyph, bool shown_by_letter);

  std::uint16_t Code() const { return code_; }
  bool IsSpace() const { return code_ == kSpace; }
  // Blanks end words: spaces, tabs and the other control codes.
  bool IsBlank() const { return code_ < 33; }
  TLFont* Font() const { return font_.get(); }
  TLNEffectList* Effects() const { return effects_.get(); }

  // Whether the character is a combining mark (a tone mark of code page
  // 1258, a Greek accent): a reader sees it as part of the letter before
  // it, so it takes no room of its own and its line draws it over that
  // letter (see TLString::CalcMetrics).
  bool IsMark() const { return mark_class_ != 0; }
  // A mark's canonical combining class (above, below ...); 0 for a letter.
  std::uint8_t MarkClass() const { return mark_class_; }
  // The glyph the character is drawn with: its code's, or for a letter
  // followed by marks the face's own glyph of the letter they compose.
  GlyphKey Glyph() const { return glyph_key_; }
  // Whether the character is a mark its letter's composed glyph shows: it
  // has no outline and no ink of its own, and draws nothing.
  bool ShownByItsLetter() const { return shown_by_letter_; }
  // The glyph's outline bounds relative to its pen position, y downwards;
  // empty for a character without one (a space).
  const Rect& Outline() const { return outline_; }
  // What the effects paint, relative to the cell's left on the baseline,
  // where it is drawn (see mark_x).
  Rect DrawnInk() const { return Offset(ink, mark_x, mark_y); }

  // The glyph's advance plus the effects' reach to the left and right; 0
  // for a mark, which widens no cell, whatever the effects' reach.
  std::int32_t advance = 0;
  // Where the glyph's pen position lies in the character's cell: the
  // effects' left reach less 1.
  std::int32_t left_extent = 0;
  std::int32_t ascent = 0;  // the font's
  std::int32_t descent = 0;
  // What the effects paint, relative to the cell's left on the baseline,
  // drawn in its own cell.
  Rect ink;
  // How far a mark is drawn from its own cell (right and down), to sit over
  // its letter; 0 for any other character.
  std::int32_t mark_x = 0;
  std::int32_t mark_y = 0;

 private:
  struct CopyOf {};
  // The model's code, font, effect list and metrics, with a use of the
  // glyph record it holds; under the glyph cache lock.
  TLSymbol(CopyOf, const TLSymbol& model);

  void TakeGlyph();
  void GiveBackGlyph();
  // Its own code's glyph again, with no glyph use changed.
  void DrawOwnGlyph();

  friend class TLSymbolMeasures;  // copies what CalcMetrics measured

  Rect outline_;
  std::uint8_t mark_class_ = 0;
  bool shown_by_letter_ = false;
  FontRef font_;
  EffectListRef effects_;
  // The glyph record this character holds (TakeGlyph), in font_: that of
  // glyph_key_.
  MaskInfo* glyph_ = nullptr;
  std::uint16_t code_;
  GlyphKey glyph_key_;
};

// Measures characters, once for each font, code and effect list: an edit
// that measures many characters anew (spaces in a wrap, a new effect list
// or font on a long selection) finds most of them measured already. Holds
// while no font's glyphs and no effect list's effects change.
class TLSymbolMeasures {
 public:
  // TLSymbol::CalcMetrics, or a copy of what it gave an equal character.
  void Measure(TLSymbol& symbol);

 private:
  struct Key {
    const TLFont* font;
    const TLNEffectList* effects;
    std::uint16_t code;
    GlyphKey glyph;
    bool shown_by_letter;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  struct Measured {
    std::int32_t advance;
    std::int32_t left_extent;
    std::int32_t ascent;
    std::int32_t descent;
    Rect ink;
    Rect outline;
    std::uint8_t mark_class;
  };
  std::unordered_map<Key, Measured, KeyHash> measured_;
};

// One line of a paragraph, a product of wrapping.
class TLString : public ListItem<TLString> {
 public:
  TLString() = default;
  TLString(const TLString&) = delete;
  TLString& operator=(const TLString&) = delete;

  // Bit 0 of CalcMetrics' flags: the characters' own metrics first.
  static constexpr std::int32_t kSymbolMetrics = 1;

  // Position, metrics and ink as they stand, with a clone of every
  // character; null when memory runs out.
  std::unique_ptr<TLString> Clone() const;
  // Ascent and descent (the largest of the characters', grown to hold the
  // marks' ink with a clear row above it), width (the sum of their
  // advances), the ink bounds and the content digest; each mark placed over
  // the letter it follows: centred on the letter's outline, and clear of it
  // (and of the marks before it) where the letter reaches above or below
  // the font's small letters (a tone mark over the circumflex of ê or over
  // a capital, a dot below the tail of y).
  void CalcMetrics(std::int32_t flags);
  // Each letter followed by marks drawn as ComposedLetterAt says: with the
  // face's own glyph of the letter they compose, the marks it shows drawing
  // nothing, or else with its own glyph, each mark placed over it. The
  // characters whose glyph changes are measured anew. CalcMetrics does it
  // first; a wrap does it before it breaks the lines, by the advances.
  void ChooseGlyphs();
  // A digest of the characters' codes, fonts, effect lists and advances:
  // a line that shows other text in the same place differs in it.
  std::uint64_t ContentDigest() const;
  // The character whose advance holds `x` (in the frame of `x`, the
  // paragraph's); null left of the line or past its end.
  TLSymbol* SymbolAtX(std::int32_t px) const;

  OwnedList<TLSymbol>& Symbols() { return symbols_; }
  const OwnedList<TLSymbol>& Symbols() const { return symbols_; }

  std::int32_t x = 0;  // left edge, relative to the paragraph
  std::int32_t y = 0;  // baseline, relative to the paragraph
  std::int32_t ascent = 0;
  std::int32_t descent = 0;
  std::int32_t width = 0;
  Rect ink;  // relative to (x, y)
  // ContentDigest() as the last CalcMetrics found it.
  std::uint64_t content = 0;

 private:
  OwnedList<TLSymbol> symbols_;
};

// A paragraph: its characters in wrapped lines, its format, and the font
// and effect list of new text (and of the paragraph while it is empty).
//
// A copy shares the lines with its source until either of them changes
// them: every way to the lines that may change them (the non-const
// accessors) makes them the paragraph's own first, so that copying a long
// text for undo costs a node a paragraph, and an edit copies the lines of
// the paragraphs it changes. Each such way also notes that the paragraph
// is to be wrapped again; a paragraph whose lines, format, font and wrap
// width are those of its last wrap keeps its lines as they are when its
// page is laid out.
class TLParagraph : public ListItem<TLParagraph> {
 public:
  // No font and no effect list.
  TLParagraph();
  // Takes references to both.
  TLParagraph(TLFont* font, TLNEffectList* effects);
  TLParagraph(const TLParagraph&) = delete;
  TLParagraph& operator=(const TLParagraph&) = delete;

  // Nodes are kept for reuse when freed, a store a thread (see the source).
  static void* operator new(std::size_t size);
  static void operator delete(void* node, std::size_t size) noexcept;

  // A paragraph without text in the model's format, font and effect list.
  static std::unique_ptr<TLParagraph> MakeLike(const TLParagraph& model);
  // MakeLike, plus position, sizes and ink, sharing the lines (see above);
  // null when memory runs out.
  std::unique_ptr<TLParagraph> Clone() const;

  // Breaks the characters into lines that fit `wrap_width` and places them
  // by the format; returns the new height.
  std::int32_t Wrap(std::int32_t wrap_width);
  // Whether Wrap(wrap_width) would give other lines than the paragraph
  // has: its characters, format or font changed since its last wrap, or
  // the width is another.
  bool NeedsWrap(std::int32_t wrap_width) const;
  // Height and ink bounds from the lines as they are.
  std::int32_t CalcHeight();
  // The narrowest wrap width that holds every character. Flags go to the
  // lines' CalcMetrics when bit 0 or 1 is set.
  std::int32_t MinWidth(std::int32_t flags);
  // left_indent + the widest line + right_indent.
  std::int32_t TextWidth() const;
  std::int32_t SymbolCount() const;
  // Character number `index` across the lines; null past the end.
  const TLSymbol* SymbolAtIndex(std::int32_t index) const;
  TLSymbol* SymbolAtIndex(std::int32_t index);
  // `count` characters of `code` in `font` and `effects` before character
  // number `position` (at the end when past it), then Wrap(wrap_width).
  void InsertSymbols(std::uint16_t code, std::int32_t count, TLFont* font, TLNEffectList* effects,
                     std::int32_t position, std::int32_t wrap_width);
  // The characters from number `position` on, moved into a new paragraph
  // in this one's format. The new one takes the font and effect list of the
  // character at the split (of the last character past the end), or this
  // one's when the split is at the start. Neither is wrapped.
  std::unique_ptr<TLParagraph> SplitOff(std::int32_t position);

  // Caret geometry; points relative to the page origin.

  // The first line whose bottom is not above `py`; the last when none;
  // null in an empty paragraph.
  const TLString* LineAtY(std::int32_t py) const;
  // The caret position nearest to `point`.
  TextPoint SnapPoint(TextPoint point) const;
  // The caret index under `point`.
  std::int32_t IndexAt(TextPoint point) const;
  // The caret before character number `index` (at the end past it).
  TextPoint CaretPoint(std::int32_t index) const;
  // The line that holds character number `index` (the last line past the
  // end) and the index of the line's first character.
  const TLString* LineOfIndex(std::int32_t index, std::int32_t& line_start) const;
  TLString* LineOfIndex(std::int32_t index, std::int32_t& line_start);

  // Letters: a character that is no mark with the marks after it, the one
  // letter a person typed or pasted (a mark that starts the paragraph
  // begins a letter). Caret keys step over and delete whole letters.
  //
  // The index `count` letters right of `index`, at most the end; `count`
  // keeps the letters the paragraph had no room for.
  std::int32_t LettersRight(std::int32_t index, std::int64_t& count) const;
  // The index `count` letters left of `index`, at least 0; likewise.
  std::int32_t LettersLeft(std::int32_t index, std::int64_t& count) const;

  // The lines, made the paragraph's own, to be changed (see above).
  OwnedList<TLString>& Lines();
  const OwnedList<TLString>& Lines() const { return *lines_; }
  bool IsEmpty() const { return lines_->IsEmpty(); }
  TLFont* Font() const { return font_.get(); }
  TLNEffectList* Effects() const { return effects_.get(); }
  void SetFont(TLFont* font);
  void SetEffects(TLNEffectList* effects) { effects_ = EffectListRef::Share(effects); }

  ParagraphFormat format;
  std::int32_t x = 0;  // top left corner in the page
  std::int32_t y = 0;
  // For an empty paragraph: first indent + right indent + an average
  // character, at least the wrap width; 0 once there is text.
  std::int32_t width = 0;
  std::int32_t height = 0;  // space before and after included
  Rect ink;                 // relative to (x, y)

 private:
  std::int32_t Scaled(std::int32_t value) const {
    return static_cast<std::int32_t>((std::int64_t{value} * format.line_spacing + 50) / 100);
  }
  // A copy of `source` as Clone makes it: one node, sharing the lines.
  struct Copying {};
  TLParagraph(const TLParagraph& source, Copying);

  std::int32_t EmptyHeight() const;
  // Line heights and the ink from the lines: the placing step without
  // placing.
  void MeasureLines(bool place, std::int32_t wrap_width);
  void JoinLines();
  void BreakLines(std::int32_t wrap_width);
  void Justify(TLString& line, std::int32_t spare) const;

  // Shared with the paragraph's copies until either changes them.
  std::shared_ptr<OwnedList<TLString>> lines_;
  FontRef font_;
  EffectListRef effects_;
  // Counts the changes of the lines and of the font; what was worked out
  // from them holds while the count is the one it was worked out at.
  std::uint64_t version_ = 1;
  // The last wrap: the count, width and format it was made at (version 0:
  // none yet).
  std::uint64_t wrapped_version_ = 0;
  std::int32_t wrapped_width_ = 0;
  ParagraphFormat wrapped_format_;
  // MinWidth(0) as last worked out, at that count and format.
  std::uint64_t min_width_version_ = 0;
  ParagraphFormat min_width_format_;
  std::int32_t min_width_ = 0;
};

}  // namespace captrix
