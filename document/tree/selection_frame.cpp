/*
 * Draws, erases and hit-tests the selection frame of an editing node: a band kHandleSize wide
 * around an object rectangle, split into eight band pieces with handle squares left between them.
 * Every mark is an XOR or invert call on FramePainter, so ShowSelectionFrame records rect, origin
 * and style in a DrawnFrame and HideSelectionFrame erases by replaying that record. MiddlesOf
 * places the side handles for both the drawing and FrameHitTest, so the two agree.
 */
#include "document/tree/selection_frame.h"

#include <algorithm>
#include <array>
#include <vector>

#include "document/tree/frame_painter.h"

namespace captrix {
namespace {

constexpr std::int32_t h = kHandleSize;

// A rectangle given by two corners in any order, as a region takes it.
Rect Normalised(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
  return Rect{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

// `area` without `cut`, as up to four disjoint rectangles appended to `out`.
void AppendDifference(const Rect& area, const Rect& cut, std::vector<Rect>& out) {
  // Example: area {0,0,10,10} cut by {4,4,6,6} gives the top strip {0,0,10,4}, the bottom strip
  // {0,6,10,10} and the sides {0,4,4,6} and {6,4,10,6}; empty pieces, as when the cut reaches an
  // edge, are dropped.
  if (!Overlaps(area, cut)) {
    out.push_back(area);
    return;
  }
  const Rect middle = Intersect(area, cut);
  const Rect pieces[] = {
      {area.left, area.top, area.right, middle.top},
      {area.left, middle.bottom, area.right, area.bottom},
      {area.left, middle.top, middle.left, middle.bottom},
      {middle.right, middle.top, area.right, middle.bottom},
  };
  for (const Rect& piece : pieces) {
    if (!piece.IsEmpty()) {
      out.push_back(piece);
    }
  }
}

// A region of disjoint rectangles, as far as the frame needs one.
class RectRegion {
 public:
  explicit RectRegion(const Rect& rect) {
    if (!rect.IsEmpty()) {
      rects_.push_back(rect);
    }
  }
  void Subtract(const Rect& cut) {
    if (cut.IsEmpty()) {
      return;
    }
    std::vector<Rect> kept;
    kept.reserve(rects_.size() + 4);
    // Each kept rectangle is cut on its own and its pieces lie inside it, so the region stays
    // disjoint.
    for (const Rect& rect : rects_) {
      AppendDifference(rect, cut, kept);
    }
    rects_ = std::move(kept);
  }
  const std::vector<Rect>& Rects() const { return rects_; }

 private:
  std::vector<Rect> rects_;
};

// The middle column and row of the handles on the sides.
struct Middles {
  std::int32_t mx;
  std::int32_t my;
};

Middles MiddlesOf(const Rect& r) {
  // Example with kHandleSize 8: rect {0,0,40,20} gives mx = 16 and my = 6, so the side handles
  // span 16..24 and 6..14, centred on the sides.
  return Middles{(r.left + r.right - h) / 2, (r.top + r.bottom - h) / 2};
}

}  // namespace

std::uint16_t HatchPatternRow(std::int32_t pattern, std::int32_t row) {
  const unsigned shift = static_cast<unsigned>(pattern) & 3U;
  const unsigned base = (row & 1) == 0 ? 0x33U : 0xCCU;
  // Rotates the 8-bit row left by the pattern number; for shift 0 the right shift by 8 yields 0
  // and the base stays. Example: pattern 1 on an even row turns 0x33 into 0x66, returned as
  // 0x6666.
  const unsigned byte = ((base << shift) | (base >> (8U - shift))) & 0xFFU;
  return static_cast<std::uint16_t>((byte << 8U) | byte);
}

std::int32_t HatchPatternForOrigin(Point origin) {
  // Example: origin (5, 3) gives phase 1 + 2 = 3, hence pattern 1.
  const std::int32_t phase = ((origin.x & 3) + 2 * (origin.y & 1)) & 3;
  // Phases 0, 1, 2, 3 take patterns 0, 3, 2, 1.
  return (4 - phase) & 3;
}

void DrawSelectionFrame(FramePainter& painter, const Rect& rect, const Rect& clip, Point origin,
                        std::int32_t style) {
  const Rect outer = Inflate(rect, h);
  // The clip only decides whether anything is drawn; the marks themselves are not cut to it, which
  // lets a hide replay them whole.
  if (style == frame_style::kNone || !Overlaps(outer, clip)) {
    return;
  }
  const auto [mx, my] = MiddlesOf(rect);
  const std::int32_t L = rect.left;
  const std::int32_t T = rect.top;
  const std::int32_t R = rect.right;
  const std::int32_t B = rect.bottom;

  // The ring between the outer box and the object, as a region.
  RectRegion region(outer);
  region.Subtract(rect);

  struct Piece {
    Point from;  // the line just outside the rectangle (thin style)
    Point to;
    Rect band;  // the piece's part of the ring (hatched style)
  };
  // Pieces run from each corner to the side handle. Normalised keeps a band well-formed when the
  // rectangle is narrower than a handle: L = 0, R = 4 gives mx = -2, so the top-left band becomes
  // {-2, T-8, 0, T}.
  const std::array<Piece, 8> pieces{{
      {{L, T - 1}, {mx, T - 1}, Normalised(L, T - h, mx, T)},
      {{L, B}, {mx, B}, Normalised(L, B, mx, B + h)},
      {{mx + h, B}, {R, B}, Normalised(mx + h, B, R, B + h)},
      {{mx + h, T - 1}, {R, T - 1}, Normalised(mx + h, T - h, R, T)},
      {{L - 1, T}, {L - 1, my}, Normalised(L - h, T, L, my)},
      {{R, T}, {R, my}, Normalised(R, T, R + h, my)},
      {{R, my + h}, {R, B}, Normalised(R, my + h, R + h, B)},
      {{L - 1, my + h}, {L - 1, B}, Normalised(L - h, my + h, L, B)},
  }};
  const std::int32_t pattern = HatchPatternForOrigin(origin);
  for (const Piece& piece : pieces) {
    if (style == frame_style::kThin) {
      painter.XorLine(piece.from, piece.to);
    } else if (!piece.band.IsEmpty()) {
      painter.PatternInvertRect(piece.band, pattern);
    }
    // Subtracted in both styles, so the thin style also inverts only the handle squares, not the
    // whole ring.
    region.Subtract(piece.band);
  }
  // What is left are the eight handle squares.
  for (const Rect& square : region.Rects()) {
    painter.InvertRect(square);
  }
}

std::optional<DrawnFrame> ShowSelectionFrame(FramePainter& painter, const Rect& rect,
                                             const Rect& clip, Point origin, std::int32_t style) {
  // The same test DrawSelectionFrame makes, so nullopt comes back exactly when it would draw
  // nothing.
  if (style == frame_style::kNone || !Overlaps(Inflate(rect, h), clip)) {
    return std::nullopt;
  }
  DrawSelectionFrame(painter, rect, clip, origin, style);
  return DrawnFrame{rect, origin, style};
}

void HideSelectionFrame(FramePainter& painter, const DrawnFrame& frame) {
  // The clip is the frame's own outer box, so the overlap test passes whatever window clip the
  // show had.
  DrawSelectionFrame(painter, frame.rect, Inflate(frame.rect, h), frame.origin, frame.style);
}

std::int32_t FrameHitTest(const Rect& rect, Point point) {
  const std::int32_t x = point.x;
  const std::int32_t y = point.y;
  if (!Inflate(rect, h).Contains(point)) {
    return hit_code::kNothing;
  }
  const auto [mx, my] = MiddlesOf(rect);
  // Columns add 4 (left of rect), 1 (right of it) or 2 (middle handle column); rows add 32
  // (above), 8 (below) or 16 (middle handle row). Example with rect {0,0,40,20}: point (18,-3)
  // sums to 34, kTop; point (-3,10) sums to 20, kLeft.
  std::int32_t marks = 0;
  if (x < rect.left) {
    marks += 4;
  } else if (x >= rect.right) {
    marks += 1;
  } else if (mx <= x && x < mx + h) {
    marks += 2;
  }
  if (y < rect.top) {
    marks += 32;
  } else if (y >= rect.bottom) {
    marks += 8;
  } else if (my <= y && y < my + h) {
    marks += 16;
  }
  switch (marks) {
    case 36:
      return hit_code::kTopLeft;
    case 34:
      return hit_code::kTop;
    case 33:
      return hit_code::kTopRight;
    case 17:
      return hit_code::kRight;
    case 9:
      return hit_code::kBottomRight;
    case 10:
      return hit_code::kBottom;
    case 12:
      return hit_code::kBottomLeft;
    case 20:
      return hit_code::kLeft;
    case 1:
    case 4:
    case 8:
    case 32:
      return hit_code::kFrame;
    default:
      // Sums such as 0, 2, 16 or 18 lie inside the rectangle, middle handle column or row
      // included.
      return hit_code::kObject;
  }
}

}  // namespace captrix
