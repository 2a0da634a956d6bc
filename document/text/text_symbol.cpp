// A character: its font, its effect list, the use of its glyph it holds,
// and its metrics.
#include <mutex>
#include <new>
#include <stdexcept>
#include <utility>

#include "document/text/letter_marks.h"
#include "document/text/text_model.h"
#include "engine/masks/glyph_heap.h"

namespace captrix {

TLSymbol::TLSymbol(std::uint16_t code, TLFont* font, TLNEffectList* effects)
    : font_(FontRef::Share(font)),
      effects_(effects != nullptr ? EffectListRef::Share(effects) : TLNEffectList::AcquireEmpty()),
      code_(code),
      glyph_key_(code) {
  if (!font_) {
    throw std::invalid_argument("a character needs a font");
  }
  if (!effects_) {
    throw std::bad_alloc();
  }
  TakeGlyph();
  CalcMetrics();
}

TLSymbol::TLSymbol(std::uint16_t code, const TLSymbol& model)
    : TLSymbol(code, model.Font(), model.Effects()) {}

TLSymbol::~TLSymbol() {
  GiveBackGlyph();
}

void TLSymbol::TakeGlyph() {
  glyph_ = font_->HoldGlyph(glyph_key_);
}

void TLSymbol::GiveBackGlyph() {
  font_->LetGlyphGo(glyph_key_);
}

TLSymbol::TLSymbol(CopyOf /*copy*/, const TLSymbol& model)
    : advance(model.advance),
      left_extent(model.left_extent),
      ascent(model.ascent),
      descent(model.descent),
      ink(model.ink),
      mark_x(model.mark_x),
      mark_y(model.mark_y),
      outline_(model.outline_),
      mark_class_(model.mark_class_),
      shown_by_letter_(model.shown_by_letter_),
      font_(FontRef::Share(model.font_.get())),
      effects_(EffectListRef::Share(model.effects_.get())),
      glyph_(model.glyph_),
      code_(model.code_),
      glyph_key_(model.glyph_key_) {
  TLFont::HoldGlyphAgain(*glyph_);
}

std::unique_ptr<TLSymbol> TLSymbol::Clone() const {
  // The metrics are copied, not measured again: the lines of a paragraph
  // are copied on the first edit of it after an undo state was kept, and
  // measuring each character's glyph and effects again made most of that.
  try {
    return std::unique_ptr<TLSymbol>(new TLSymbol(CopyOf{}, *this));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void TLSymbol::CalcMetrics() {
  // The glyph record is read under the cache lock: renders on other threads
  // look glyphs up meanwhile. The effects' reach is measured on a copy of
  // its bounds: the record is shared by every list the glyph is drawn with.
  MaskInfo bounds;
  {
    const std::lock_guard hold(GlyphCacheLock());
    const MaskInfo* glyph = font_->GetGlyph(glyph_key_, TLFont::kMetricsOnly);
    bounds.advance = glyph->advance;
    bounds.margin = glyph->margin;
    bounds.left = glyph->left;
    bounds.top = glyph->top;
    bounds.right = glyph->right;
    bounds.bottom = glyph->bottom;
    outline_ = glyph == font_->DefaultGlyph()
                   ? Rect{}
                   : Rect{glyph->left, glyph->top, glyph->right, glyph->bottom};
  }
  const EffectExtents extents = effects_->GetExtents(bounds);
  const TEXTMETRICA& metrics = font_->TextMetrics();
  ascent = metrics.tmAscent;
  descent = metrics.tmDescent;
  mark_class_ = MarkClassOf(*font_, code_);
  // A mark is part of the letter before it: it widens no cell, not even by
  // the reach that effects give every other character.
  advance = IsMark() ? 0
                     : SaturateToInt32(std::int64_t{bounds.advance} + extents.horizontal_pad +
                                       extents.vertical_pad);
  left_extent = extents.horizontal_pad - 1;
  ink = Offset(extents.painted, extents.horizontal_pad, 0);
  if (shown_by_letter_) {
    outline_ = Rect{};
    ink = kNoInk;
  }
}

void TLSymbol::SetFont(TLFont* font) {
  if (font == nullptr || font == font_.get()) {
    return;
  }
  FontRef replacement = FontRef::Share(font);
  GiveBackGlyph();
  font_ = std::move(replacement);
  DrawOwnGlyph();
  TakeGlyph();
}

void TLSymbol::SetFontAndCode(TLFont* font, std::uint16_t code) {
  if (font == nullptr || (font == font_.get() && code == code_)) {
    return;
  }
  FontRef replacement = FontRef::Share(font);
  GiveBackGlyph();
  font_ = std::move(replacement);
  code_ = code;
  DrawOwnGlyph();
  TakeGlyph();
}

void TLSymbol::DrawOwnGlyph() {
  // Whether the new face has the composed letter is for the next
  // composition of the line to tell.
  glyph_key_ = code_;
  shown_by_letter_ = false;
}

void TLSymbol::DrawWith(GlyphKey glyph, bool shown_by_letter) {
  if (glyph == glyph_key_ && shown_by_letter == shown_by_letter_) {
    return;
  }
  if (glyph != glyph_key_) {
    GiveBackGlyph();
    glyph_key_ = glyph;
    TakeGlyph();
  }
  shown_by_letter_ = shown_by_letter;
  CalcMetrics();
}

void TLSymbol::SetEffects(TLNEffectList* effects) {
  EffectListRef replacement =
      effects != nullptr ? EffectListRef::Share(effects) : TLNEffectList::AcquireEmpty();
  if (replacement) {
    effects_ = std::move(replacement);
  }
}

}  // namespace captrix
