#include "document/text/text_model.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <new>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/masks/glyph_heap.h"
#include "platform/fonts/code_page.h"
#include "platform/fonts/letter_composition.h"

namespace captrix {
namespace {

// A space at which a line breaks keeps this advance at the line's end.
constexpr std::int32_t kBreakSpaceAdvance = 2;

// The canonical combining class of the letter `code` stands for in `font`;
// 0 for a letter that is no mark, and for a symbol font's codes.
std::uint8_t MarkClassOf(const TLFont& font, std::uint16_t code) {
  if (code < 0x80 || font.CodePage() == kSymbolCodePage) {
    return 0;
  }
  const std::optional<char32_t> letter = CodeToUnicode(font.CodePage(), code);
  return letter ? CombiningClass(*letter) : 0;
}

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

// Places the marks of a line over their letters, character by character in
// line order (see TLString::CalcMetrics). Coordinates are the line's, y
// downwards from the baseline.
class MarkPlacer {
 public:
  // `symbol` begins at `cell` in its line.
  void Place(TLSymbol& symbol, std::int64_t cell) {
    symbol.mark_x = 0;
    symbol.mark_y = 0;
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

 private:
  // The outline of the base letter's font's small x: where marks of that
  // font sit clear of a small letter.
  const Rect& SmallLetters() {
    if (!small_letters_) {
      const std::lock_guard hold(GlyphCacheLock());
      const MaskInfo& x = *base_->Font()->GetGlyph('x', TLFont::kMetricsOnly);
      small_letters_ = Rect{x.left, x.top, x.right, x.bottom};
    }
    return *small_letters_;
  }

  const TLSymbol* base_ = nullptr;
  std::int64_t base_pen_ = 0;
  // What the base letter and the marks placed over it so far cover.
  Rect covered_;
  std::optional<Rect> small_letters_;
};

// Whether freed paragraph nodes are kept for reuse: not under the address
// sanitizer, whose check of use after free a reused node would hide.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepFreedParagraphs = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kKeepFreedParagraphs = false;
#else
constexpr bool kKeepFreedParagraphs = true;
#endif
#else
constexpr bool kKeepFreedParagraphs = true;
#endif

// The paragraph nodes a thread freed, kept for its next ones. A text's copy
// for undo makes a node a paragraph, and an undo state dropped frees as
// many: thousands at a time in a long text, where the allocator's own cache
// of a thread keeps a few of a size. At most kKept are kept.
class FreedParagraphs {
 public:
  FreedParagraphs() = default;
  ~FreedParagraphs() {
    t_freed_paragraphs_gone = true;
    while (first_ != nullptr) {
      ::operator delete(std::exchange(first_, first_->next));
    }
  }
  FreedParagraphs(const FreedParagraphs&) = delete;
  FreedParagraphs& operator=(const FreedParagraphs&) = delete;

  // A kept node, or null when none is.
  void* Take() {
    if (first_ == nullptr) {
      return nullptr;
    }
    --count_;
    return std::exchange(first_, first_->next);
  }
  // Keeps `node`; false when the store is full.
  bool Keep(void* node) {
    if (count_ == kKept) {
      return false;
    }
    first_ = ::new (node) Node{first_};
    ++count_;
    return true;
  }

  // Set once the thread's store is gone: nodes freed later (by objects
  // destroyed after it at the thread's end) go back to the allocator.
  static thread_local bool t_freed_paragraphs_gone;

