/*
 * Records the inversions a frame painter asks for, so they can be drawn over each band painted
 * later. Each call is reduced to a rectangle and a pattern and toggled in a set: a mark drawn
 * twice is removed, and every toggle reports its rectangle for repainting. ApplyTo replays the
 * kept marks into a bottom-up pixel buffer.
 */
#include "editor/canvas/frame_overlay.h"

#include <algorithm>

#include "document/tree/selection_frame.h"

namespace captrix {

void FrameOverlay::Toggle(const Rect& rect, std::int32_t pattern) {
  // Empty rectangles are neither kept nor repainted.
  if (rect.IsEmpty()) {
    return;
  }
  const Mark mark{rect, pattern};
  // Insertion fails when the same rectangle with the same pattern is already kept; erasing it then
  // makes the second draw cancel the first.
  if (!marks_.insert(mark).second) {
    marks_.erase(mark);
  }
  if (repaint_) {
    // The repaint is asked for both when a mark is added and when it is removed.
    repaint_(rect);
  }
}

void FrameOverlay::InvertRect(const Rect& rect) {
  Toggle(rect, kSolid);
}

void FrameOverlay::XorLine(Point from, Point to) {
  // A white XOR pen inverts; the end point is left out, either way round.
  if (from.y == to.y) {
    // Going leftward from x 10 to x 3 yields 4 to 11, covering pixels 4 through 10 and leaving out
    // the end point 3. Lines that are neither horizontal nor vertical draw nothing.
    const std::int32_t left = from.x <= to.x ? from.x : to.x + 1;
    const std::int32_t right = from.x <= to.x ? to.x : from.x + 1;
    Toggle(Rect{left, from.y, right, from.y + 1}, kSolid);
  } else if (from.x == to.x) {
    const std::int32_t top = from.y <= to.y ? from.y : to.y + 1;
    const std::int32_t bottom = from.y <= to.y ? to.y : from.y + 1;
    Toggle(Rect{from.x, top, from.x + 1, bottom}, kSolid);
  }
}

void FrameOverlay::PatternInvertRect(const Rect& rect, std::int32_t pattern) {
  // Masking keeps the pattern within 0 to 3, so it can never equal kSolid.
  Toggle(rect, pattern & 3);
}

std::vector<Rect> FrameOverlay::MarksMeeting(const Rect& view) const {
  std::vector<Rect> meeting;
  for (const Mark& mark : marks_) {
    if (Overlaps(mark.rect, view)) {
      meeting.push_back(mark.rect);
    }
  }
  return meeting;
}

void FrameOverlay::ApplyTo(std::span<Pixel32> pixels, const Rect& view) const {
  const auto width = static_cast<std::size_t>(std::max(view.Width(), 0));
  if (width == 0 || pixels.size() < width * static_cast<std::size_t>(std::max(view.Height(), 0))) {
    return;
  }
  for (const Mark& mark : marks_) {
    const Rect area = Intersect(mark.rect, view);
    if (area.IsEmpty()) {
      continue;
    }
    for (std::int32_t y = area.top; y < area.bottom; ++y) {
      // Rows run bottom-up: view.bottom - 1 is row 0 of the buffer.
      Pixel32* row = pixels.data() + static_cast<std::size_t>(view.bottom - 1 - y) * width;
      const std::uint32_t bits =
          mark.pattern == kSolid ? 0xFFFFU : HatchPatternRow(mark.pattern, y & 15);
      for (std::int32_t x = area.left; x < area.right; ++x) {
        // Bit 15 is the leftmost pixel of each 16-pixel cell.
        if (((bits >> (15 - (x & 15))) & 1U) != 0) {
          // Inverts the colour bytes and keeps the top byte, the transparency.
          row[x - view.left] ^= 0x00FFFFFFU;
        }
      }
    }
  }
}

}  // namespace captrix
