/*
 * Stands in for the screen the selection frame is drawn on. Each call is logged as text, its
 * rectangle or pattern is recorded, and then it is XORed into a width by height picture that tests
 * read with At. Drawing the same thing twice restores the picture.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "document/tree/frame_painter.h"
#include "document/tree/selection_frame.h"

namespace captrix::testing {

// Records the inversions asked for, as text ("invert 1 2 3 4", "line 1 2
// 3 4", "pattern 3 1 2 3 4"), and applies them to a small picture of
// `width` x `height` pixels from view (0, 0) (row-major, top down), so that
// tests see what the screen would.
class RecordingFramePainter final : public FramePainter {
 public:
  // Every pixel starts as `fill`.
  RecordingFramePainter(std::int32_t width, std::int32_t height, std::uint32_t fill = 0x00404040)
      : pixels(static_cast<std::size_t>(width * height), fill), width_(width), height_(height) {}

  void InvertRect(const Rect& rect) override {
    calls.push_back("invert " + Text(rect));
    inverted.push_back(rect);
    Apply(rect, 0xFFFF);
  }
  void XorLine(Point from, Point to) override {
    calls.push_back("line " + std::to_string(from.x) + ' ' + std::to_string(from.y) + ' ' +
                    std::to_string(to.x) + ' ' + std::to_string(to.y));
    // A line with equal y runs across; any other line is drawn as vertical at from.x.
    const bool across = from.y == to.y;
    const std::int32_t a = across ? from.x : from.y;
    const std::int32_t b = across ? to.x : to.y;
    // The span includes `from` and excludes `to`: 5 to 2 covers 3..5, and 2 to 5 covers 2..4.
    const std::int32_t low = a <= b ? a : b + 1;
    const std::int32_t high = a <= b ? b : a + 1;
    Apply(across ? Rect{low, from.y, high, from.y + 1} : Rect{from.x, low, from.x + 1, high},
          0xFFFF);
  }
  void PatternInvertRect(const Rect& rect, std::int32_t pattern) override {
    calls.push_back("pattern " + std::to_string(pattern) + ' ' + Text(rect));
    patterns.push_back(pattern);
    // Pattern k travels as -1-k (pattern 0 becomes -1), which keeps it apart from 0xFFFF; Apply
    // decodes it back.
    Apply(rect, -1 - pattern);
  }

  std::uint32_t At(std::int32_t x, std::int32_t y) const {
    return pixels[static_cast<std::size_t>(y * width_ + x)];
  }

  std::vector<std::string> calls;
  std::vector<Rect> inverted;
  std::vector<std::int32_t> patterns;
  std::vector<std::uint32_t> pixels;

 private:
  static std::string Text(const Rect& r) {
    return std::to_string(r.left) + ' ' + std::to_string(r.top) + ' ' + std::to_string(r.right) +
           ' ' + std::to_string(r.bottom);
  }
  // `how` 0xFFFF inverts every pixel, -1 - k those of hatch pattern k.
  void Apply(const Rect& rect, std::int32_t how) {
    // Parts of the rectangle outside the picture are clipped away.
    for (std::int32_t y = std::max(rect.top, 0); y < std::min(rect.bottom, height_); ++y) {
      // Hatch rows repeat every 16 rows, so y & 15 picks the row.
      const std::uint32_t bits = how == 0xFFFF ? 0xFFFFU : HatchPatternRow(-1 - how, y & 15);
      for (std::int32_t x = std::max(rect.left, 0); x < std::min(rect.right, width_); ++x) {
        // Bit 15 is the leftmost pixel of each 16-pixel group. Only the low 24 colour bits flip;
        // the top byte stays.
        if (((bits >> (15 - (x & 15))) & 1U) != 0) {
          pixels[static_cast<std::size_t>(y * width_ + x)] ^= 0x00FFFFFFU;
        }
      }
    }
  }

  std::int32_t width_;
  std::int32_t height_;
};

}  // namespace captrix::testing
