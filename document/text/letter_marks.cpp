// Marks: which characters are combining marks, and where a line draws each
// over the letter it follows.
#include "document/text/letter_marks.h"

#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

std::uint8_t MarkClassOf(int code_page, std::uint16_t code) {
  if (code < 0x80 || code_page == kSymbolCodePage) {
    return 0;
  }
  const std::optional<char32_t> letter = CodeToUnicode(code_page, code);
  return letter ? CombiningClass(*letter) : 0;
}

std::uint8_t MarkClassOf(const TLFont& font, std::uint16_t code) {
  return MarkClassOf(font.CodePage(), code);
}

std::optional<ComposedLetter> ComposedLetterOf(int code_page, std::span<const std::uint16_t> codes,
                                               const std::function<bool(char32_t)>& face_has) {
  if (codes.size() < 2 || code_page == kSymbolCodePage) {
    return std::nullopt;
  }
  std::u32string text;
  for (const std::uint16_t code : codes) {
    const std::optional<char32_t> letter = CodeToUnicode(code_page, code);
    if (!letter) {
      break;
    }
    text += *letter;
  }
  for (std::size_t length = text.size(); length >= 2; --length) {
    const std::u32string composed = ComposeLetters(std::u32string_view(text).substr(0, length));
    if (composed.size() == 1 && face_has(composed.front())) {
      return ComposedLetter{composed.front(), static_cast<std::int32_t>(length - 1)};
    }
  }
  return std::nullopt;
}

std::optional<ComposedLetter> ComposedLetterAt(const TLSymbol& letter) {
  const TLSymbol* first_mark = letter.Next();
  if (letter.IsMark() || first_mark == nullptr || !first_mark->IsMark()) {
    return std::nullopt;
  }
  TLFont& font = *letter.Font();
  // A mark in another font or effect list keeps a look of its own: the
  // glyph shows the marks up to the first such one.
  std::vector<std::uint16_t> codes{letter.Code()};
  for (const TLSymbol* mark = first_mark;
       mark != nullptr && mark->IsMark() && mark->Font() == &font &&
       mark->Effects() == letter.Effects();
       mark = mark->Next()) {
    codes.push_back(mark->Code());
  }
  return ComposedLetterOf(font.CodePage(), codes,
                          [&font](char32_t composed) { return font.HasLetterGlyph(composed); });
}

MarkShift MarkPlacer::Place(const MarkCell& cell, SmallLetters small_letters) {
  if (cell.mark_class == 0) {
    base_ = cell;
    base_small_letters_ = std::move(small_letters);
    covered_ = Offset(cell.outline, cell.pen, 0);
    small_letters_.reset();
    return {};
  }
  if (!base_) {
    return {};  // a mark that starts its line stays where its font puts it
  }
  // Centred on the letter's outline, or on its cell when it has none.
  const Rect& base_outline = base_->outline;
  const bool inked = base_outline.right > base_outline.left;
  const std::int64_t target = inked ? 2 * base_->pen + base_outline.left + base_outline.right
                                    : 2 * base_->cell + base_->advance;
  const Rect& outline = cell.outline;
  MarkShift shift;
  shift.x = SaturateToInt32((target - 2 * cell.pen - outline.left - outline.right) / 2);
  if (inked && (MarkGoesAbove(cell.mark_class) || MarkGoesBelow(cell.mark_class))) {
    const Rect& small = BaseSmallLetters();
    if (MarkGoesAbove(cell.mark_class) && covered_.top < small.top) {
      shift.y = covered_.top - small.top;
    } else if (MarkGoesBelow(cell.mark_class) && covered_.bottom > small.bottom) {
      shift.y = covered_.bottom - small.bottom;
    }
  }
  if (outline.right > outline.left) {
    covered_ = Union(covered_, Offset(outline, cell.pen + shift.x, shift.y));
  }
  return shift;
}

void MarkPlacer::Place(TLSymbol& symbol, std::int64_t cell) {
  if (symbol.ShownByItsLetter()) {
    symbol.mark_x = 0;
    symbol.mark_y = 0;
    return;  // its letter's glyph draws it
  }
  const MarkCell placed{symbol.MarkClass(), symbol.Outline(), cell, cell + symbol.left_extent,
                        symbol.advance};
  TLFont* font = symbol.Font();
  const MarkShift shift = Place(placed, [font] {
    const std::lock_guard hold(GlyphCacheLock());
    const MaskInfo& x = *font->GetGlyph('x', TLFont::kMetricsOnly);
    return Rect{x.left, x.top, x.right, x.bottom};
  });
  symbol.mark_x = shift.x;
  symbol.mark_y = shift.y;
}

const Rect& MarkPlacer::BaseSmallLetters() {
  if (!small_letters_) {
    small_letters_ = base_small_letters_();
  }
  return *small_letters_;
}

}  // namespace captrix
