#include "document/files/records/loaded_text_box.h"

namespace captrix {

void PlaceCaretAtTextStart(TPageObject& box) {
  const Rect& rect = box.Rectangle();
  TLPage& page = box.Page();
  page.x = rect.left;
  page.y = rect.top;
  page.Layout(SaturateToInt32(std::int64_t{rect.right} - rect.left));
  box.caret = page.SnapToCaret(TextPoint{rect.left, rect.top});
  box.anchor = box.caret;
  box.end = box.caret;
  TakeTypingStyleAtCaret(box);
}

void TakeTypingStyleAtCaret(TPageObject& box) {
  const TextPosition at = box.GetCaretPosition();
  const TLParagraph* paragraph =
      at.paragraph != nullptr ? at.paragraph : box.Page().Paragraphs().First();
  if (paragraph == nullptr) {
    return;
  }
  const TLSymbol* symbol = nullptr;
  if (at.paragraph != nullptr && at.index > 0) {
    symbol = paragraph->SymbolAtIndex(at.index - 1);
  } else if (paragraph->Previous() == nullptr) {
    symbol = paragraph->SymbolAtIndex(0);
  }
  box.SetCurrentFont(symbol != nullptr ? symbol->Font() : paragraph->Font());
  box.SetCurrentEffectList(symbol != nullptr ? symbol->Effects() : paragraph->Effects());
}

}  // namespace captrix
