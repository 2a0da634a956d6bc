#pragma once

#include <cstdint>
#include <vector>

#include "document/text/page_object.h"
#include "engine/core/geometry.h"

namespace captrix {

// The rectangles of a text that need repainting after an edit, in region
// pixels. User-interface thread only.
class TInvalidRectList {
 public:
  // Adds a rectangle; nothing is added when memory runs out.
  void Add(const Rect& rect);
  const std::vector<Rect>& Rects() const { return rects_; }
  bool IsEmpty() const { return rects_.empty(); }

 private:
  std::vector<Rect> rects_;
};

// A visible line of a text box as it was: its ink rectangle in region
// pixels, and a digest of its characters (codes, fonts and effect lists), so
// that a line that shows other text in the same place is repainted too.
struct RecordedLine {
  Rect rect;
  std::uint64_t content = 0;
  bool operator==(const RecordedLine&) const = default;
};

// The visible lines, one list per paragraph.
using RecordedLines = std::vector<std::vector<RecordedLine>>;

// One text edit: the selection before it (as positions, which the edit may
// move on), the visible lines before it, and what is to be repainted after
// it. User-interface thread only.
struct TReformatData {
  // Drops the recorded lines and the rectangles to repaint.
  void Clear();

  TextSelection selection;
  RecordedLines lines;
  TInvalidRectList invalid;
};

}  // namespace captrix
