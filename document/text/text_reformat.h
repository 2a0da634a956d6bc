#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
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
  // The rectangles to repaint: a few as they are; more (the lines an edit
  // moves) with those that meet or touch a band of rows made one, so that
  // the lines moved give one rectangle, not two a line.
  std::vector<Rect> Merged() const;

 private:
  std::vector<Rect> rects_;
};

// A visible line of a text box as it was: its ink rectangle in region
// pixels, and a digest of its characters (TLString::ContentDigest), so
// that a line that shows other text in the same place is repainted too.
struct RecordedLine {
  Rect rect;
  std::uint64_t content = 0;
  bool operator==(const RecordedLine&) const = default;
};

// The visible lines, paragraph by paragraph.
class RecordedLines {
 public:
  // Starts the lines of the next paragraph.
  void BeginParagraph() { starts_.push_back(lines_.size()); }
  void Add(const RecordedLine& line) { lines_.push_back(line); }
  void Clear() {
    lines_.clear();
    starts_.clear();
  }
  // The number of paragraphs.
  std::size_t size() const { return starts_.size(); }
  // The lines of paragraph number `paragraph`; none past the last.
  std::span<const RecordedLine> operator[](std::size_t paragraph) const;

 private:
  std::vector<RecordedLine> lines_;
  std::vector<std::size_t> starts_;
};

// Lines an edit moved up or down whole, their characters and columns as
// they were: `from` holds their ink before the edit, `dy` the rows they
// moved.
struct MovedLines {
  Rect from;
  std::int32_t dy = 0;
};

// One text edit: the selection before it (as positions, which the edit may
// move on), the visible lines before it, and what is to be repainted after
// it. User-interface thread only.
struct TReformatData {
  // Drops the recorded lines and the rectangles to repaint.
  void Clear();

  TextSelection selection;
  RecordedLines lines;
  std::size_t paragraphs = 0;  // the page's, before the edit
  TInvalidRectList invalid;
  // Left out of `invalid`: the window may move their pixels instead of
  // painting them again, else it repaints `from` and where it went. What
  // other ink the moved pixels held or now meet is in `invalid`.
  std::optional<MovedLines> moved;
};

}  // namespace captrix
