/*
 * Lays out a text page's paragraphs top to bottom between its margins, copies a page, maps points
 * to text positions and back, moves the caret, and splits, joins and deletes across paragraphs.
 * Layout and CalcHeight walk the paragraphs with a 64-bit running y, saturating each value stored
 * back to 32 bits, and gather the placed ink through PlacedInk. The caret methods turn a point
 * into a TextPosition through ParagraphAtY and IndexAt, step by letters, words or lines, and turn
 * the result back into a point with CaretPoint or SnapPoint. The deletion methods change a
 * paragraph's lines directly, wrap it again at WrapWidth(), and return the change in the
 * paragraphs' total height. Only SplitParagraph places the paragraph it adds; none of them moves
 * the paragraphs below.
 */
#include "document/text/text_page.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

namespace captrix {
namespace {

// The characters of a paragraph in order.
std::vector<const TLSymbol*> Characters(const TLParagraph& paragraph) {
  // Index j of the vector is character number j of the paragraph, the numbering that SymbolAtIndex
  // and TextPosition use.
  std::vector<const TLSymbol*> characters;
  for (const TLString* line = paragraph.Lines().First(); line != nullptr; line = line->Next()) {
    for (const TLSymbol* s = line->Symbols().First(); s != nullptr; s = s->Next()) {
      characters.push_back(s);
    }
  }
  return characters;
}

// The index equal to the character count is the caret after the last character.
TextPosition EndOf(TLParagraph* paragraph) {
  return TextPosition{paragraph, paragraph->SymbolCount()};
}

// The union of the paragraphs' ink rectangles, each moved to its place,
// from kNoInk on, as the chain Union(bounds, Offset(ink, x, y)) gives it.
// The chain's steps hold their results within 32 bits; while every number
// lies within +-2^30 none is held, and the extremes gathered in 64 bits are
// the chain's result. A long text's layout then costs a few compares a
// paragraph; the chain itself is walked only when a number lies beyond.
class PlacedInk {
 public:
  // The placed edges are computed in 64 bits, so adding x and y cannot overflow here. Besides the
  // union's four edges, the smallest and largest of every placed number are kept for Of's range
  // test.
  void Add(const TLParagraph& p) {
    const std::int64_t left = std::int64_t{p.ink.left} + p.x;
    const std::int64_t top = std::int64_t{p.ink.top} + p.y;
    const std::int64_t right = std::int64_t{p.ink.right} + p.x;
    const std::int64_t bottom = std::int64_t{p.ink.bottom} + p.y;
    left_ = std::min(left_, left);
    top_ = std::min(top_, top);
    right_ = std::max(right_, right);
    bottom_ = std::max(bottom_, bottom);
    lowest_ = std::min({lowest_, left, top, right, bottom});
    highest_ = std::max({highest_, left, top, right, bottom});
  }

  Rect Of(const OwnedList<TLParagraph>& paragraphs) const {
    // Inside this range no step of the chain can overflow, so the 64-bit extremes are its result.
    // Example: ink {0, 0, 50, 20} at (10, 100) gives {10, 100, 60, 120} either way.
    constexpr std::int64_t kSafe = std::int64_t{1} << 30;
    if (lowest_ >= -kSafe && highest_ < kSafe) {
      return Rect{static_cast<std::int32_t>(left_), static_cast<std::int32_t>(top_),
                  static_cast<std::int32_t>(right_), static_cast<std::int32_t>(bottom_)};
    }
    // At least one number lies outside the range, so the chain itself is walked in 32 bits, giving
    // exactly what Offset and Union give.
    Rect bounds = kNoInk;
    for (const TLParagraph* p = paragraphs.First(); p != nullptr; p = p->Next()) {
      bounds = Union(bounds, Offset(p->ink, p->x, p->y));
    }
    return bounds;
  }

