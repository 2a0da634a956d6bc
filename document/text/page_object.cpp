/*
 * Holds a text box as a laid-out page of paragraphs, lines and symbols placed at the page's own x
 * and y, while the caret, anchor and end are kept in absolute coordinates and converted through
 * Absolute and Relative. ForDrawnLines decides which lines the box shows, and RecordDrawnLines,
 * HiddenLineCount, EveryEffectListDrawnIn and the symbol walks used by Draw, PlanDraw and
 * PrepareDraw all build on that one walk, so they agree on what is visible. GetSelection turns the
 * three points into positions, and ForSelectionOf walks the selected symbols and paragraphs for
 * the effect, font and format changes. The current font and effect list are what new text takes,
 * and setting the current font also rewrites the shared default font settings.
 */
#include "document/text/page_object.h"

#include <algorithm>
#include <new>
#include <type_traits>
#include <utility>

#include "document/text/font_change.h"
#include "document/text/text_reformat.h"
#include "engine/masks/glyph_mask_batch.h"

namespace captrix {
namespace {

// Each coordinate is summed in 64 bits and saturated, so a shift past the int32 range clamps
// rather than wraps; caret, anchor and end all move through here.
TextPoint Moved(TextPoint point, std::int64_t dx, std::int64_t dy) {
  return TextPoint{SaturateToInt32(point.x + dx), SaturateToInt32(point.y + dy)};
}

// Reading order, row first: (50, 10) comes before (5, 20).
bool Before(TextPoint a, TextPoint b) {
  return a.y < b.y || (a.y == b.y && a.x < b.x);
}

}  // namespace

// One function-local instance shared by every box: a box built without a font acquires from it,
// and SetCurrentFont overwrites it.
DefaultTextFont& DefaultTextFontSettings() {
  static DefaultTextFont settings;
  return settings;
}

// The logical font's charset is replaced by the requested one, so the description carries what was
// asked for together with slant and both scales, the fields TLFont::Acquire takes.
DefaultTextFont DescribeFont(const TLFont& font) {
  DefaultTextFont description;
  description.font = font.LogicalFont();
  description.font.lfCharSet = font.RequestedCharSet();
  description.slant = font.Slant();
  description.width_scale = font.WidthScale();
  description.kerning_scale = font.KerningScale();
  return description;
}

TPageObject::TPageObject(const Rect& rect, TLFont* font)
    : TGObject(object_type::kTextBox, rect), page_(std::make_unique<TLPage>()) {
  if (font != nullptr) {
    current_font_ = FontRef::Share(font);
  } else {
    const DefaultTextFont& defaults = DefaultTextFontSettings();
    current_font_ = TLFont::Acquire(defaults.font, defaults.slant, defaults.width_scale,
                                    defaults.kerning_scale);
  }
  // Either path can leave the reference empty; the box is not built without a font.
  if (!current_font_) {
    throw std::bad_alloc();
  }
  // A page always begins with one empty paragraph carrying the current font and held effect list,
  // so the caret has a place to snap to.
  page_->Paragraphs().InsertAfter(
      std::make_unique<TLParagraph>(current_font_.get(), HeldEffectList()), nullptr);
  page_->x = rect.left;
  page_->y = rect.top;
  // The wrap width is the box width, subtracted in 64 bits and saturated.
  page_->Layout(SaturateToInt32(std::int64_t{rect.right} - rect.left));
  // Anchor equal to end is the no-selection state that GetSelection and SetSelection test for.
  caret = page_->SnapToCaret(TextPoint{rect.left, rect.top});
  anchor = caret;
  end = caret;
}

TPageObject::~TPageObject() = default;

GObjectRef TPageObject::Clone() const {
  const Rect& rect = Rectangle();
  // The copy is built through the object factory, and its page is then replaced by a clone of this
  // one; either failure returns null.
  GObjectRef copy =
      TGObject::Create(object_type::kTextBox, rect.left, rect.top, rect.right, rect.bottom);
  if (!copy || !copy->IsA(classes::TPageObject)) {
    return nullptr;
  }
  auto& box = static_cast<TPageObject&>(*copy);
  std::unique_ptr<TLPage> page = page_->Clone();
  if (page == nullptr) {
    return nullptr;
  }
  box.page_ = std::move(page);
  box.current_font_ = current_font_;
  box.SetCurrentEffectList(HeldEffectList());
  box.caret = caret;
  box.anchor = anchor;
  box.end = end;
  return copy;
}

// Lays the copy out at its text width (never below MinWidth(0)) and sets its rectangle to the
// resulting height, so no line is cut by the bottom edge.
GObjectRef TPageObject::WholeTextCopy() const {
  GObjectRef copy = Clone();
  if (!copy) {
    return nullptr;
  }
  auto& box = static_cast<TPageObject&>(*copy);
  TLPage& page = *box.page_;
  const std::int32_t width = page.TextWidth();
  const std::int32_t height = page.Layout(std::max(page.MinWidth(0), width));
  const Rect& rect = Rectangle();
  box.SetRectangle(SaturatedRect(rect.left, rect.top, std::int64_t{rect.left} + width,
                                 std::int64_t{rect.top} + height));
  return copy;
}

TextPoint TPageObject::Absolute(TextPoint point) const {
  return Moved(point, page_->x, page_->y);
}

TextPoint TPageObject::Relative(TextPoint point) const {
  return Moved(point, -std::int64_t{page_->x}, -std::int64_t{page_->y});
}

// --- Drawing -------------------------------------------------------------------------

template <typename VisitLine>
std::int32_t TPageObject::ForDrawnLines(VisitLine&& visit, const Rect* rows) const {
  // Text below the box is not drawn, but the first line of the first
  // paragraph always is (an empty first paragraph has none to keep): from
  // a line whose baseline lies below the bottom edge on, the rest of its
  // paragraph is left out, wherever the later baselines lie.
  const std::int64_t bottom_edge = Rectangle().bottom;
  // Calls `visit` with the paragraph, line and absolute baseline of each shown line and returns
  // how many lines were left out. With rows given, a skipped paragraph's lines are neither visited
  // nor counted.
  const TLParagraph* first_paragraph = page_->Paragraphs().First();
  const TLString* first_line =
      first_paragraph != nullptr ? first_paragraph->Lines().First() : nullptr;
  std::int32_t left_out = 0;
  for (const TLParagraph* p = first_paragraph; p != nullptr; p = p->Next()) {
    const std::int64_t top = std::int64_t{page_->y} + p->y;
    // A paragraph's ink holds the ink of each of its lines: one that lies
    // beyond the rows holds no line that meets them. The rule below is the
    // paragraph's own, so passing one over changes no other.
    if (rows != nullptr && (rows->top > top + p->ink.bottom || rows->bottom < top + p->ink.top)) {
      continue;
    }
    bool below = false;
    for (const TLString* line = p->Lines().First(); line != nullptr; line = line->Next()) {
      const std::int64_t baseline = top + line->y;
      // `below` stays set: with a bottom edge of 100 and baselines 40, 110, 95 in one paragraph,
      // the 95 line is left out too, giving a count of 2.
      below = below || (baseline > bottom_edge && line != first_line);
      if (below) {
        ++left_out;
      } else {
        visit(p, line, baseline);
      }
    }
  }
  return left_out;
}

// Returns one recorded paragraph per page paragraph up to the last one that starts within the box,
// each holding the rectangles and digests of its drawn lines.
RecordedLines TPageObject::RecordDrawnLines() const {
  // The walk Draw takes, so that a line drawn is a line repainted when it
  // changes. A paragraph laid out as it is keeps the digests its layout
  // found.
  const std::int32_t wrap_width = page_->WrapWidth();
  RecordedLines recorded;
  const TLParagraph* begun = nullptr;
  const TLParagraph* next = page_->Paragraphs().First();
  bool laid_out = false;
  ForDrawnLines([&](const TLParagraph* p, const TLString* line, std::int64_t baseline) {
    // Paragraphs with no drawn line get no visit, so this loop begins every paragraph up to `p` in
    // order, keeping recorded index equal to page index.
    while (begun != p && next != nullptr) {
      recorded.BeginParagraph();
      begun = next;
      next = next->Next();
      // A paragraph that needs no rewrap reuses the digest its layout stored; otherwise the digest
      // is computed from the line now.
      laid_out = !begun->NeedsWrap(wrap_width);
    }
    const std::int64_t left = std::int64_t{page_->x} + p->x + line->x;
    const Rect rect{
        SaturateToInt32(left + line->ink.left), SaturateToInt32(baseline + line->ink.top),
        SaturateToInt32(left + line->ink.right), SaturateToInt32(baseline + line->ink.bottom)};
    recorded.Add(RecordedLine{rect, laid_out ? line->content : line->ContentDigest()});
  });
  // A paragraph that begins within the box but has no line drawn there is
  // recorded without lines.
  for (; next != nullptr && std::int64_t{page_->y} + next->y <= Rectangle().bottom;
       next = next->Next()) {
    // Stops at the first paragraph whose top lies below the bottom edge.
    recorded.BeginParagraph();
  }
  return recorded;
}

template <typename DrawSymbol>
void TPageObject::ForDrawnSymbols(const Rect& clip, const ReferenceRects& rects,
                                  DrawSymbol&& draw) const {
  // The clip doubles as the rows filter, so whole paragraphs outside it are skipped before their
  // lines are looked at.
  ForDrawnLines(
      [&](const TLParagraph* p, const TLString* line, std::int64_t baseline) {
        if (clip.top > baseline + line->ink.bottom || clip.bottom < baseline + line->ink.top) {
          return;
        }
        // Each line gets its own copy, its string rows spanning the line's ascent and descent
        // around the baseline.
        ReferenceRects around = rects;
        around.string.top = SaturateToInt32(baseline - line->ascent);
        around.string.bottom = SaturateToInt32(baseline + line->descent);
        std::int64_t pen = std::int64_t{page_->x} + p->x + line->x;
        for (const TLSymbol* s = line->Symbols().First(); s != nullptr;
             pen += s->advance, s = s->Next()) {
          // A mark, drawn over its letter, takes the letter's cell as its own.
          if (!s->IsMark() || s == line->Symbols().First()) {
            around.symbol =
                Rect{SaturateToInt32(pen), SaturateToInt32(baseline - s->ascent),
                     SaturateToInt32(pen + s->advance), SaturateToInt32(baseline + s->descent)};
          }
          const Rect ink = s->DrawnInk();
          // `pen` still advances for skipped symbols, so the later ones keep their columns.
          if (s->IsSpace() || s->ShownByItsLetter() || clip.right <= pen + ink.left ||
              clip.left >= pen + ink.right) {
            continue;
          }
          // `reach` joins the symbol's ink columns with its line's ink rows; DrawnSymbol::MissedBy
          // tests parts against it.
          draw(
              *s, around, SaturateToInt32(pen + s->left_extent + s->mark_x),
              SaturateToInt32(baseline + s->mark_y),
              Rect{SaturateToInt32(pen + ink.left), SaturateToInt32(baseline + line->ink.top),
                   SaturateToInt32(pen + ink.right), SaturateToInt32(baseline + line->ink.bottom)});
        }
      },
      &clip);
}

// A character as a pass of Draw paints it in a clip. `reach` is the
// character's ink columns and its line's ink rows: a part of the clip that
// it misses does not draw it, as a walk over that part would not.
struct TPageObject::DrawnSymbol {
  const TLSymbol* symbol;
  ReferenceRects around;
  std::int32_t x;
  std::int32_t baseline;
  Rect reach;
  // The glyph its last look-up found, for drawing in parts.
  const MaskInfo* glyph = nullptr;

