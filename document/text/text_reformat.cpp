#include "document/text/text_reformat.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <new>

#include "engine/core/saturate.h"
#include "platform/services/ui_hooks.h"

namespace captrix {
namespace {

// The lines of the text down to the box's bottom edge: paragraphs whose top
// lies below it, and lines whose baseline does, are left out. A paragraph
// laid out as it is keeps the digests its layout found.
RecordedLines RecordLineRects(const TPageObject& box) {
  const TLPage& page = box.Page();
  const std::int64_t bottom = box.Rectangle().bottom;
  const std::int32_t wrap_width = page.WrapWidth();
  RecordedLines recorded;
  for (const TLParagraph* p = page.Paragraphs().First(); p != nullptr; p = p->Next()) {
    const std::int64_t top = std::int64_t{page.y} + p->y;
    if (top > bottom) {
      break;
    }
    recorded.BeginParagraph();
    const bool laid_out = !p->NeedsWrap(wrap_width);
    for (const TLString* line = p->Lines().First(); line != nullptr; line = line->Next()) {
      const std::int64_t baseline = top + line->y;
      if (baseline > bottom) {
        break;
      }
      const std::int64_t left = std::int64_t{page.x} + p->x + line->x;
      const Rect rect{
          SaturateToInt32(left + line->ink.left), SaturateToInt32(baseline + line->ink.top),
          SaturateToInt32(left + line->ink.right), SaturateToInt32(baseline + line->ink.bottom)};
      recorded.Add(RecordedLine{rect, laid_out ? line->content : line->ContentDigest()});
    }
  }
  return recorded;
}

// The number of `paragraph` in the page, or -1 when it is not there any more.
std::int64_t NumberOf(const TLPage& page, const TLParagraph* paragraph) {
  std::int64_t number = 0;
  for (const TLParagraph* p = page.Paragraphs().First(); p != nullptr; p = p->Next(), ++number) {
    if (p == paragraph) {
      return number;
    }
  }
  return -1;
}

// The number of `line` within its paragraph.
std::int64_t NumberOf(const TLParagraph& paragraph, const TLString* line) {
  std::int64_t number = 0;
  for (const TLString* l = paragraph.Lines().First(); l != nullptr; l = l->Next(), ++number) {
    if (l == line) {
      return number;
    }
  }
  return 0;
}

// True when the position's paragraph is still in the page and holds at
// least `index` characters.
bool StillValid(const TLPage& page, const TextPosition& position) {
  if (position.paragraph == nullptr || NumberOf(page, position.paragraph) < 0) {
    return false;
  }
  return position.index >= 0 && position.paragraph->SymbolCount() >= position.index;
}

// The last lines of a text that an edit moved up or down whole: paragraph
// by paragraph from the last recorded one up (paragraph `p` before the
// edit is `p + shift` after it), every line with its characters, columns
// and height as they were, all moved by the same rows. Only the last
// paragraph recorded on either side may have lost lines to the box's
// bottom edge; the lines it lacks are not part of the tail.
struct MovedTail {
  std::size_t before_from = 0;  // the tail's first paragraph, before
  std::size_t before_to = 0;    // and one past its last
  std::int32_t dy = 0;          // 0: no tail
  Rect from;
};

bool MovedAlike(const RecordedLine& before, const RecordedLine& after, std::int64_t dy) {
  return before.content == after.content && before.rect.left == after.rect.left &&
         before.rect.right == after.rect.right &&
         std::int64_t{after.rect.top} - before.rect.top == dy &&
         std::int64_t{after.rect.bottom} - before.rect.bottom == dy;
}

MovedTail FindMovedTail(const RecordedLines& before, const RecordedLines& after,
                        std::int64_t shift) {
  MovedTail tail;
  const auto before_count = static_cast<std::int64_t>(before.size());
  const auto after_count = static_cast<std::int64_t>(after.size());
  const std::int64_t last = std::min(before_count, after_count - shift) - 1;
  std::int64_t dy = 0;
  std::int64_t p = last;
  for (; p >= 0 && p + shift >= 0; --p) {
    const std::span<const RecordedLine> was = before[static_cast<std::size_t>(p)];
    const std::span<const RecordedLine> is = after[static_cast<std::size_t>(p + shift)];
    const bool was_cut = p == before_count - 1;
    const bool is_cut = p + shift == after_count - 1;
    if ((was.size() < is.size() && !was_cut) || (is.size() < was.size() && !is_cut)) {
      break;
    }
    if (was.empty() || is.empty()) {
      // An empty paragraph has no line to move; the last one, cut whole
      // on one side, leaves its lines out of the tail.
      continue;
    }
    if (dy == 0) {
      dy = std::int64_t{is[0].rect.top} - was[0].rect.top;
      if (dy == 0 || dy != SaturateToInt32(dy)) {
        break;
      }
    }
    const std::size_t common = std::min(was.size(), is.size());
    bool alike = true;
    for (std::size_t l = 0; l < common && alike; ++l) {
      alike = MovedAlike(was[l], is[l], dy);
    }
    if (!alike) {
      break;
    }
    for (std::size_t l = 0; l < common; ++l) {
      // A line of spaces has no ink to move.
      if (!was[l].rect.IsEmpty()) {
        tail.from = tail.from.IsEmpty() ? was[l].rect : Union(tail.from, was[l].rect);
      }
    }
  }
  if (tail.from.IsEmpty()) {
    return MovedTail{};
  }
  tail.before_from = static_cast<std::size_t>(p + 1);
  tail.before_to = static_cast<std::size_t>(last + 1);
  tail.dy = static_cast<std::int32_t>(dy);
  return tail;
}

// Adds to `data.invalid` the old and new rectangles of every line that
// changed (its place, size or characters); the tail of lines moved whole
// is left to `data.moved`. Where the moved pixels held other ink (a line
// above's glow, a highlight taken away), they are repainted where they
// went; where other ink meets them there, it is repainted too.
void InvalidateChangedLines(TReformatData& data, const RecordedLines& now,
                            std::size_t paragraphs_now) {
  const RecordedLines& was = data.lines;
  const std::int64_t shift =
      static_cast<std::int64_t>(paragraphs_now) - static_cast<std::int64_t>(data.paragraphs);
  const MovedTail tail = FindMovedTail(was, now, shift);
  const bool moved = tail.dy != 0;
  const Rect to = Offset(tail.from, 0, tail.dy);
  const std::size_t begun = data.invalid.Rects().size();
  const auto stale = [&](const Rect& rect) {
    if (moved && Overlaps(rect, tail.from)) {
      data.invalid.Add(Offset(Intersect(rect, tail.from), 0, tail.dy));
    }
  };
  const auto fresh = [&](const Rect& rect) {
    if (moved && Overlaps(rect, to)) {
      data.invalid.Add(Intersect(rect, to));
    }
  };
  const auto gone = [&](const RecordedLine& line) {
    data.invalid.Add(line.rect);
    stale(line.rect);
  };
  const auto come = [&](const RecordedLine& line) {
    data.invalid.Add(line.rect);
    fresh(line.rect);
  };
  const auto compare = [&](std::span<const RecordedLine> before,
                           std::span<const RecordedLine> after, std::size_t from_line) {
    for (std::size_t l = from_line; l < std::max(before.size(), after.size()); ++l) {
      if (l < before.size() && l < after.size()) {
        if (before[l] != after[l]) {
          data.invalid.Add(before[l].rect);
          data.invalid.Add(after[l].rect);
        }
        stale(before[l].rect);
        fresh(after[l].rect);
      } else if (l < before.size()) {
        gone(before[l]);
      } else {
        come(after[l]);
      }
    }
  };
  const std::size_t head_was = moved ? tail.before_from : was.size();
  const std::size_t head_is =
      moved ? static_cast<std::size_t>(static_cast<std::int64_t>(tail.before_from) + shift)
            : now.size();
  for (std::size_t p = 0; p < std::max(head_was, head_is); ++p) {
    compare(p < head_was ? was[p] : std::span<const RecordedLine>{},
            p < head_is ? now[p] : std::span<const RecordedLine>{}, 0);
  }
  if (moved) {
    // The lines the box's bottom edge cut from the tail's last paragraph,
    // and the paragraphs past it on either side.
    const std::size_t last_is =
        static_cast<std::size_t>(static_cast<std::int64_t>(tail.before_to) + shift) - 1;
    const std::span<const RecordedLine> last_was = was[tail.before_to - 1];
    const std::span<const RecordedLine> last_now = now[last_is];
    const std::size_t common = std::min(last_was.size(), last_now.size());
    compare(last_was, last_now, common);
    for (std::size_t p = tail.before_to; p < was.size(); ++p) {
      compare(was[p], {}, 0);
    }
    for (std::size_t p = last_is + 1; p < now.size(); ++p) {
      compare({}, now[p], 0);
    }
    data.moved = MovedLines{tail.from, tail.dy};
  }
  for (std::size_t i = 0; moved && i < begun; ++i) {
    const Rect rect = data.invalid.Rects()[i];  // Add may move the list
    stale(rect);
  }
}

}  // namespace

void TInvalidRectList::Add(const Rect& rect) {
  try {
    rects_.push_back(rect);
  } catch (const std::bad_alloc&) {
    // The rectangle is not repainted; the text stays as it is.
  }
}

std::span<const RecordedLine> RecordedLines::operator[](std::size_t paragraph) const {
  if (paragraph >= starts_.size()) {
    return {};
  }
  const std::size_t end = paragraph + 1 < starts_.size() ? starts_[paragraph + 1] : lines_.size();
  return std::span<const RecordedLine>(lines_).subspan(starts_[paragraph],
                                                       end - starts_[paragraph]);
}

std::vector<Rect> TInvalidRectList::Merged() const {
  std::vector<Rect> sorted;
  // A line without ink (spaces alone) has nothing to repaint.
  std::copy_if(rects_.begin(), rects_.end(), std::back_inserter(sorted),
               [](const Rect& rect) { return rect.left < rect.right && rect.top < rect.bottom; });
  // A few rectangles are repainted as they are: a block around them may
  // hold more than they do.
  constexpr std::size_t kFewRects = 8;
  if (sorted.size() <= kFewRects) {
    return sorted;
  }
  std::sort(sorted.begin(), sorted.end(),
            [](const Rect& a, const Rect& b) { return a.top < b.top; });
  std::vector<Rect> merged;
  for (const Rect& rect : sorted) {
    if (!merged.empty() && rect.top <= merged.back().bottom) {
      merged.back() = Union(merged.back(), rect);
    } else {
      merged.push_back(rect);
    }
  }
  return merged;
}

void TReformatData::Clear() {
  lines.Clear();
  paragraphs = 0;
  invalid = TInvalidRectList();
  moved.reset();
}

void TPageObject::BeginReformat(TReformatData& data) const {
  data.Clear();
  data.selection = GetSelection();
  data.lines = RecordLineRects(*this);
  data.paragraphs = page_->Paragraphs().Count();
  if (anchor == end) {
    return;
  }
  // The selected lines lose their highlight.
  const TextSelection& selection = data.selection;
  if (selection.start.paragraph == nullptr || selection.end.paragraph == nullptr) {
    return;
  }
  const std::int64_t first_paragraph = NumberOf(*page_, selection.start.paragraph);
  const std::int64_t last_paragraph = NumberOf(*page_, selection.end.paragraph);
  const std::int64_t first_line =
      NumberOf(*selection.start.paragraph, selection.start.paragraph->LineAtY(SaturateToInt32(
                                               std::int64_t{selection.start_point.y} - page_->y)));
  const std::int64_t last_line =
      NumberOf(*selection.end.paragraph, selection.end.paragraph->LineAtY(SaturateToInt32(
                                             std::int64_t{selection.end_point.y} - page_->y)));
  for (std::int64_t p = first_paragraph; p <= last_paragraph; ++p) {
    if (p < 0 || static_cast<std::size_t>(p) >= data.lines.size()) {
      continue;
    }
    const std::span<const RecordedLine> lines = data.lines[static_cast<std::size_t>(p)];
    const std::int64_t from = p == first_paragraph ? first_line : 0;
    const std::int64_t to =
        p == last_paragraph ? last_line : static_cast<std::int64_t>(lines.size()) - 1;
    for (std::int64_t l = std::max<std::int64_t>(from, 0);
         l <= to && static_cast<std::size_t>(l) < lines.size(); ++l) {
      data.invalid.Add(lines[static_cast<std::size_t>(l)].rect);
    }
  }
}

void TPageObject::InvalidateFrom(TReformatData& data, const TLParagraph& paragraph,
                                 std::int32_t index) const {
  const std::int64_t number = NumberOf(*page_, &paragraph);
  if (number < 0 || static_cast<std::size_t>(number) >= data.lines.size()) {
    return;
  }
  const std::span<const RecordedLine> lines = data.lines[static_cast<std::size_t>(number)];
  std::size_t first = 0;
  std::int64_t left = index;
  for (const TLString* line = paragraph.Lines().First(); line != nullptr && first < lines.size();
       line = line->Next()) {
    const auto count = static_cast<std::int64_t>(line->Symbols().Count());
    if (left - count < 1) {
      break;
    }
    left -= count;
    ++first;
  }
  for (std::size_t l = first; l < lines.size(); ++l) {
    data.invalid.Add(lines[l].rect);
  }
}

std::int32_t TPageObject::EndReformat(TReformatData& data, std::int32_t bottom_limit, bool fit) {
  const Rect& box = Rectangle();
  page_->Layout(std::max(page_->MinWidth(0), SaturateToInt32(std::int64_t{box.right} - box.left)));

  std::int32_t bottom = box.bottom;
  if (fit) {
    std::int64_t inner = std::int64_t{box.bottom} - box.top - page_->bottom_margin;
    for (const TLParagraph* p = page_->Paragraphs().First(); p != nullptr; p = p->Next()) {
      inner = std::max(inner, std::int64_t{p->y} + p->height);
    }
    std::int64_t fitted = std::int64_t{box.top} + inner + page_->bottom_margin;
    if (bottom_limit > 0) {
      fitted = std::min<std::int64_t>(fitted, bottom_limit);
    }
    // Fitting only grows the box.
    bottom = SaturateToInt32(std::max<std::int64_t>(fitted, box.bottom));
  }

  TextSelection& selection = data.selection;
  const bool caret_valid = StillValid(*page_, selection.caret);
  const bool start_valid = StillValid(*page_, selection.start);
  const bool end_valid = StillValid(*page_, selection.end);
  if (!caret_valid || !start_valid || !end_valid) {
    Ui().Beep(kBeepExclamation);
    if (!caret_valid) {
      TLParagraph* last = page_->Paragraphs().Last();
      selection.caret = TextPosition{last, last != nullptr ? last->SymbolCount() : 0};
    }
    if (!start_valid || !end_valid) {
      selection.start = selection.caret;
      selection.end = selection.caret;
    }
  }

  InvalidateChangedLines(data, RecordLineRects(*this), page_->Paragraphs().Count());
  data.lines.Clear();

  SetSelection(selection.backwards, selection.caret, selection.start, selection.end);
  return bottom;
}

}  // namespace captrix
