// The caret and selection of a text box node: what is on show, where it is
// drawn, and the caret moves of keys and the mouse.
#include <algorithm>
#include <vector>

#include "document/manager/object_manager.h"
#include "document/region/region_model.h"
#include "document/region/region_view.h"
#include "document/text/page_object.h"
#include "document/tree/graphic_object_node.h"
#include "engine/core/saturate.h"
#include "platform/services/ui_hooks.h"

namespace captrix {
namespace {

// Page and box coordinates differ by page.x and page.y; the sum is taken in 64 bits and saturated,
// so far-off points clamp instead of wrapping.
TextPoint Offset(TextPoint point, std::int32_t dx, std::int32_t dy) {
  return TextPoint{SaturateToInt32(std::int64_t{point.x} + dx),
                   SaturateToInt32(std::int64_t{point.y} + dy)};
}

// The earlier of two selection points: the higher one, or on one line the
// one further left.
bool IsBefore(TextPoint a, TextPoint b) {
  return a.y < b.y || (a.y == b.y && a.x < b.x);
}

}  // namespace

// --- What is on show --------------------------------------------------------------------

void TTreePageObject::Select() {
  TTreeGObject::Select();
  // With the focus already held the caret shows on selection; otherwise SetFocusMark shows it when
  // the focus arrives.
  if (HasFlags(tree_flag::kFocus)) {
    SetFocusMark();
  }
}

void TTreePageObject::Deselect() {
  TTreeGObject::Deselect();
  HideTextCaret();
}

void TTreePageObject::SetFocusMark() {
  TTreeGObject::SetFocusMark();
  ShowTextCaret();
}

void TTreePageObject::ClearFocusMark() {
  TTreeGObject::ClearFocusMark();
  HideTextCaret();
}

void TTreePageObject::ShowTextCaret() {
  // Caret and highlight are shown together, and only for a selected node with kState1 set.
  if (HasFlags(tree_flag::kSelected) && HasFlags(tree_flag::kState1)) {
    ShowParts(true, true);
  }
}

void TTreePageObject::HideTextCaret() {
  ShowParts(false, false);
}

// caret_shown_ and highlight_shown_ are what CaretRect and HighlightRects answer from; the view is
// called only when that state changes.
void TTreePageObject::ShowParts(bool caret, bool highlight) {
  RegionView* view = View();
  if (view == nullptr || Box() == nullptr) {
    // Nothing can be on show without a window.
    caret_shown_ = false;
    highlight_shown_ = false;
    return;
  }
  if (caret == caret_shown_ && highlight == highlight_shown_) {
    return;
  }
  // The flags change before the view is called, so CaretRect and HighlightRects already answer for
  // the new state if asked during the call.
  caret_shown_ = caret;
  highlight_shown_ = highlight;
  if (caret || highlight) {
    view->ShowTextCaret(*this);
  } else {
    view->HideTextCaret(*this);
  }
}

// Example: caret (100, 50) with ascent 12 and descent 3 gives the zero-width rectangle {100, 38,
// 100, 53}, in region pixels.
std::optional<Rect> TTreePageObject::CaretRect() const {
  const TPageObject* box = Box();
  if (!caret_shown_ || box == nullptr || box->CurrentFont() == nullptr) {
    return std::nullopt;
  }
  // A caret on a line below the box's bottom edge is not drawn.
  if (box->caret.y > box->Rectangle().bottom) {
    return std::nullopt;
  }
  const TEXTMETRICA& metrics = box->CurrentFont()->TextMetrics();
  return Rect{box->caret.x, SaturateToInt32(std::int64_t{box->caret.y} - metrics.tmAscent),
              box->caret.x, SaturateToInt32(std::int64_t{box->caret.y} + metrics.tmDescent)};
}

// One rectangle per line whose baseline lies between the two selection ends, both inclusive,
// walking paragraphs from the one holding the earlier end to the one holding the later.
std::vector<Rect> TTreePageObject::HighlightRects() const {
  std::vector<Rect> rects;
  const TPageObject* box = Box();
  if (!highlight_shown_ || box == nullptr || box->anchor == box->end) {
    return rects;
  }
  const TLPage& page = box->Page();
  // anchor and end may stand in either order; start and end put them in text order.
  const bool backwards = IsBefore(box->end, box->anchor);
  const TextPoint start = backwards ? box->end : box->anchor;
  const TextPoint end = backwards ? box->anchor : box->end;
  const TLParagraph* first = page.ParagraphAtY(SaturateToInt32(std::int64_t{start.y} - page.y));
  const TLParagraph* last = page.ParagraphAtY(SaturateToInt32(std::int64_t{end.y} - page.y));
  // A selection end that lies in no paragraph gives no highlight at all.
  if (first == nullptr || last == nullptr) {
    return rects;
  }
  for (const TLParagraph* p = first; p != nullptr; p = p->Next()) {
    for (const TLString* line = p->Lines().First(); line != nullptr; line = line->Next()) {
      const std::int64_t baseline = std::int64_t{page.y} + p->y + line->y;
      if (baseline < start.y || baseline > end.y) {
        continue;
      }
      const std::int64_t line_left = std::int64_t{page.x} + p->x + line->x;
      // Only the line at the earlier end starts at its x and only the line at the later end stops
      // at its x; lines between span their full width.
      const std::int64_t left = p == first && baseline == start.y ? start.x : line_left;
      const std::int64_t right = p == last && baseline == end.y ? end.x : line_left + line->width;
      rects.push_back(Rect{SaturateToInt32(left), SaturateToInt32(baseline - line->ascent),
                           SaturateToInt32(right), SaturateToInt32(baseline + line->descent)});
    }
    if (p == last) {
      break;
    }
  }
  return rects;
}

// Builds the same rectangle as CaretRect but regardless of caret_shown_, so the caret position is
// scrolled to even while hidden.
void TTreePageObject::ScrollCaretIntoView() const {
  const TPageObject* box = Box();
  RegionView* view = View();
  if (box == nullptr || view == nullptr || box->CurrentFont() == nullptr) {
    return;
  }
  // The host scrolls in view pixels: the region rectangle is mapped first.
  const TEXTMETRICA& metrics = box->CurrentFont()->TextMetrics();
  view->ScrollIntoView(view->ToViewRect(
      Rect{box->caret.x, SaturateToInt32(std::int64_t{box->caret.y} - metrics.tmAscent),
           box->caret.x, SaturateToInt32(std::int64_t{box->caret.y} + metrics.tmDescent)}));
}

// --- Caret moves ------------------------------------------------------------------------

template <typename Move>
void TTreePageObject::MoveCaret(Move move, bool scroll) {
  if (Box() == nullptr) {
    return;
  }
  // The caret and selection are the box's: a copy sharing it keeps its own.
  MakeObjectUnique();
  TPageObject* box = Box();
  // The HiddenCaret guard spans the move, the style update and the scroll.
  const HiddenCaret hidden(*this);
  move(*box);
  // Runs even when the move changed nothing, as for a key the lambda does not handle.
  box->UpdateCaretStyle();
  if (scroll) {
    ScrollCaretIntoView();
  }
}

void TTreePageObject::CaretKey(std::uint32_t key, std::uint32_t repeat) {
  const std::int32_t count =
      static_cast<std::int32_t>(std::clamp<std::uint32_t>(repeat, 1, 0xFFFF));
  const bool control = Ui().IsKeyHeld(vk::kControl);
  const bool shift = Ui().IsKeyHeld(vk::kShift);
  MoveCaret(
      [key, count, control, shift](TPageObject& box) {
        const TLPage& page = box.Page();
        const TextPoint old = box.caret;
        // Page calls work relative to the page origin; the result is shifted back below.
        const TextPoint at = Offset(old, -page.x, -page.y);
        TextPoint to = at;
        switch (key) {
          case vk::kLeft:
            to = control ? page.PrevWordPos(at) : page.CaretLeft(at, count);
            break;
          case vk::kRight:
            to = control ? page.NextWordPos(at) : page.CaretRight(at, count);
            break;
          case vk::kUp:
            to = page.CaretUp(at, count);
            break;
          case vk::kDown:
            to = page.CaretDown(at, count);
            break;
          case vk::kHome:
            to = page.LineStartPos(at);
            break;
          case vk::kEnd:
            to = page.LineEndPos(at);
            break;
          default:
            return;
        }
        const TextPoint point = Offset(to, page.x, page.y);
        // Without Shift the selection collapses onto the new point. With Shift and no selection
        // yet the anchor goes to the old caret, so the selection starts where the caret was; an
        // existing selection keeps its anchor.
        if (!shift) {
          box.anchor = point;
        } else if (box.anchor == box.end) {
          box.anchor = old;
        }
        box.caret = point;
        box.end = point;
      },
      true);
}

void TTreePageObject::SetCaretAt(std::int32_t x, std::int32_t y) {
  if (Box() == nullptr) {
    Ui().Beep(kBeepExclamation);
    return;
  }
  MoveCaret(
      [x, y](TPageObject& box) {
        // Snaps the point to a caret position and collapses the selection there, without
        // scrolling.
        const TextPoint point = box.Page().SnapToCaret(TextPoint{x, y});
        box.caret = point;
        box.anchor = point;
        box.end = point;
      },
      false);
}

void TTreePageObject::DragSelectionTo(std::int32_t x, std::int32_t y) {
  TPageObject* box = Box();
  if (box == nullptr) {
    return;
  }
  const TextPoint point = box->Page().SnapToCaret(TextPoint{x, y});
  // An unchanged snapped point returns before MakeObjectUnique and any redraw; the anchor is never
  // moved, so the selection runs from it to the drag point.
  if (point == box->caret) {
    return;
  }
  MoveCaret(
      [point](TPageObject& moved) {
        moved.caret = point;
        moved.end = point;
      },
      false);
}

void TTreePageObject::SelectAllText() {
  if (Box() == nullptr) {
    return;
  }
  MakeObjectUnique();
  const HiddenCaret hidden(*this);
  Box()->SelectAll();
}

void TTreePageObject::SelectParagraph() {
  if (Box() == nullptr) {
    return;
  }
  MakeObjectUnique();
  const HiddenCaret hidden(*this);
  Box()->SelectParagraph();
}

}  // namespace captrix
