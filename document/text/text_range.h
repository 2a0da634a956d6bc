#pragma once

#include <cstdint>

#include "document/text/text_page.h"

namespace captrix {

// The character after `symbol` in its paragraph, across line ends; null at
// the paragraph's end.
inline const TLSymbol* NextInParagraph(const TLString*& line, const TLSymbol* symbol) {
  const TLSymbol* next = symbol->Next();
  while (next == nullptr && line->Next() != nullptr) {
    line = line->Next();
    next = line->Symbols().First();
  }
  return next;
}

// Walks the text from position `from` to position `to` (which must not lie
// before it): `paragraph(p)` opens each paragraph of the range,
// `character(symbol)` follows for each of its positions in the range (the
// character there, null where a position of the last paragraph has none)
// and `paragraph_end(p)` closes it. The walk stops early when `character`
// returns false.
template <typename Paragraph, typename Character, typename ParagraphEnd>
void WalkTextRange(const TextPosition& from, const TextPosition& to, Paragraph paragraph,
                   Character character, ParagraphEnd paragraph_end) {
  for (const TLParagraph* p = from.paragraph; p != nullptr; p = p->Next()) {
    const bool last = p == to.paragraph;
    std::int32_t i = p == from.paragraph ? from.index : 0;
    paragraph(*p);
    std::int32_t line_start = 0;
    const TLString* line = i >= 0 ? p->LineOfIndex(i, line_start) : nullptr;
    const TLSymbol* symbol = p->SymbolAtIndex(i);
    // Up to the end position in the last paragraph, else to the end.
    for (; last ? i < to.index : symbol != nullptr; ++i) {
      if (!character(symbol)) {
        return;
      }
      if (symbol != nullptr) {
        symbol = NextInParagraph(line, symbol);
      }
    }
    paragraph_end(*p);
    if (last) {
      return;
    }
  }
}

}  // namespace captrix
