// Where a paragraph's characters are: by their index, and by a point for
// the caret.
#include <algorithm>
#include <utility>

#include "document/text/text_model.h"

namespace captrix {

// --- Characters by index --------------------------------------------------------

std::int32_t TLParagraph::SymbolCount() const {
  std::int32_t count = 0;
  for (const TLString* line = lines_->First(); line != nullptr; line = line->Next()) {
    count += static_cast<std::int32_t>(line->Symbols().Count());
  }
  return count;
}

// Indexes count characters across all lines from 0. For example, with lines of 3 and 2 characters,
// index 4 is the second line's second character. The result is null for a negative index or for
// one at or past the count.
const TLSymbol* TLParagraph::SymbolAtIndex(std::int32_t index) const {
  if (index < 0) {
    return nullptr;
  }
  for (const TLString* line = lines_->First(); line != nullptr; line = line->Next()) {
    for (const TLSymbol* s = line->Symbols().First(); s != nullptr; s = s->Next()) {
      if (index-- == 0) {
        return s;
      }
    }
  }
  return nullptr;
}

TLSymbol* TLParagraph::SymbolAtIndex(std::int32_t index) {
  static_cast<void>(Lines());
  return const_cast<TLSymbol*>(std::as_const(*this).SymbolAtIndex(index));
}

// Returns the line holding `index` and sets `line_start` to the index of that line's first
// character. An index past the end gives the last line. For example, with lines of 3 and 2, index
// 3 gives the second line with line_start 3, and so does index 9. An empty paragraph gives null.
const TLString* TLParagraph::LineOfIndex(std::int32_t index, std::int32_t& line_start) const {
  line_start = 0;
  for (const TLString* line = lines_->First(); line != nullptr; line = line->Next()) {
    const auto count = static_cast<std::int32_t>(line->Symbols().Count());
    if (index < line_start + count || line->Next() == nullptr) {
      return line;
    }
    line_start += count;
  }
  return nullptr;
}

TLString* TLParagraph::LineOfIndex(std::int32_t index, std::int32_t& line_start) {
  static_cast<void>(Lines());
  return const_cast<TLString*>(std::as_const(*this).LineOfIndex(index, line_start));
}

// --- Letters --------------------------------------------------------------------

namespace {

// The character after (before) `s` in its paragraph, in the next (previous)
// line past the end (start) of its own; `line` follows it.
const TLSymbol* Following(const TLString*& line, const TLSymbol* s) {
  // `line` changes only when the walk leaves the line `s` is in; empty lines are skipped.
  if (s->Next() != nullptr) {
    return s->Next();
  }
  for (line = line->Next(); line != nullptr; line = line->Next()) {
    if (!line->Symbols().IsEmpty()) {
      return line->Symbols().First();
    }
  }
  return nullptr;
}

const TLSymbol* Preceding(const TLString*& line, const TLSymbol* s) {
  if (s->Previous() != nullptr) {
    return s->Previous();
  }
  for (line = line->Previous(); line != nullptr; line = line->Previous()) {
    if (!line->Symbols().IsEmpty()) {
      return line->Symbols().Last();
    }
  }
  return nullptr;
}

}  // namespace

// Moves right by `count` letters, where each letter is a character plus the marks that follow it.
// `count` is decreased for each letter passed, so what remains is how many letters could not be
// moved at the end of the paragraph. For example, with e, a mark, then x, index 0 and count 1 give
// index 2 and count 0.
std::int32_t TLParagraph::LettersRight(std::int32_t index, std::int64_t& count) const {
  index = std::max(index, 0);
  std::int32_t line_start = 0;
  const TLString* line = LineOfIndex(index, line_start);
  const TLSymbol* s = SymbolAtIndex(index);
  while (count > 0 && s != nullptr) {
    // The letter's character, then its marks.
    do {
      s = Following(line, s);
      ++index;
    } while (s != nullptr && s->IsMark());
    --count;
  }
  return index;
}

// Moves left by `count` letters, crossing trailing marks back to their base character. For
// example, with e at 0 and a mark at 1, index 2 and count 1 step over the mark and then the e,
// giving index 0.
std::int32_t TLParagraph::LettersLeft(std::int32_t index, std::int64_t& count) const {
  index = std::min(index, SymbolCount());
  if (index <= 0) {
    return 0;
  }
  std::int32_t line_start = 0;
  const TLString* line = LineOfIndex(index - 1, line_start);
  const TLSymbol* s = SymbolAtIndex(index - 1);  // the character before `index`
  while (count > 0 && index > 0) {
    // Back over the marks, then over the character they follow.
    bool letter_passed = false;
    while (!letter_passed && index > 0) {
      letter_passed = !s->IsMark();
      s = Preceding(line, s);
      --index;
    }
    --count;
  }
  return index;
}

// --- Caret geometry -------------------------------------------------------------

const TLString* TLParagraph::LineAtY(std::int32_t py) const {
  // Returns the first line whose bottom (paragraph y plus the line's baseline plus its scaled
  // descent) is at or below `py`. A point below every line gives the last line; null comes only
  // when there are no lines.
  for (const TLString* line = lines_->First(); line != nullptr; line = line->Next()) {
    const std::int64_t bottom = std::int64_t{y} + line->y + Scaled(line->descent);
    if (bottom >= py) {
      return line;
    }
  }
  return lines_->Last();
}

// For a paragraph with no lines, the point goes to the first indent, on a baseline set by
// space_before plus the font's ascent.
TextPoint TLParagraph::SnapPoint(TextPoint point) const {
  const TLString* line = LineAtY(point.y);
  if (line == nullptr) {
    const std::int32_t ascent = font_ ? font_->TextMetrics().tmAscent : 0;
    return TextPoint{SaturateToInt32(std::int64_t{x} + format.first_indent),
                     SaturateToInt32(std::int64_t{y} + format.space_before + Scaled(ascent))};
  }
  std::int64_t px = std::int64_t{x} + line->x;
  for (const TLSymbol* s = line->Symbols().First(); s != nullptr; s = s->Next()) {
    // For a 10-wide character, a point 4 past its start gives 8 <= 10, so the caret snaps before
    // it; at 6 past, 12 > 10, so it moves after.
    if (2 * (point.x - px) <= s->advance) {
      break;  // not more than half of it lies left of the point
    }
    px += s->advance;
  }
  return TextPoint{SaturateToInt32(px), SaturateToInt32(std::int64_t{y} + line->y)};
}

// Counts the characters of the lines above the line under the point, then walks that line adding
// one for each character at least half left of the point.
std::int32_t TLParagraph::IndexAt(TextPoint point) const {
  const TLString* under = LineAtY(point.y);
  if (under == nullptr) {
    return 0;
  }
  std::int32_t index = 0;
  for (const TLString* line = lines_->First(); line != under; line = line->Next()) {
    index += static_cast<std::int32_t>(line->Symbols().Count());
  }
  std::int64_t px = std::int64_t{x} + under->x;
  for (const TLSymbol* s = under->Symbols().First(); s != nullptr; s = s->Next()) {
    if (2 * (point.x - px) < s->advance) {
      break;  // less than half of it lies left of the point
    }
    px += s->advance;
    ++index;
  }
  return index;
}

// The caret's x is the sum of the advances before `index` in its line, and its y is that line's
// baseline. An index past the end stops at the end of the last line, where the walk runs out of
// characters.
TextPoint TLParagraph::CaretPoint(std::int32_t index) const {
  if (lines_->IsEmpty()) {
    return SnapPoint(TextPoint{x, y});
  }
  std::int32_t line_start = 0;
  const TLString* line = LineOfIndex(std::max(index, 0), line_start);
  std::int64_t px = std::int64_t{x} + line->x;
  std::int32_t before = std::max(index, 0) - line_start;
  for (const TLSymbol* s = line->Symbols().First(); s != nullptr && before > 0;
       s = s->Next(), --before) {
    px += s->advance;
  }
  return TextPoint{SaturateToInt32(px), SaturateToInt32(std::int64_t{y} + line->y)};
}

}  // namespace captrix
