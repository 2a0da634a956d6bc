// Marks: which characters are combining marks, which of them a letter's
// own composed glyph shows, and where a line draws the others over the
// letter they follow.
#pragma once

#include <cstdint>
#include <optional>

#include "document/text/text_model.h"

namespace captrix {

// The canonical combining class of the letter `code` stands for in `font`;
// 0 for a letter that is no mark, and for a symbol font's codes.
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

// Places the marks of a line over their letters, character by character in
// line order (see TLString::CalcMetrics). Coordinates are the line's, y
// downwards from the baseline.
class MarkPlacer {
 public:
  // `symbol` begins at `cell` in its line.
  void Place(TLSymbol& symbol, std::int64_t cell);

 private:
  // The outline of the base letter's font's small x: where marks of that
  // font sit clear of a small letter.
  const Rect& SmallLetters();

  const TLSymbol* base_ = nullptr;
  std::int64_t base_pen_ = 0;
  // What the base letter and the marks placed over it so far cover.
  Rect covered_;
  std::optional<Rect> small_letters_;
};

}  // namespace captrix
