// Characters put into a paragraph, and a paragraph split in two.
#include <memory>

#include "document/text/text_model.h"

namespace captrix {

// Inserts `count` copies of one character in front of the character at `position`. When `position`
// is negative or at or past the end, SymbolAtIndex gives null and the copies go to the last line
// instead. The paragraph is rewrapped afterwards.
void TLParagraph::InsertSymbols(std::uint16_t code, std::int32_t count, TLFont* font,
                                TLNEffectList* effects, std::int32_t position,
                                std::int32_t wrap_width) {
  if (count <= 0) {
    Wrap(wrap_width);  // no line without a character
    return;
  }
  OwnedList<TLString>& lines = Lines();
  TLString* line = lines.First();
  // An empty paragraph gets one empty line, so there is a line to insert into.
  if (line == nullptr) {
    line = lines.InsertAfter(std::make_unique<TLString>(), nullptr);
  }
  TLSymbol* before = SymbolAtIndex(position);
  if (before != nullptr) {
    std::int32_t line_start = 0;
    line = LineOfIndex(position, line_start);
  } else {
    line = lines.Last();
  }
  for (std::int32_t i = 0; i < count; ++i) {
    line->Symbols().InsertBefore(std::make_unique<TLSymbol>(code, font, effects), before);
  }
  Wrap(wrap_width);
}

// Returns a new paragraph, made like this one, holding the text from `position` on; this paragraph
// keeps the text before that point.
std::unique_ptr<TLParagraph> TLParagraph::SplitOff(std::int32_t position) {
  std::unique_ptr<TLParagraph> fresh = MakeLike(*this);
  OwnedList<TLString>& lines = Lines();
  if (position <= 0 || IsEmpty()) {
    fresh->Lines() = std::move(lines);
    return fresh;
  }
  TLSymbol* at = SymbolAtIndex(position);
  // The new paragraph takes its font and effects from the character at the split. At the end of
  // the text, it takes them from the last character instead; the IsEmpty check above guarantees
  // there is one.
  const TLSymbol* style = at != nullptr ? at : lines.Last()->Symbols().Last();
  fresh->SetFont(style->Font());
  fresh->SetEffects(style->Effects());
  // With `at` null, the split is at the end, and the new paragraph gets no lines: it is empty but
  // keeps the ending style.
  if (at != nullptr) {
    std::int32_t line_start = 0;
    TLString* line = LineOfIndex(position, line_start);
    OwnedList<TLString>& taken = fresh->Lines();
    // A split at a line's start moves whole lines. Otherwise the line is cut in two, and its tail
    // becomes the new paragraph's first line, followed by the later lines.
    if (at == line->Symbols().First()) {
      taken = lines.SplitFrom(*line);
    } else {
      auto head = std::make_unique<TLString>();
      head->Symbols() = line->Symbols().SplitFrom(*at);
      OwnedList<TLString> later = lines.SplitAfter(*line);
      taken.InsertAfter(std::move(head), nullptr);
      taken.Append(std::move(later));
    }
  }
  return fresh;
}

}  // namespace captrix
