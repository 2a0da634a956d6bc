#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/geometry.h"

namespace captrix {

class TTreeManager;
class TTreeObject;

// The tree box that shows an object tree, as the tree manager drives it:
// the manager tells it when rows must be laid out again or repainted. The
// region editor's tree box implements it. User-interface thread only.
class TreeBoxView {
 public:
  virtual ~TreeBoxView() = default;

  // Binds the box to `manager` (null: to none), lays its rows out anew
  // and repaints.
  virtual void SetManager(TTreeManager* manager) = 0;
  // The layout of every row is out of date.
  virtual void MarkLayoutStale() = 0;
  // The rows are to be laid out again before the next paint.
  virtual void SetRelayoutFlag() = 0;
  // Repaints the whole box.
  virtual void InvalidateWindow() = 0;
  // Repaints `rect` (box coordinates) without erasing it first.
  virtual void InvalidateRect(const Rect& rect) = 0;
  // The widest row, after laying the rows out when they are stale.
  virtual std::int32_t ContentWidth() = 0;
  // The row, and the label within it, of `node` shown at display `index`,
  // unscrolled.
  virtual Rect RowRect(const TTreeObject& node, std::int32_t index) = 0;
  virtual Rect LabelRect(const TTreeObject& node, std::int32_t index) = 0;
  // Recomputes the scroll ranges and repaints.
  virtual void Refresh() = 0;
  // A node's own row has changed.
  virtual void UpdateNode(TTreeObject& node) = 0;
  // The display index of the first row shown; nothing when the box does
  // not scroll.
  virtual std::optional<std::int32_t> FirstShownRow() const = 0;
  // `rect` moved by the box's scroll position.
  virtual Rect OffsetRectByScroll(const Rect& rect) const = 0;
};

}  // namespace captrix
