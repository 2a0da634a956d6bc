#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <span>
#include <tuple>
#include <vector>

#include "document/tree/frame_painter.h"
#include "engine/core/geometry.h"
#include "engine/raster/pixel_buffer.h"

namespace captrix {

// The inversions on show over a region window's picture. Each inversion
// drawn is kept; drawing the same one again takes it away, as a second XOR
// would, and every change asks for the rectangle to be repainted. The
// window applies what is kept to every band it paints, so the picture
// always shows the frames exactly once. User-interface thread only.
class FrameOverlay final : public FramePainter {
 public:
  // `repaint` is told the view rectangle each change touches (may be empty).
  explicit FrameOverlay(std::function<void(const Rect&)> repaint = {})
      : repaint_(std::move(repaint)) {}

  void InvertRect(const Rect& rect) override;
  void XorLine(Point from, Point to) override;
  void PatternInvertRect(const Rect& rect, std::int32_t pattern) override;

  // Inverts, in `pixels` (covering `view`, rows bottom-up, view pixels),
  // what is on show there.
  void ApplyTo(std::span<Pixel32> pixels, const Rect& view) const;
  // The rectangles of what is on show that meet `view`.
  std::vector<Rect> MarksMeeting(const Rect& view) const;
  bool IsEmpty() const { return marks_.empty(); }
  std::size_t Count() const { return marks_.size(); }

 private:
  static constexpr std::int32_t kSolid = -1;
  struct Mark {
    Rect rect;
    std::int32_t pattern;  // kSolid or 0..3
    bool operator<(const Mark& other) const {
      return std::tie(rect.left, rect.top, rect.right, rect.bottom, pattern) <
             std::tie(other.rect.left, other.rect.top, other.rect.right, other.rect.bottom,
                      other.pattern);
    }
  };
  void Toggle(const Rect& rect, std::int32_t pattern);

  std::function<void(const Rect&)> repaint_;
  std::set<Mark> marks_;
};

}  // namespace captrix