 private:
  struct Node {
    Node* next;
  };
  static constexpr std::size_t kKept = 4096;
  Node* first_ = nullptr;
  std::size_t count_ = 0;
};

thread_local bool FreedParagraphs::t_freed_paragraphs_gone = false;
thread_local FreedParagraphs t_freed_paragraphs;

}  // namespace

// --- TLSymbol -----------------------------------------------------------------

TLSymbol::TLSymbol(std::uint16_t code, TLFont* font, TLNEffectList* effects)
    : font_(FontRef::Share(font)),
      effects_(effects != nullptr ? EffectListRef::Share(effects) : TLNEffectList::AcquireEmpty()),
      code_(code) {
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
  glyph_ = font_->HoldGlyph(code_);
}

void TLSymbol::GiveBackGlyph() {
  font_->LetGlyphGo(code_);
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
      font_(FontRef::Share(model.font_.get())),
      effects_(EffectListRef::Share(model.effects_.get())),
      glyph_(model.glyph_),
      code_(model.code_) {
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
    const MaskInfo* glyph = font_->GetGlyph(code_, TLFont::kMetricsOnly);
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
}

void TLSymbol::SetFont(TLFont* font) {
  if (font == nullptr || font == font_.get()) {
    return;
  }
  FontRef replacement = FontRef::Share(font);
  GiveBackGlyph();
  font_ = std::move(replacement);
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
  TakeGlyph();
}

void TLSymbol::SetEffects(TLNEffectList* effects) {
  EffectListRef replacement =
      effects != nullptr ? EffectListRef::Share(effects) : TLNEffectList::AcquireEmpty();
  if (replacement) {
    effects_ = std::move(replacement);
  }
}

// --- TLSymbolMeasures -----------------------------------------------------------

std::size_t TLSymbolMeasures::KeyHash::operator()(const Key& key) const {
  const auto font = reinterpret_cast<std::uintptr_t>(key.font);
  const auto effects = reinterpret_cast<std::uintptr_t>(key.effects);
  return std::hash<std::uintptr_t>{}(font ^ (effects << 7) ^ (std::uintptr_t{key.code} << 17));
}

void TLSymbolMeasures::Measure(TLSymbol& symbol) {
  const Key key{symbol.Font(), symbol.Effects(), symbol.Code()};
  const auto found = measured_.find(key);
  if (found != measured_.end()) {
    const Measured& m = found->second;
    symbol.advance = m.advance;
    symbol.left_extent = m.left_extent;
    symbol.ascent = m.ascent;
    symbol.descent = m.descent;
    symbol.ink = m.ink;
    symbol.outline_ = m.outline;
    symbol.mark_class_ = m.mark_class;
    return;
  }
  symbol.CalcMetrics();
  measured_.emplace(key, Measured{symbol.advance, symbol.left_extent, symbol.ascent, symbol.descent,
                                  symbol.ink, symbol.outline_, symbol.mark_class_});
}

// --- TLString -----------------------------------------------------------------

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

void TLString::CalcMetrics(std::int32_t flags) {
  ascent = 0;
  descent = 0;
  std::int64_t run = 0;
  Rect bounds = kNoInk;
  MarkPlacer marks;
  for (TLSymbol* symbol = symbols_.First(); symbol != nullptr; symbol = symbol->Next()) {
    if ((flags & kSymbolMetrics) != 0) {
      symbol->CalcMetrics();
    }
    marks.Place(*symbol, run);
    ascent = std::max(ascent, symbol->ascent);
    descent = std::max(descent, symbol->descent);
    const Rect drawn = symbol->DrawnInk();
    bounds.left = std::min(bounds.left, SaturateToInt32(run + drawn.left));
    bounds.right = std::max(bounds.right, SaturateToInt32(run + drawn.right));
    bounds.top = std::min(bounds.top, drawn.top);
    bounds.bottom = std::max(bounds.bottom, drawn.bottom);
    run += symbol->advance;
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

// --- TLParagraph: construction and copies -----------------------------------

void* TLParagraph::operator new(std::size_t size) {
  if (kKeepFreedParagraphs && size == sizeof(TLParagraph) &&
      !FreedParagraphs::t_freed_paragraphs_gone) {
    if (void* node = t_freed_paragraphs.Take(); node != nullptr) {
      return node;
    }
  }
  return ::operator new(size);
}

void TLParagraph::operator delete(void* node, std::size_t size) noexcept {
  if (kKeepFreedParagraphs && size == sizeof(TLParagraph) &&
      !FreedParagraphs::t_freed_paragraphs_gone && t_freed_paragraphs.Keep(node)) {
    return;
  }
  ::operator delete(node);
}

TLParagraph::TLParagraph() : lines_(std::make_shared<OwnedList<TLString>>()) {}

TLParagraph::TLParagraph(TLFont* font, TLNEffectList* effects)
    : lines_(std::make_shared<OwnedList<TLString>>()),
      font_(FontRef::Share(font)),
      effects_(EffectListRef::Share(effects)) {}

std::unique_ptr<TLParagraph> TLParagraph::MakeLike(const TLParagraph& model) {
  auto paragraph = std::make_unique<TLParagraph>(model.Font(), model.Effects());
  paragraph->format = model.format;
  return paragraph;
}

TLParagraph::TLParagraph(const TLParagraph& source, Copying)
    : format(source.format),
      x(source.x),
      y(source.y),
      width(source.width),
      height(source.height),
      ink(source.ink),
      lines_(source.lines_),
      font_(source.font_),
      effects_(source.effects_),
      version_(source.version_),
      wrapped_version_(source.wrapped_version_),
      wrapped_width_(source.wrapped_width_),
      wrapped_format_(source.wrapped_format_),
      min_width_version_(source.min_width_version_),
      min_width_format_(source.min_width_format_),
      min_width_(source.min_width_) {}

std::unique_ptr<TLParagraph> TLParagraph::Clone() const {
  // A page's copy for undo is a node a paragraph: no lines are made, only
  // shared.
  try {
    return std::unique_ptr<TLParagraph>(new TLParagraph(*this, Copying{}));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

OwnedList<TLString>& TLParagraph::Lines() {
  if (lines_.use_count() > 1) {
    // Shared with a copy: the lines become this paragraph's own.
    auto own = std::make_shared<OwnedList<TLString>>();
    TLString* last = nullptr;
    for (const TLString* line = lines_->First(); line != nullptr; line = line->Next()) {
      std::unique_ptr<TLString> line_copy = line->Clone();
      if (line_copy == nullptr) {
        throw std::bad_alloc();
      }
      last = own->InsertAfter(std::move(line_copy), last);
    }
    lines_ = std::move(own);
  }
  ++version_;
  return *lines_;
}

void TLParagraph::SetFont(TLFont* font) {
  font_ = FontRef::Share(font);
  ++version_;
}

bool TLParagraph::NeedsWrap(std::int32_t wrap_width) const {
  return wrapped_version_ != version_ || wrapped_width_ != wrap_width ||
         !(wrapped_format_ == format);
}

// --- TLParagraph: wrapping ----------------------------------------------------

std::int32_t TLParagraph::EmptyHeight() const {
  std::int64_t line = 0;
  if (font_) {
    const TEXTMETRICA& metrics = font_->TextMetrics();
    line = Scaled(metrics.tmAscent + metrics.tmDescent);
  }
  return SaturateToInt32(line + format.space_before + format.space_after);
}

std::int32_t TLParagraph::Wrap(std::int32_t wrap_width) {
  if (lines_->IsEmpty()) {
    const std::int32_t average = font_ ? font_->TextMetrics().tmAveCharWidth : 0;
    width =
        std::max(SaturateToInt32(std::int64_t{format.first_indent} + format.right_indent + average),
                 wrap_width);
    height = EmptyHeight();
    ink = Rect{};
  } else {
    OwnedList<TLString>& lines = Lines();
    JoinLines();
    if (lines.First()->Symbols().IsEmpty()) {
      lines.Clear();  // an empty line has no height: the paragraph is empty
      return Wrap(wrap_width);
    }
    // Natural spaces again: no justification and no break widths are left.
    TLSymbolMeasures measures;
    for (TLSymbol* symbol = lines.First()->Symbols().First(); symbol != nullptr;
         symbol = symbol->Next()) {
      if (symbol->IsSpace()) {
        measures.Measure(*symbol);
      }
    }
    BreakLines(wrap_width);
    MeasureLines(true, wrap_width);
  }
  wrapped_version_ = version_;
  wrapped_width_ = wrap_width;
  wrapped_format_ = format;
  return height;
}

void TLParagraph::JoinLines() {
  TLString* first = lines_->First();
  OwnedList<TLString> later = lines_->SplitAfter(*first);
  // The end of the joined line is carried along: a long paragraph is joined
  // in one pass.
  TLSymbol* last = first->Symbols().Last();
  for (TLString* line = later.First(); line != nullptr; line = line->Next()) {
    last = first->Symbols().AppendAfter(last, std::move(line->Symbols()));
  }
}

namespace {

// The character a line breaks after when `symbol` does not fit the `room`
// left (see TLParagraph::Wrap).
TLSymbol* BreakSymbol(TLSymbol& symbol, std::int64_t room, std::int64_t space_total, bool justify,
                      TLString& line) {
  if (symbol.IsSpace()) {
    return &symbol;
  }
  TLSymbol* space = nullptr;
  std::int64_t word_before = 0;  // the word's characters before `symbol`
  for (TLSymbol* earlier = symbol.Previous(); earlier != nullptr; earlier = earlier->Previous()) {
    if (earlier->IsSpace()) {
      space = earlier;
      break;
    }
    word_before += earlier->advance;
  }
  if (space == nullptr) {
    return symbol.Previous();  // a word longer than the line is split
  }
  if (justify && space_total > 0) {
    // A small overflow is squeezed into the spaces rather than moved on.
    std::int64_t overflow = symbol.advance - room;
    TLSymbol* after = symbol.Next();
    while (after != nullptr && !after->IsSpace()) {
      overflow += after->advance;
      after = after->Next();
    }
    if (overflow < room + word_before + space->advance && 2 * overflow < space_total) {
      return after != nullptr ? after : line.Symbols().Last();
    }
  }
  return space;
}

}  // namespace

void TLParagraph::BreakLines(std::int32_t wrap_width) {
  const bool justify = format.alignment == text_align::kJustify;
  TLString* line = lines_->First();
  std::int64_t room = std::int64_t{wrap_width} - format.right_indent - format.first_indent;
  std::int64_t space_total = 0;
  TLSymbol* symbol = line->Symbols().First();
  while (symbol != nullptr) {
    if (justify && symbol->IsSpace()) {
      space_total += symbol->advance;
    }
    if (symbol->advance <= room || symbol == line->Symbols().First()) {
      room -= symbol->advance;
      symbol = symbol->Next();
      continue;
    }
    TLSymbol* last = BreakSymbol(*symbol, room, space_total, justify, *line);
    if (last->IsSpace()) {
      last->advance = kBreakSpaceAdvance;
    }
    if (last->Next() == nullptr) {
      return;
    }
    auto next_line = std::make_unique<TLString>();
    next_line->Symbols() = line->Symbols().SplitAfter(*last);
    line = lines_->InsertAfter(std::move(next_line), line);
    room = std::int64_t{wrap_width} - format.right_indent - format.left_indent;
    space_total = 0;
    symbol = line->Symbols().First();
  }
}

void TLParagraph::Justify(TLString& line, std::int32_t spare) const {
  const TLSymbol* last = line.Symbols().Last();
  std::int64_t count = 0;
  for (const TLSymbol* s = line.Symbols().First(); s != last; s = s->Next()) {
    count += s->IsSpace() ? 1 : 0;
  }
  if (count < 1 || spare == 0) {
    return;
  }
  const std::int64_t half = spare < 0 ? -(count / 2) : count / 2;
  std::int64_t given = 0;
  std::int64_t k = 0;
  for (TLSymbol* s = line.Symbols().First(); s != last; s = s->Next()) {
    if (!s->IsSpace()) {
      continue;
    }
    ++k;
    const std::int64_t share = (k * spare + half) / count - given;
    s->advance = SaturateToInt32(s->advance + share);
    given += share;
  }
  line.CalcMetrics(0);
}

void TLParagraph::MeasureLines(bool place, std::int32_t wrap_width) {
  std::int64_t running = format.space_before;
  Rect bounds = kNoInk;
  if (place) {
    width = 0;
  }
  for (TLString* line = lines_->First(); line != nullptr; line = line->Next()) {
    line->CalcMetrics(0);
    if (place) {
      const bool first = line == lines_->First();
      line->x = first ? format.first_indent : format.left_indent;
      switch (format.alignment) {
        case text_align::kRight:
          line->x = SaturateToInt32(std::int64_t{wrap_width} - format.right_indent - line->width);
          break;
        case text_align::kCentre:
          line->x = SaturateToInt32(
              line->x +
              (std::int64_t{wrap_width} - line->x - format.right_indent - line->width) / 2);
          break;
        case text_align::kJustify: {
          const std::int64_t spare =
              std::int64_t{wrap_width} - line->x - format.right_indent - line->width;
          // The paragraph's last line is not stretched, only squeezed.
          if (spare < 0 || line->Next() != nullptr) {
            Justify(*line, SaturateToInt32(spare));
          }
          break;
        }
        default:
          break;
      }
      line->y = SaturateToInt32(Scaled(line->ascent) + running);
    }
    running += Scaled(line->ascent + line->descent);
    bounds = Union(bounds, Offset(line->ink, line->x, line->y));
  }
  height = SaturateToInt32(running + format.space_after);
  ink = bounds;
}

std::int32_t TLParagraph::CalcHeight() {
  if (lines_->IsEmpty()) {
    height = EmptyHeight();
    ink = Rect{};
    return height;
  }
  // The lines' metrics are worked out anew: they become this paragraph's.
  static_cast<void>(Lines());
  MeasureLines(false, 0);
  return height;
}

// --- TLParagraph: widths and characters -------------------------------------

std::int32_t TLParagraph::MinWidth(std::int32_t flags) {
  if ((flags & 3) != 0) {
    for (TLString* line = Lines().First(); line != nullptr; line = line->Next()) {
      line->CalcMetrics(flags);
    }
  } else if (min_width_version_ == version_ && min_width_format_ == format) {
    return min_width_;  // nothing it depends on changed
  }
  const std::int64_t average = font_ ? font_->TextMetrics().tmAveCharWidth : 0;
  std::int64_t widest = std::int64_t{std::max(format.first_indent, format.left_indent)} + average;
  bool first = true;
  for (const TLString* line = lines_->First(); line != nullptr; line = line->Next()) {
    for (const TLSymbol* s = line->Symbols().First(); s != nullptr; s = s->Next()) {
      if (!s->IsSpace()) {
        const std::int32_t indent = first ? format.first_indent : format.left_indent;
        widest = std::max(widest, std::int64_t{indent} + s->advance);
      }
      first = false;
    }
  }
  min_width_ = SaturateToInt32(widest + format.right_indent);
  min_width_version_ = version_;
  min_width_format_ = format;
  return min_width_;
}

std::int32_t TLParagraph::TextWidth() const {
  std::int32_t widest = 0;
  for (const TLString* line = lines_->First(); line != nullptr; line = line->Next()) {
    widest = std::max(widest, line->width);
  }
  return SaturateToInt32(std::int64_t{format.left_indent} + widest + format.right_indent);
}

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

void TLParagraph::InsertSymbols(std::uint16_t code, std::int32_t count, TLFont* font,
                                TLNEffectList* effects, std::int32_t position,
                                std::int32_t wrap_width) {
  if (count <= 0) {
    Wrap(wrap_width);  // no line without a character
    return;
  }
  OwnedList<TLString>& lines = Lines();
  TLString* line = lines.First();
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

std::unique_ptr<TLParagraph> TLParagraph::SplitOff(std::int32_t position) {
  std::unique_ptr<TLParagraph> fresh = MakeLike(*this);
  OwnedList<TLString>& lines = Lines();
  if (position <= 0 || IsEmpty()) {
    fresh->Lines() = std::move(lines);
    return fresh;
  }
  TLSymbol* at = SymbolAtIndex(position);
  const TLSymbol* style = at != nullptr ? at : lines.Last()->Symbols().Last();
  fresh->SetFont(style->Font());
  fresh->SetEffects(style->Effects());
  if (at != nullptr) {
    std::int32_t line_start = 0;
    TLString* line = LineOfIndex(position, line_start);
    OwnedList<TLString>& taken = fresh->Lines();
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

// --- TLParagraph: caret geometry ----------------------------------------------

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
