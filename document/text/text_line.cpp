// A line of a paragraph: its copies, its metrics with the marks placed over
// their letters, and its characters by x.
#include <algorithm>
#include <mutex>
#include <new>
#include <optional>

#include "document/text/letter_marks.h"
#include "document/text/text_model.h"
#include "engine/masks/glyph_heap.h"

namespace captrix {

std::unique_ptr<TLString> TLString::Clone() const {
  try {
    auto copy = std::make_unique<TLString>();
    copy->x = x;
    copy->y = y;
    copy->ascent = ascent;
    copy->descent = descent;
    copy->width = width;
    copy->ink = ink;
    copy->content = content;
    TLSymbol* last = nullptr;  // where the next copy goes: no walk to the end each time
    const std::lock_guard hold(GlyphCacheLock());
    for (const TLSymbol* symbol = symbols_.First(); symbol != nullptr; symbol = symbol->Next()) {
      std::unique_ptr<TLSymbol> symbol_copy = symbol->Clone();
      if (symbol_copy == nullptr) {
        return nullptr;
      }
      last = copy->symbols_.InsertAfter(std::move(symbol_copy), last);
    }
    return copy;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void TLString::ChooseGlyphs() {
  std::int32_t shown = 0;  // marks the last letter's glyph shows yet
  for (TLSymbol* symbol = symbols_.First(); symbol != nullptr; symbol = symbol->Next()) {
    if (symbol->IsMark()) {
      symbol->DrawWith(symbol->Code(), shown > 0);
      shown = std::max(shown - 1, 0);
      continue;
    }
    const std::optional<ComposedLetter> composed = ComposedLetterAt(*symbol);
    symbol->DrawWith(composed ? GlyphKey::Letter(composed->letter) : GlyphKey(symbol->Code()),
                     false);
    shown = composed ? composed->marks : 0;
  }
}

void TLString::CalcMetrics(std::int32_t flags) {
  ChooseGlyphs();
  ascent = 0;
  descent = 0;
  std::int64_t run = 0;
  Rect bounds = kNoInk;
  MarkPlacer marks;
  // The rows the marks' ink reaches, above and below the baseline.
  Rect marks_ink = kNoInk;
  for (TLSymbol* symbol = symbols_.First(); symbol != nullptr; symbol = symbol->Next()) {
    if ((flags & kSymbolMetrics) != 0) {
      symbol->CalcMetrics();
    }
    marks.Place(*symbol, run);
    ascent = std::max(ascent, symbol->ascent);
    descent = std::max(descent, symbol->descent);
    const Rect drawn = symbol->DrawnInk();
    const Rect& outline = symbol->Outline();
    // A letter's composed glyph is drawn to fit the face's line; one whose
    // marks rise above it all the same (a capital's, in many faces) is
    // held as placed marks are. Below the baseline it reaches no further
    // than its letter would, as the face drew both.
    const bool rises_above = outline.top < 1 - symbol->ascent;
    if (outline.right > outline.left &&
        (symbol->IsMark() || (symbol->Glyph().IsLetter() && rises_above))) {
      marks_ink.top = std::min(marks_ink.top, drawn.top);
      marks_ink.bottom = std::max(marks_ink.bottom, drawn.bottom);
    }
    bounds.left = std::min(bounds.left, SaturateToInt32(run + drawn.left));
    bounds.right = std::max(bounds.right, SaturateToInt32(run + drawn.right));
    bounds.top = std::min(bounds.top, drawn.top);
    bounds.bottom = std::max(bounds.bottom, drawn.bottom);
    run += symbol->advance;
  }
  // Marks stacked over a capital or another mark reach past the font's
  // ascent (a dot below a tail past its descent): the line holds their ink
  // (and that of a composed glyph past the face's line),
  // with a clear row above it, so that no mark is cut at its box's top or
  // meets the line above at single spacing. A line without marks keeps the
  // font's own height.
  if (marks_ink.top <= marks_ink.bottom) {
    ascent = std::max(ascent, SaturateToInt32(1 - std::int64_t{marks_ink.top}));
    descent = std::max(descent, marks_ink.bottom);
  }
  width = SaturateToInt32(run);
  ink = bounds;
  content = ContentDigest();
}

std::uint64_t TLString::ContentDigest() const {
  // FNV-1a.
  std::uint64_t digest = 0xCBF29CE484222325u;
  const auto mix = [&digest](std::uint64_t value) { digest = (digest ^ value) * 0x100000001B3u; };
  for (const TLSymbol* s = symbols_.First(); s != nullptr; s = s->Next()) {
    mix(s->Code());
    mix(reinterpret_cast<std::uintptr_t>(s->Font()));
    mix(reinterpret_cast<std::uintptr_t>(s->Effects()));
    mix(static_cast<std::uint32_t>(s->advance));
  }
  return digest;
}

TLSymbol* TLString::SymbolAtX(std::int32_t px) const {
  std::int64_t left = x;
  for (TLSymbol* symbol = symbols_.First(); symbol != nullptr; symbol = symbol->Next()) {
    if (px >= left && px < left + symbol->advance) {
      return symbol;
    }
    left += symbol->advance;
  }
  return nullptr;
}

}  // namespace captrix
