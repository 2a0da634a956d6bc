// Marks: which characters are combining marks, and where a line draws each
// over the letter it follows.
#include "document/text/letter_marks.h"

#include <mutex>
#include <string>
#include <string_view>

#include "engine/masks/glyph_heap.h"
#include "platform/fonts/code_page.h"
#include "platform/fonts/letter_composition.h"

namespace captrix {
namespace {

// Where marks sit, by their combining classes: above the letter (left,
// right, double), or below it.
bool MarkGoesAbove(std::uint8_t mark_class) {
  return mark_class == 214 || mark_class == 228 || mark_class == 230 || mark_class == 232 ||
         mark_class == 234;
}

bool MarkGoesBelow(std::uint8_t mark_class) {
  return mark_class == 202 || mark_class == 218 || mark_class == 220 || mark_class == 222 ||
         mark_class == 233 || mark_class == 240;
}

}  // namespace

std::uint8_t MarkClassOf(const TLFont& font, std::uint16_t code) {
  if (code < 0x80 || font.CodePage() == kSymbolCodePage) {
    return 0;
  }
  const std::optional<char32_t> letter = CodeToUnicode(font.CodePage(), code);
  return letter ? CombiningClass(*letter) : 0;
}

std::optional<ComposedLetter> ComposedLetterAt(const TLSymbol& letter) {
  const TLSymbol* first_mark = letter.Next();
  if (letter.IsMark() || first_mark == nullptr || !first_mark->IsMark()) {
    return std::nullopt;
  }
  TLFont& font = *letter.Font();
  if (font.CodePage() == kSymbolCodePage) {
    return std::nullopt;
  }
  const std::optional<char32_t> base = CodeToUnicode(font.CodePage(), letter.Code());
  if (!base) {
    return std::nullopt;
  }
  // A mark in another font or effect list keeps a look of its own: the
  // glyph shows the marks up to the first such one.
  std::u32string text(1, *base);
  for (const TLSymbol* mark = first_mark;
       mark != nullptr && mark->IsMark() && mark->Font() == &font &&
       mark->Effects() == letter.Effects();
       mark = mark->Next()) {
    const std::optional<char32_t> shown = CodeToUnicode(font.CodePage(), mark->Code());
    if (!shown) {
      break;
    }
    text += *shown;
  }
  for (std::size_t length = text.size(); length >= 2; --length) {
    const std::u32string composed = ComposeLetters(std::u32string_view(text).substr(0, length));
    if (composed.size() == 1 && font.HasLetterGlyph(composed.front())) {
      return ComposedLetter{composed.front(), static_cast<std::int32_t>(length - 1)};
    }
  }
  return std::nullopt;
}

void MarkPlacer::Place(TLSymbol& symbol, std::int64_t cell) {
  symbol.mark_x = 0;
  symbol.mark_y = 0;
  if (symbol.ShownByItsLetter()) {
    return;  // its letter's glyph draws it
  }
  if (!symbol.IsMark()) {
    base_ = &symbol;
    base_pen_ = cell + symbol.left_extent;
    covered_ = Offset(symbol.Outline(), base_pen_, 0);
    small_letters_.reset();
    return;
  }
  if (base_ == nullptr) {
    return;  // a mark that starts its line stays where its font puts it
  }
  // Centred on the letter's outline, or on its cell when it has none.
  const Rect& base_outline = base_->Outline();
  const bool inked = base_outline.right > base_outline.left;
  const std::int64_t target = inked ? 2 * base_pen_ + base_outline.left + base_outline.right
                                    : 2 * (base_pen_ - base_->left_extent) + base_->advance;
  const Rect& outline = symbol.Outline();
  const std::int64_t pen = cell + symbol.left_extent;
  symbol.mark_x = SaturateToInt32((target - 2 * pen - outline.left - outline.right) / 2);
  if (inked && (MarkGoesAbove(symbol.MarkClass()) || MarkGoesBelow(symbol.MarkClass()))) {
    const Rect& small = SmallLetters();
    if (MarkGoesAbove(symbol.MarkClass()) && covered_.top < small.top) {
      symbol.mark_y = covered_.top - small.top;
    } else if (MarkGoesBelow(symbol.MarkClass()) && covered_.bottom > small.bottom) {
      symbol.mark_y = covered_.bottom - small.bottom;
    }
  }
  if (outline.right > outline.left) {
    covered_ = Union(covered_, Offset(outline, pen + symbol.mark_x, symbol.mark_y));
  }
}

const Rect& MarkPlacer::SmallLetters() {
  if (!small_letters_) {
    const std::lock_guard hold(GlyphCacheLock());
    const MaskInfo& x = *base_->Font()->GetGlyph('x', TLFont::kMetricsOnly);
    small_letters_ = Rect{x.left, x.top, x.right, x.bottom};
  }
  return *small_letters_;
}

}  // namespace captrix
