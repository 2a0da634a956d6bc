/*
 * Records what a text box showed before an edit and works out what to repaint after it.
 * BeginReformat keeps the selection, the lines drawn paragraph by paragraph and the paragraph
 * count, and adds the highlighted lines for repainting. InvalidateFrom adds a paragraph's lines
 * from a given character on. EndReformat lays the page out again, may grow the box to the text,
 * resets positions the edit left pointing nowhere, and passes the old and new drawn lines to
 * InvalidateChangedLines. BeginReformat has to run before the edit and EndReformat after it, on
 * the same TReformatData.
 */
#include "document/text/text_reformat.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <new>

#include "document/text/moved_lines.h"
#include "engine/core/saturate.h"
#include "platform/services/ui_hooks.h"

namespace captrix {
namespace {

// The number of `paragraph` in the page, or -1 when it is not there any more.
std::int64_t NumberOf(const TLPage& page, const TLParagraph* paragraph) {
  std::int64_t number = 0;
  // A linear walk over the paragraphs, so each call costs one pass over the page.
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
  // A line not in the paragraph, null included, counts as the first one.
  return 0;
}

// True when the position's paragraph is still in the page and holds at
// least `index` characters.
bool StillValid(const TLPage& page, const TextPosition& position) {
  if (position.paragraph == nullptr || NumberOf(page, position.paragraph) < 0) {
    return false;
  }
  // An index equal to SymbolCount is kept: it is the caret after the paragraph's last character.
  return position.index >= 0 && position.paragraph->SymbolCount() >= position.index;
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
  // These are returned unsorted, in the order they were added.
  if (sorted.size() <= kFewRects) {
    return sorted;
  }
  std::sort(sorted.begin(), sorted.end(),
            [](const Rect& a, const Rect& b) { return a.top < b.top; });
  std::vector<Rect> merged;
  for (const Rect& rect : sorted) {
    // Sorted by top, a rectangle can only meet the last block; touching counts, e.g. a block with
    // rows 10 to 20 takes a rectangle whose top is 20.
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
  // A new list replaces the old one, which drops its storage too.
  invalid = TInvalidRectList();
  moved.reset();
}

void TPageObject::BeginReformat(TReformatData& data) const {
  data.Clear();
  data.selection = GetSelection();
  // Taken before the edit, while the lines still show the old text.
  data.lines = RecordDrawnLines();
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
  // The selection point is made page-relative in 64 bits, so that subtracting page_->y cannot
  // overflow before saturating.
  const std::int64_t first_line =
      NumberOf(*selection.start.paragraph, selection.start.paragraph->LineAtY(SaturateToInt32(
                                               std::int64_t{selection.start_point.y} - page_->y)));
  const std::int64_t last_line =
      NumberOf(*selection.end.paragraph, selection.end.paragraph->LineAtY(SaturateToInt32(
                                             std::int64_t{selection.end_point.y} - page_->y)));
  for (std::int64_t p = first_paragraph; p <= last_paragraph; ++p) {
    // A paragraph number of -1, meaning one no longer in the page, or one past the recorded
    // paragraphs is skipped.
    if (p < 0 || static_cast<std::size_t>(p) >= data.lines.size()) {
      continue;
    }
    const std::span<const RecordedLine> lines = data.lines[static_cast<std::size_t>(p)];
    const std::int64_t from = p == first_paragraph ? first_line : 0;
    const std::int64_t to =
        p == last_paragraph ? last_line : static_cast<std::int64_t>(lines.size()) - 1;
    // Paragraphs between the first and the last give all of their lines. The loop also stops at
    // the recorded count.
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
  // Every later line of the paragraph is added, since wrapping again can shift all of them.
  for (std::size_t l = first; l < lines.size(); ++l) {
    data.invalid.Add(lines[l].rect);
  }
}

std::int32_t TPageObject::EndReformat(TReformatData& data, std::int32_t bottom_limit, bool fit) {
  const Rect& box = Rectangle();
  // The page wraps to the box width, but never narrower than MinWidth(0).
  page_->Layout(std::max(page_->MinWidth(0), SaturateToInt32(std::int64_t{box.right} - box.left)));

  std::int32_t bottom = box.bottom;
  if (fit) {
    // E.g. top 100, bottom 200 and bottom margin 4 give 96. A paragraph ending at 130 raises it to
    // 130, giving a fitted bottom of 234. A bottom_limit of 220 cuts that to 220.
    std::int64_t inner = std::int64_t{box.bottom} - box.top - page_->bottom_margin;
    for (const TLParagraph* p = page_->Paragraphs().First(); p != nullptr; p = p->Next()) {
      inner = std::max(inner, std::int64_t{p->y} + p->height);
    }
    std::int64_t fitted = std::int64_t{box.top} + inner + page_->bottom_margin;
    // A bottom_limit of zero or less sets no limit.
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
      // The caret goes to the end of the last paragraph. On an empty page it gets a null paragraph
      // with index 0.
      TLParagraph* last = page_->Paragraphs().Last();
      selection.caret = TextPosition{last, last != nullptr ? last->SymbolCount() : 0};
    }
    // If either end is lost, the selection collapses onto the caret.
    if (!start_valid || !end_valid) {
      selection.start = selection.caret;
      selection.end = selection.caret;
    }
  }

  InvalidateChangedLines(data, RecordDrawnLines(), page_->Paragraphs().Count());
  // The recorded lines are dropped once compared, so a later EndReformat cannot reuse them.
  data.lines.Clear();

  SetSelection(selection.backwards, selection.caret, selection.start, selection.end);
  // Without `fit`, this is the box's unchanged bottom.
  return bottom;
}

}  // namespace captrix