  // Rows are tested inclusively and columns strictly: a part whose top equals the reach's bottom
  // still draws it, while a part whose right equals its left does not.
  bool MissedBy(const Rect& part) const {
    return part.top > reach.bottom || part.bottom < reach.top || part.right <= reach.left ||
           part.left >= reach.right;
  }
};

std::vector<TPageObject::DrawnSymbol> TPageObject::DrawnSymbols(const Rect& clip,
                                                                const ReferenceRects& rects) const {
  std::vector<DrawnSymbol> drawn;
  ForDrawnSymbols(clip, rects,
                  [&drawn](const TLSymbol& s, const ReferenceRects& around, std::int32_t x,
                           std::int32_t baseline, const Rect& reach) {
                    drawn.push_back(DrawnSymbol{&s, around, x, baseline, reach});
                  });
  return drawn;
}

namespace {

// Pass 0 and every pass (0 to kLastPass) an effect of the characters asks
// for: a pass that none asks for paints nothing.
template <typename Drawn>
std::uint32_t PassesOfDrawn(const Drawn& drawn) {
  // Bit 0 is always set, so pass 0 runs even when no effect asks for it.
  std::uint32_t passes = 1;
  const TLNEffectList* seen = nullptr;
  for (const auto& entry : drawn) {
    // Only consecutive symbols sharing a list are skipped; a list that recurs later is scanned
    // again, which only sets bits already set.
    if (entry.symbol->Effects() == seen) {
      continue;
    }
    seen = entry.symbol->Effects();
    for (const TLBaseEffect* e = seen->Effects().First(); e != nullptr; e = e->Next()) {
      // A pass number outside 0 to kLastPass sets no bit, so that effect is never drawn in such a
      // pass.
      if (e->PassNumber() >= 0 && e->PassNumber() <= kLastPass) {
        passes |= std::uint32_t{1} << e->PassNumber();
      }
    }
  }
  return passes;
}

}  // namespace

void TPageObject::Draw(std::span<Pixel32> pixels, const Rect& buffer, const Rect& clip,
                       const ReferenceRects& rects) {
  // Every character's layer of one pass goes before any layer of the next.
  const std::vector<DrawnSymbol> drawn = DrawnSymbols(clip, rects);
  const std::uint32_t passes = PassesOfDrawn(drawn);
  // Each pass runs over all characters, so one character's later layer can cover another's earlier
  // one.
  for (std::int32_t pass = 0; pass <= kLastPass; ++pass) {
    if (((passes >> pass) & 1) == 0) {
      continue;
    }
    for (const DrawnSymbol& entry : drawn) {
      const TLSymbol& s = *entry.symbol;
      // Looked up right before use: drawing another glyph may have evicted
      // this one's mask.
      const MaskInfo& glyph =
          *s.Font()->GetGlyph(s.Glyph(), TLFont::kWithMask, s.Effects()->NeededExtent());
      s.Effects()->Draw(pixels, buffer, clip, entry.around, entry.x, entry.baseline, glyph, pass);
    }
  }
}

// Registers with the batch every glyph Draw would look up in this clip, without drawing; the
// returned count is always 0.
std::size_t TPageObject::PlanDraw(const Rect& clip, GlyphMaskBatch& batch) const {
  // Every pass looks up the same characters; the first look-up builds.
  ForDrawnSymbols(
      clip, ReferenceRects{},
      [&batch](const TLSymbol& s, const ReferenceRects&, std::int32_t, std::int32_t, const Rect&) {
        batch.Want(*s.Font(), s.Glyph(), TLFont::kWithMask, s.Effects()->NeededExtent());
      });
  return 0;
}

// A text box's drawing of one clip: the characters it paints there, each
// with the glyph its last look-up found, and the passes they ask for.
class TPageObject::Prepared final : public PreparedDraw {
 public:
  Prepared(std::vector<DrawnSymbol> drawn, std::uint32_t passes)
      : drawn_(std::move(drawn)), passes_(passes) {}

