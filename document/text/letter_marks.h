// Marks: which characters are combining marks, which of them a letter's
// own composed glyph shows, and where a line draws the others over the
// letter they follow.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "document/text/text_model.h"

namespace captrix {

// The canonical combining class of the letter `code` stands for in
// `code_page`; 0 for a letter that is no mark, and for a symbol font's
// codes.
std::uint8_t MarkClassOf(int code_page, std::uint16_t code);
// The same of a character of `font`.
std::uint8_t MarkClassOf(const TLFont& font, std::uint16_t code);

// A letter drawn with the first `marks` marks after it as one glyph: the
// face's own glyph of the Unicode letter they compose.
struct ComposedLetter {
  char32_t letter = 0;
  std::int32_t marks = 0;
};

// How `letter` (a character that is no mark) is drawn with the marks after
// it, the one rule that measuring, wrapping, hit-testing and drawing follow
// (TLString::ChooseGlyphs applies it): where the letter and its first
// marks in its own font and effect list compose one Unicode letter (NFC)
// that the face has a glyph of its own for, that glyph, showing as many
// marks as one glyph can (ễ for ê and a tilde, which code page 1258 has no
// code for); none otherwise, and each mark is placed over its letter.
std::optional<ComposedLetter> ComposedLetterAt(const TLSymbol& letter);

// The same rule read from codes: `codes` holds a letter of `code_page` and
// the marks after it that may join it; `face_has` says whether the face has
// a glyph of its own for a Unicode letter.
std::optional<ComposedLetter> ComposedLetterOf(int code_page, std::span<const std::uint16_t> codes,
                                               const std::function<bool(char32_t)>& face_has);

// What placing marks reads of a character: its class, where it lies in its
// line and the outline of its glyph. Coordinates are the line's, y
// downwards from the baseline.
struct MarkCell {
  std::uint8_t mark_class = 0;  // 0 for a letter or a blank
  // The glyph's outline relative to its pen position; empty for a character
  // without one.
  Rect outline;
  std::int64_t cell = 0;  // where its cell begins
  std::int64_t pen = 0;   // where its glyph's pen position lies
  std::int32_t advance = 0;
};

// How far a mark is drawn from its own place, right and down.
struct MarkShift {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// Places the marks of a line over their letters, character by character in
// line order: every drawing of text (a box's lines, samples) places them
// here, so that a mark sits where the box draws it.
class MarkPlacer {
 public:
  // The outline of the small x of a letter's font, relative to its pen: where
  // marks of that font sit clear of a small letter. Asked of a letter at
  // most once, and only when a mark over or under it needs it.
  using SmallLetters = std::function<Rect()>;

  // Where `cell` is drawn, shifted from its own place; no shift for a letter.
  // `small_letters` belongs to `cell` (see SmallLetters).
  MarkShift Place(const MarkCell& cell, SmallLetters small_letters);
  // Sets `symbol`'s mark_x and mark_y; `symbol` begins at `cell` in its
  // line.
  void Place(TLSymbol& symbol, std::int64_t cell);

 private:
  const Rect& BaseSmallLetters();

  std::optional<MarkCell> base_;
  SmallLetters base_small_letters_;
  // What the base letter and the marks placed over it so far cover.
  Rect covered_;
  std::optional<Rect> small_letters_;
};

}  // namespace captrix
