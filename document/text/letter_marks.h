// Marks: which characters are combining marks, and where a line draws each
// over the letter it follows.
#pragma once

#include <cstdint>
#include <optional>

#include "document/text/text_model.h"

namespace captrix {

// The canonical combining class of the letter `code` stands for in `font`;
// 0 for a letter that is no mark, and for a symbol font's codes.
std::uint8_t MarkClassOf(const TLFont& font, std::uint16_t code);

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