  std::vector<DrawnSymbol>& Drawn() { return drawn_; }

  // Draws the prepared characters into one part of the clip, pass by pass, using the glyphs
  // PrepareDraw stored; a part may be any sub-rectangle of that clip.
  void Paint(std::span<Pixel32> pixels, const Rect& buffer, const Rect& part) const override {
    for (std::int32_t pass = 0; pass <= kLastPass; ++pass) {
      if (((passes_ >> pass) & 1) == 0) {
        continue;
      }
      // A part draws the characters of the clip that reach into it.
      for (const DrawnSymbol& entry : drawn_) {
        if (!entry.MissedBy(part)) {
          entry.symbol->Effects()->Draw(pixels, buffer, part, entry.around, entry.x, entry.baseline,
                                        *entry.glyph, pass);
        }
      }
    }
  }

 private:
  std::vector<DrawnSymbol> drawn_;
  std::uint32_t passes_;
};

// Collects the characters and passes once, then makes the look-ups Draw would make, in its order,
// against the batch; each entry keeps the glyph its last look-up returned, for Paint to use.
std::unique_ptr<PreparedDraw> TPageObject::PrepareDraw(const Rect& clip,
                                                       const ReferenceRects& rects,
                                                       const GlyphMaskBatch& batch) {
  std::vector<DrawnSymbol> drawn = DrawnSymbols(clip, rects);
  const std::uint32_t passes = PassesOfDrawn(drawn);
  auto prepared = std::make_unique<Prepared>(std::move(drawn), passes);
  // The look-ups of Draw, in its order: the cache stamps and builds as it.
  for (std::int32_t pass = 0; pass <= kLastPass; ++pass) {
    if (((passes >> pass) & 1) == 0) {
      continue;
    }
    for (DrawnSymbol& entry : prepared->Drawn()) {
      const TLSymbol& s = *entry.symbol;
      entry.glyph =
          s.Font()->GetGlyph(s.Glyph(), TLFont::kWithMask, s.Effects()->NeededExtent(), &batch);
    }
  }
  return prepared;
}

// An empty visitor, with no rows, so every paragraph is walked and only the left-out count
// matters.
std::int32_t TPageObject::HiddenLineCount() const {
  return ForDrawnLines([](const TLParagraph*, const TLString*, std::int64_t) {});
}

// Calls `test` once for each run of drawn symbols that share a list, stops at the first false, and
// returns true when no drawn line meets `rows`.
bool TPageObject::EveryEffectListDrawnIn(
    const Rect& rows, const std::function<bool(const TLNEffectList&)>& test) const {
  bool alike = true;
  const TLNEffectList* seen = nullptr;
  ForDrawnLines(
      [&](const TLParagraph*, const TLString* line, std::int64_t baseline) {
        if (!alike || rows.top > baseline + line->ink.bottom ||
            rows.bottom < baseline + line->ink.top) {
          return;
        }
        for (const TLSymbol* s = line->Symbols().First(); s != nullptr && alike; s = s->Next()) {
          if (s->Effects() != seen) {
            seen = s->Effects();
            alike = test(*seen);
          }
        }
      },
      &rows);
  return alike;
}

// The page's ink moved to the page's place, not the box rectangle: text reaching past the box
// widens the bounds.
Rect TPageObject::GetBounds() const {
  const std::int64_t x = page_->x;
  const std::int64_t y = page_->y;
  return SaturatedRect(x + page_->ink.left, y + page_->ink.top, x + page_->ink.right,
                       y + page_->ink.bottom);
}

void TPageObject::MoveTo(std::int32_t x, std::int32_t y) {
  const Rect before = Rectangle();
  // The delta is read back from the rectangle because the base move may clamp: asking for x 500
  // when only 480 is allowed moves the page and points by the actual difference.
  TGObject::MoveTo(x, y);  // held within the positions a box may take
  const std::int64_t dx = std::int64_t{Rectangle().left} - before.left;
  const std::int64_t dy = std::int64_t{Rectangle().top} - before.top;
  page_->x = SaturateToInt32(page_->x + dx);
  page_->y = SaturateToInt32(page_->y + dy);
  caret = Moved(caret, dx, dy);
  anchor = Moved(anchor, dx, dy);
  end = Moved(end, dx, dy);
}

// --- Current font and effect list --------------------------------------------------

void TPageObject::SetCurrentFont(TLFont* font) {
  // A null or unchanged font does nothing, so the shared defaults are rewritten only on a real
  // change.
  if (font == nullptr || font == current_font_.get()) {
    return;
  }
  current_font_ = FontRef::Share(font);
  DefaultTextFontSettings() = DescribeFont(*font);
}

void TPageObject::SetCurrentEffectList(TLNEffectList* list) {
  if (list != nullptr && list != HeldEffectList()) {
    EffectListHolder() = EffectListRef::Share(list);
  }
}

// --- Selection ------------------------------------------------------------------------

TextPosition TPageObject::GetCaretPosition() const {
  return page_->PositionAt(Relative(caret));
}

TextSelection TPageObject::GetSelection() const {
  TextSelection selection;
  selection.caret = GetCaretPosition();
  // With no selection the whole page counts as selected: its top-left to the page origin plus
  // layout width and height, both snapped to carets, with `backwards` left at its default.
  if (anchor == end) {
    selection.start_point = page_->SnapToCaret(TextPoint{page_->x, page_->y});
    selection.end_point = page_->SnapToCaret(
        Moved(TextPoint{page_->x, page_->y}, page_->layout_width, page_->height));
  } else {
    selection.backwards = Before(end, anchor);
    selection.start_point = selection.backwards ? end : anchor;
    selection.end_point = selection.backwards ? anchor : end;
  }
  selection.start = page_->PositionAt(Relative(selection.start_point));
  selection.end = page_->PositionAt(Relative(selection.end_point));
  return selection;
}

void TPageObject::SetSelection(bool backwards, const TextPosition& caret_at, const TextPosition& a,
                               const TextPosition& b) {
  // The caret is always set; when no selection is held, anchor and end are reset to the origin
  // (still equal) and `a` and `b` are ignored.
  caret = Absolute(TLPage::PointOf(caret_at));
  if (anchor == end) {
    anchor = TextPoint{};
    end = TextPoint{};
    return;
  }
  const TextPoint point_a = Absolute(TLPage::PointOf(a));
  const TextPoint point_b = Absolute(TLPage::PointOf(b));
  anchor = backwards ? point_b : point_a;
  end = backwards ? point_a : point_b;
}

template <typename Box, typename Change, typename Finish>
void TPageObject::ForSelectionOf(Box& box, Change change, Finish finish) {
  // A walk that only reads leaves the lines shared and laid out.
  using ParagraphOf = std::conditional_t<std::is_const_v<Box>, const TLParagraph, TLParagraph>;
  using LineOf = std::conditional_t<std::is_const_v<Box>, const TLString, TLString>;
  using SymbolOf = std::conditional_t<std::is_const_v<Box>, const TLSymbol, TLSymbol>;
  // Calls `change` on every selected symbol, marks included, and `finish` on each paragraph from
  // the selection's first to its last, whether or not any of its symbols changed.
  const TextSelection selection = box.GetSelection();
  if (selection.start.paragraph == nullptr) {
    return;
  }
  const TLPage& page = *box.page_;
  const TextPoint from = selection.start_point;
  const TextPoint to = selection.end_point;
  for (ParagraphOf* p = selection.start.paragraph; p != nullptr; p = p->Next()) {
    for (LineOf* line = p->Lines().First(); line != nullptr; line = line->Next()) {
      const std::int64_t baseline = std::int64_t{page.y} + p->y + line->y;
      // Lines whose baselines lie outside the selection's first and last rows are passed over.
      if (baseline < from.y || baseline > to.y) {
        continue;
      }
      const std::int64_t origin = std::int64_t{page.x} + p->x + line->x;
      // `skip` and `remain` are counted from the line's origin: for from.x 30 and to.x 90 on one
      // row, with advances of 20, the symbols at 0 and 20 are skipped, leaving remain 50, and the
      // next three symbols change.
      std::int64_t skip = baseline == from.y ? from.x - origin : 0;
      std::int64_t remain = baseline == to.y ? to.x - origin : line->width;
      SymbolOf* s = line->Symbols().First();
      for (; s != nullptr && skip >= 1 && remain >= 1; s = s->Next()) {
        skip -= s->advance;
        remain -= s->advance;
      }
      // A mark, which has no width, goes with the letter it is drawn over:
      // left out with it, changed with it.
      while (s != nullptr && s->IsMark() && s != line->Symbols().First()) {
        s = s->Next();
      }
      for (; s != nullptr && remain >= 1; s = s->Next()) {
        remain -= s->advance;
        change(*s);
        while (s->Next() != nullptr && s->Next()->IsMark()) {
          s = s->Next();
          change(*s);
        }
      }
    }
    finish(*p);
    if (p == selection.end.paragraph) {
      break;
    }
  }
}

void TPageObject::SetEffectList(TLNEffectList* list) {
  // A null list stands for the empty effect list; if none can be had, nothing changes.
  EffectListRef given =
      list != nullptr ? EffectListRef::Share(list) : TLNEffectList::AcquireEmpty();
  if (!given) {
    return;
  }
  SetCurrentEffectList(given.get());
  TLNEffectList* current = HeldEffectList();
  TLSymbolMeasures measures;
  ForSelectionOf(
      *this,
      [current, &measures](TLSymbol& s) {
        s.SetEffects(current);
        measures.Measure(s);
      },
      [current](TLParagraph& p) {
        const TLString* first = p.Lines().First();
        p.SetEffects(first != nullptr ? first->Symbols().First()->Effects() : current);
      });
}

bool TPageObject::SelectionHasEffects(const TLNEffectList& list) {
  // A symbol or paragraph without a list never has the effects.
  const auto has_list = [&list](const TLNEffectList* held) {
    return held != nullptr && held->HasEffectsOf(list);
  };
  bool has = true;
  ForSelectionOf(
      std::as_const(*this),
      [&has, &has_list](const TLSymbol& s) { has = has && has_list(s.Effects()); },
      // An empty paragraph's own list is what its first letters
      // take: a box without text changes too.
      [&has, &has_list](const TLParagraph& p) {
        has = has && (!p.IsEmpty() || has_list(p.Effects()));
      });
  return has;
}

// A text box takes new effects unless its whole selection already has them; any other object takes
// them unless its own list does.
bool ObjectTakesNewEffects(TGObject& object, const TLNEffectList& list) {
  if (object.IsA(classes::TPageObject)) {
    return !static_cast<TPageObject&>(object).SelectionHasEffects(list);
  }
  const TLNEffectList* held = object.GetEffectList();
  return held == nullptr || !held->HasEffectsOf(list);
}

// With a selection, the current list becomes that of the selection's first symbol, or of its
// paragraph when no symbol is at that index; the held list is returned either way.
TLNEffectList* TPageObject::GetEffectList() {
  if (anchor != end) {
    const TextSelection selection = GetSelection();
    if (selection.start.paragraph != nullptr) {
      const TLSymbol* s =
          std::as_const(*selection.start.paragraph).SymbolAtIndex(selection.start.index);
      SetCurrentEffectList(s != nullptr ? s->Effects() : selection.start.paragraph->Effects());
    }
  }
  return HeldEffectList();
}

void TPageObject::SetSelectionFont(TLFont* font) {
  if (font == nullptr) {
    return;
  }
  ChangeSelectionFont(FontChange::Whole(*font));
}

void TPageObject::ChangeSelectionFont(const FontChange& change) {
  if (change.Empty()) {
    return;
  }
  // The current font is changed the way the selected symbols will be, so text typed afterwards
  // matches.
  FontChanger changer(change);
  SetCurrentFont(changer.ChangedFont(*current_font_));
  TLFont* current = current_font_.get();
  TLSymbolMeasures measures;
  ForSelectionOf(
      *this,
      [&changer, &measures](TLSymbol& s) {
        // A change may give a symbol both a new font and a new code, and the two are set together.
        const auto [font, code] = changer.Change(*s.Font(), s.Code());
        s.SetFontAndCode(font, code);
        measures.Measure(s);
      },
      [current](TLParagraph& p) {
        const TLString* first = p.Lines().First();
        p.SetFont(first != nullptr ? first->Symbols().First()->Font() : current);
      });
}

// Mirrors GetEffectList: the font of the selection's first symbol, or its paragraph's, becomes
// current, and so also the default font settings.
TLFont* TPageObject::GetSelectionFont() {
  if (anchor != end) {
    const TextSelection selection = GetSelection();
    if (selection.start.paragraph != nullptr) {
      const TLSymbol* s =
          std::as_const(*selection.start.paragraph).SymbolAtIndex(selection.start.index);
      SetCurrentFont(s != nullptr ? s->Font() : selection.start.paragraph->Font());
    }
  }
  return current_font_.get();
}

void TPageObject::SetParagraphFormat(const ParagraphFormat* format) {
  if (format == nullptr) {
    return;
  }
  // Without a selection only the caret's paragraph takes the format.
  if (anchor == end) {
    if (TLParagraph* p = GetCaretPosition().paragraph) {
      p->format = *format;
    }
    return;
  }
  ForSelectionOf(
      *this, [](TLSymbol&) {}, [format](TLParagraph& p) { p.format = *format; });
}

// Without a selection, the caret's paragraph is tested, and a caret with no paragraph counts as
// having the format.
bool TPageObject::ParagraphsHaveFormat(const ParagraphFormat& format) const {
  if (anchor == end) {
    const TLParagraph* p = GetCaretPosition().paragraph;
    return p == nullptr || p->format == format;
  }
  // The paragraphs ForSelection finishes: the selection's first through
  // its last.
  const TextSelection selection = GetSelection();
  for (const TLParagraph* p = selection.start.paragraph; p != nullptr; p = p->Next()) {
    if (p->format != format) {
      return false;
    }
    if (p == selection.end.paragraph) {
      break;
    }
  }
  return true;
}

}  // namespace captrix
