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

// --- Caret geometry -------------------------------------------------------------

const TLString* TLParagraph::LineAtY(std::int32_t py) const {
  for (const TLString* line = lines_->First(); line != nullptr; line = line->Next()) {
    const std::int64_t bottom = std::int64_t{y} + line->y + Scaled(line->descent);
    if (bottom >= py) {
      return line;
    }
  }
  return lines_->Last();
}

TextPoint TLParagraph::SnapPoint(TextPoint point) const {
  const TLString* line = LineAtY(point.y);
  if (line == nullptr) {
    const std::int32_t ascent = font_ ? font_->TextMetrics().tmAscent : 0;
    return TextPoint{SaturateToInt32(std::int64_t{x} + format.first_indent),
                     SaturateToInt32(std::int64_t{y} + format.space_before + Scaled(ascent))};
  }
  std::int64_t px = std::int64_t{x} + line->x;
  for (const TLSymbol* s = line->Symbols().First(); s != nullptr; s = s->Next()) {
    if (2 * (point.x - px) <= s->advance) {
      break;  // not more than half of it lies left of the point
    }
    px += s->advance;
  }
  return TextPoint{SaturateToInt32(px), SaturateToInt32(std::int64_t{y} + line->y)};
}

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