 private:
  // Starting from kNoInk means a page without paragraphs reports kNoInk, as the chain would.
  std::int64_t left_ = kNoInk.left;
  std::int64_t top_ = kNoInk.top;
  std::int64_t right_ = kNoInk.right;
  std::int64_t bottom_ = kNoInk.bottom;
  // kNoInk's own numbers, -1000 and 1000, count in the range test.
  std::int64_t lowest_ = std::min({kNoInk.left, kNoInk.top, kNoInk.right, kNoInk.bottom});
  std::int64_t highest_ = std::max({kNoInk.left, kNoInk.top, kNoInk.right, kNoInk.bottom});
};

}  // namespace

// --- Copies and layout ----------------------------------------------------------

std::unique_ptr<TLPage> TLPage::Clone() const {
  // A failed allocation anywhere, or a paragraph Clone returning null, gives null. Height, ink and
  // position are copied as well, so the copy needs no new layout before it is drawn.
  try {
    auto copy = std::make_unique<TLPage>();
    copy->left_margin = left_margin;
    copy->right_margin = right_margin;
    copy->top_margin = top_margin;
    copy->bottom_margin = bottom_margin;
    copy->layout_width = layout_width;
    copy->height = height;
    copy->x = x;
    copy->y = y;
    copy->ink = ink;
    TLParagraph* last = nullptr;  // where the next copy goes: no walk to the end each time
    for (const TLParagraph* p = paragraphs_.First(); p != nullptr; p = p->Next()) {
      std::unique_ptr<TLParagraph> paragraph_copy = p->Clone();
      if (paragraph_copy == nullptr) {
        return nullptr;
      }
      last = copy->paragraphs_.InsertAfter(std::move(paragraph_copy), last);
    }
    return copy;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// Each paragraph goes to the left margin at the running y, and the page height includes both
// margins. Example: a top margin of 5, paragraphs 20 and 30 high and a bottom margin of 5 give y
// values 5 and 25 and a height of 60.
std::int32_t TLPage::Layout(std::int32_t width) {
  layout_width = width;
  std::int64_t running = top_margin;
  PlacedInk bounds;
  const std::int32_t wrap_width = WrapWidth();
  for (TLParagraph* p = paragraphs_.First(); p != nullptr; p = p->Next()) {
    p->x = left_margin;
    p->y = SaturateToInt32(running);
    // A paragraph wrapped as it is keeps its lines: only the paragraphs an
    // edit changed are wrapped again, the others only move.
    running += p->NeedsWrap(wrap_width) ? p->Wrap(wrap_width) : p->height;
    // Added only after the paragraph's x and y are set and any wrap is done, so its ink is counted
    // where it now stands.
    bounds.Add(*p);
  }
  height = SaturateToInt32(running + bottom_margin);
  ink = bounds.Of(paragraphs_);
  return height;
}

// Like Layout, but with no wrapping and no placing: each height and each x and y is used as it
// stands.
std::int32_t TLPage::CalcHeight() {
  std::int64_t running = top_margin;
  PlacedInk bounds;
  for (TLParagraph* p = paragraphs_.First(); p != nullptr; p = p->Next()) {
    running += p->height;
    bounds.Add(*p);
  }
  height = SaturateToInt32(running + bottom_margin);
  ink = bounds.Of(paragraphs_);
  return height;
}

// The widest paragraph minimum plus both margins, summed in 64 bits and saturated. A page without
// paragraphs gives the margins alone.
std::int32_t TLPage::MinWidth(std::int32_t flags) {
  std::int32_t widest = 0;
  for (TLParagraph* p = paragraphs_.First(); p != nullptr; p = p->Next()) {
    widest = std::max(widest, p->MinWidth(flags));
  }
  return SaturateToInt32(std::int64_t{left_margin} + widest + right_margin);
}

std::int32_t TLPage::TextWidth() const {
  std::int32_t widest = 0;
  for (const TLParagraph* p = paragraphs_.First(); p != nullptr; p = p->Next()) {
    widest = std::max(widest, p->TextWidth());
  }
  return SaturateToInt32(std::int64_t{left_margin} + widest + right_margin);
}

// --- Positions ------------------------------------------------------------------

TLParagraph* TLPage::ParagraphAtY(std::int32_t py) const {
  // `py` is relative to the page. A point above the first paragraph maps to the first one, and one
  // below all of them to the last, so the result is null only when there are no paragraphs.
  // Example: top margin 10 and heights 20 and 30: py 35 leaves rest 25, which is not below 20; 25
  // - 20 = 5 selects the second paragraph.
  std::int64_t rest = std::int64_t{py} - top_margin;
  for (TLParagraph* p = paragraphs_.First(); p != nullptr; p = p->Next()) {
    if (rest < p->height || p->Next() == nullptr) {
      return p;
    }
    rest -= p->height;
  }
  return nullptr;
}

TextPoint TLPage::SnapToCaret(TextPoint point) const {
  // The point is taken into the page's frame by subtracting x and y, snapped there, then moved
  // back.
  const TextPoint relative{SaturateToInt32(std::int64_t{point.x} - x),
                           SaturateToInt32(std::int64_t{point.y} - y)};
  const TLParagraph* paragraph = ParagraphAtY(relative.y);
  if (paragraph == nullptr) {
    return point;
  }
  const TextPoint snapped = paragraph->SnapPoint(relative);
  return TextPoint{SaturateToInt32(std::int64_t{snapped.x} + x),
                   SaturateToInt32(std::int64_t{snapped.y} + y)};
}

TextPosition TLPage::PositionAt(TextPoint point) const {
  TLParagraph* paragraph = ParagraphAtY(point.y);
  if (paragraph == nullptr) {
    return TextPosition{};
  }
  return TextPosition{paragraph, paragraph->IndexAt(point)};
}

TextPoint TLPage::PointOf(const TextPosition& position) {
  if (position.paragraph == nullptr) {
    return TextPoint{};
  }
  return position.paragraph->CaretPoint(position.index);
}

// --- Caret moves ------------------------------------------------------------------

TextPoint TLPage::CaretRight(TextPoint point, std::int32_t count) const {
  TextPosition at = PositionAt(point);
  if (at.paragraph == nullptr) {
    return point;
  }
  // A letter with its marks is one position; so is the end of a paragraph.
  std::int64_t left = std::max(count, 0);
  while (left > 0) {
    const std::int32_t length = at.paragraph->SymbolCount();
    if (at.index < length) {
      at.index = at.paragraph->LettersRight(at.index, left);
      continue;
    }
    if (at.paragraph->Next() == nullptr) {
      at.index = length;
      break;
    }
    left -= 1;
    at = TextPosition{at.paragraph->Next(), 0};
  }
  return PointOf(at);
}

TextPoint TLPage::CaretLeft(TextPoint point, std::int32_t count) const {
  TextPosition at = PositionAt(point);
  if (at.paragraph == nullptr) {
    return point;
  }
  // The mirror of CaretRight: stepping past a paragraph's start costs one and lands at the
  // previous paragraph's end. The move stops at the first paragraph's start.
  std::int64_t left = std::max(count, 0);
  while (left > 0) {
    if (at.index > 0) {
      at.index = at.paragraph->LettersLeft(at.index, left);
      continue;
    }
    if (at.paragraph->Previous() == nullptr) {
      break;
    }
    left -= 1;
    at = EndOf(at.paragraph->Previous());
  }
  return PointOf(at);
}

// A word start is found only after the caret's own position. Example: caret 0 in "ab cd" finds 'c'
// at 3; caret 3 finds nothing more in the paragraph and searches on.
TextPoint TLPage::NextWordPos(TextPoint point) const {
  TextPosition at = PositionAt(point);
  if (at.paragraph == nullptr) {
    return point;
  }
  // A word starts at a character of code 33 or above after a blank; a
  // paragraph break is no blank.
  std::int32_t from = at.index + 1;
  // The later paragraphs are searched from index 1, so a paragraph's start never counts as a word
  // start.
  for (TLParagraph* p = at.paragraph; p != nullptr; p = p->Next(), from = 1) {
    const std::vector<const TLSymbol*> characters = Characters(*p);
    for (auto j = static_cast<std::size_t>(std::max(from, 1)); j < characters.size(); ++j) {
      if (!characters[j]->IsBlank() && characters[j - 1]->IsBlank()) {
        return PointOf(TextPosition{p, static_cast<std::int32_t>(j)});
      }
    }
  }
  // With no word start left, the caret goes to the end of the text; Last() is not null, since `at`
  // found a paragraph.
  return PointOf(EndOf(paragraphs_.Last()));
}

TextPoint TLPage::PrevWordPos(TextPoint point) const {
  const TextPosition at = PositionAt(point);
  if (at.paragraph == nullptr) {
    return point;
  }
  // Only the caret's paragraph is searched. Any position right after a blank counts, and the
  // caret's own position is skipped. Example: caret 3 in "ab cd" checks 2 and 1, finds no blank
  // before either, and goes to the previous paragraph's end, or to 0.
  const std::vector<const TLSymbol*> characters = Characters(*at.paragraph);
  const std::int32_t start = std::min(at.index, static_cast<std::int32_t>(characters.size()));
  for (std::int32_t j = start - 1; j >= 1; --j) {
    if (characters[static_cast<std::size_t>(j - 1)]->IsBlank()) {
      return PointOf(TextPosition{at.paragraph, j});
    }
  }
  if (at.paragraph->Previous() != nullptr) {
    return PointOf(EndOf(at.paragraph->Previous()));
  }
  return PointOf(TextPosition{at.paragraph, 0});
}

TextPoint TLPage::CaretDown(TextPoint point, std::int32_t count) const {
  return CaretVertically(point, count, true);
}

TextPoint TLPage::CaretUp(TextPoint point, std::int32_t count) const {
  return CaretVertically(point, count, false);
}

// Each step moves y to the baseline of the next or previous line in the same paragraph. Crossing
// into a neighbouring paragraph ends the whole move at once, even with steps left. A count of 0 or
// less, or a move blocked at once, returns the point unchanged.
TextPoint TLPage::CaretVertically(TextPoint point, std::int32_t count, bool down) const {
  TextPoint moved = point;
  bool changed = false;
  for (std::int32_t i = 0; i < count; ++i) {
    const TLParagraph* paragraph = ParagraphAtY(moved.y);
    if (paragraph == nullptr) {
      return point;
    }
    const TLString* line = paragraph->LineAtY(moved.y);
    // LineAtY is null only in an empty paragraph, which then counts as having no line beside.
    const TLString* beside = line == nullptr ? nullptr : (down ? line->Next() : line->Previous());
    if (beside != nullptr) {
      moved.y = SaturateToInt32(std::int64_t{paragraph->y} + beside->y);
      changed = true;
      continue;
    }
    // Past the paragraph's last (first) line: onto the next paragraph's
    // first line (the previous one's last), where the move ends.
    const TLParagraph* neighbour = down ? paragraph->Next() : paragraph->Previous();
    if (neighbour == nullptr) {
      break;
    }
    // Going down, the neighbour's top selects its first line; going up, its bottom selects its
    // last line through LineAtY.
    const std::int64_t into = down ? neighbour->y : std::int64_t{neighbour->y} + neighbour->height;
    return neighbour->SnapPoint(TextPoint{moved.x, SaturateToInt32(into)});
  }
  if (!changed) {
    return point;
  }
  // The nearest position on the line reached, its end included: the index
  // of a shorter line's end would name the start of the line after it.
  return ParagraphAtY(moved.y)->SnapPoint(moved);
}

TextPoint TLPage::LineStartPos(TextPoint point) const {
  return LineEdge(point, false);
}

TextPoint TLPage::LineEndPos(TextPoint point) const {
  return LineEdge(point, true);
}

// The line's left edge, or its left edge plus its width, on its baseline, both relative to the
// page. An empty paragraph gives its caret at index 0.
TextPoint TLPage::LineEdge(TextPoint point, bool end) const {
  const TLParagraph* paragraph = ParagraphAtY(point.y);
  if (paragraph == nullptr) {
    return point;
  }
  const TLString* line = paragraph->LineAtY(point.y);
  if (line == nullptr) {
    return paragraph->CaretPoint(0);
  }
  return TextPoint{SaturateToInt32(std::int64_t{paragraph->x} + line->x + (end ? line->width : 0)),
                   SaturateToInt32(std::int64_t{paragraph->y} + line->y)};
}

// --- Paragraph breaks and deletion ------------------------------------------------

TLParagraph* TLPage::SplitParagraph(TLParagraph& paragraph, std::int32_t position) {
  // SplitOff wraps neither part, so both are wrapped here. The new paragraph is placed after the
  // old one's Wrap has set its height, directly below it.
  TLParagraph* added = paragraphs_.InsertAfter(paragraph.SplitOff(position), &paragraph);
  paragraph.Wrap(WrapWidth());
  added->Wrap(WrapWidth());
  added->x = paragraph.x;
  added->y = SaturateToInt32(std::int64_t{paragraph.y} + paragraph.height);
  return added;
}

std::int32_t TLPage::DeleteNext(TLParagraph& paragraph, std::int32_t position) {
  return DeleteCharacters(paragraph, position, 1);
}

// Max with 1 keeps a count of at least one at the paragraph end, where LettersRight stays put, so
// DeleteCharacters joins the next paragraph.
std::int32_t TLPage::DeleteLetter(TLParagraph& paragraph, std::int32_t position) {
  std::int64_t one = 1;
  const std::int32_t end = paragraph.LettersRight(position, one);
  return DeleteCharacters(paragraph, position, std::max(end - position, 1));
}

std::int32_t TLPage::DeleteCharacters(TLParagraph& paragraph, std::int32_t position,
                                      std::int32_t count) {
  // Each removal shifts the following character into `position`, so the same index is deleted
  // repeatedly until the paragraph end. Example: "abc", position 1, count 5 removes 'b' and 'c',
  // then stops.
  if (position >= 0 && position < paragraph.SymbolCount()) {
    const std::int32_t before = paragraph.height;
    for (std::int32_t i = 0; i < count && position < paragraph.SymbolCount(); ++i) {
      std::int32_t line_start = 0;
      TLString* line = paragraph.LineOfIndex(position, line_start);
      static_cast<void>(line->Symbols().Unlink(*paragraph.SymbolAtIndex(position)));
      // IsEmpty tests the line list, so a line left without characters is unlinked; otherwise a
      // paragraph with all its text gone would not count as empty.
      if (line->Symbols().IsEmpty()) {
        static_cast<void>(paragraph.Lines().Unlink(*line));
      }
    }
    paragraph.Wrap(WrapWidth());
    return paragraph.height - before;
  }
  // A position outside the characters, at or past the end or negative, joins the next paragraph
  // instead.
  TLParagraph* next = paragraph.Next();
  if (next == nullptr) {
    return 0;
  }
  // The empty paragraph keeps its own format, font, x and y, and takes the next paragraph's lines
  // and measurements without a wrap. The total therefore loses the empty paragraph's old height.
  if (paragraph.IsEmpty()) {
    // The empty paragraph takes the next one's lines as they are laid out.
    const std::int32_t change = -paragraph.height;
    paragraph.Lines() = std::move(next->Lines());
    paragraph.width = next->width;
    paragraph.height = next->height;
    paragraph.ink = next->ink;
    static_cast<void>(paragraphs_.Unlink(*next));
    return change;
  }
  // An empty next paragraph is simply removed; nothing is wrapped.
  if (next->IsEmpty()) {
    const std::int32_t change = -next->height;
    static_cast<void>(paragraphs_.Unlink(*next));
    return change;
  }
  // Both heights are summed in 64 bits before the join, and the change is saturated after the
  // joined paragraph is wrapped.
  const std::int64_t before = std::int64_t{paragraph.height} + next->height;
  paragraph.Lines().Append(std::move(next->Lines()));
  static_cast<void>(paragraphs_.Unlink(*next));
  paragraph.Wrap(WrapWidth());
  return SaturateToInt32(paragraph.height - before);
}

// Inside a paragraph, the whole letter left of the caret goes, its marks included, and the caret
// moves to its start. Example: 'e' at 3 with a tone mark at 4 and the caret at 5: start 3, two
// characters deleted, caret 3.
std::int32_t TLPage::DeletePrev(TextPosition& position) {
  TLParagraph& paragraph = *position.paragraph;
  if (position.index > 0) {
    std::int64_t one = 1;
    const std::int32_t start = paragraph.LettersLeft(position.index, one);
    const std::int32_t change = DeleteCharacters(paragraph, start, position.index - start);
    position.index = start;
    return change;
  }
  TLParagraph* previous = paragraph.Previous();
  if (previous == nullptr) {
    return 0;
  }
  if (paragraph.IsEmpty()) {
    const std::int32_t change = -paragraph.height;
    // The caret moves to the previous paragraph's end before the empty one is unlinked.
    position = EndOf(previous);
    static_cast<void>(paragraphs_.Unlink(paragraph));
    return change;
  }
  // The empty previous paragraph goes, and the caret stays at index 0 of its own paragraph.
  if (previous->IsEmpty()) {
    const std::int32_t change = -previous->height;
    static_cast<void>(paragraphs_.Unlink(*previous));
    return change;
  }
  const std::int64_t before = std::int64_t{previous->height} + paragraph.height;
  // The previous paragraph's count before the append is where the caret lands: between the two
  // joined texts.
  const std::int32_t joined_at = previous->SymbolCount();
  previous->Lines().Append(std::move(paragraph.Lines()));
  static_cast<void>(paragraphs_.Unlink(paragraph));
  previous->Wrap(WrapWidth());
  position = TextPosition{previous, joined_at};
  return SaturateToInt32(previous->height - before);
}

}  // namespace captrix
