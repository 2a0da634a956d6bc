#pragma once

#include <optional>

#include "document/tree/selection_frame.h"
#include "engine/core/geometry.h"

namespace captrix {

class FramePainter;
class RegionView;
class TTreeObject;

// The selection frame of one editing node (an object node or a graphic
// group) as it stands on the picture of the window its region is shown in:
// drawn at most once, and taken away as it was drawn. What is on the
// picture, not part of the document. User-interface thread only.
class NodeFrame {
 public:
  bool Shown() const { return shown_; }

  // Draws the frame within `clip`, in the view's style for a focused node
  // or not, unless it is on show already or `may_show()` says the node may
  // not show it (visible, selected and reachable); around `rect_of()`
  // (region pixels; none: nothing to draw), asked only then. Without a view
  // the frame is forgotten.
  template <typename MayShow, typename RectOf>
  void Show(FramePainter& painter, const RegionView* view, const MayShow& may_show,
            const RectOf& rect_of, bool focused, const Rect& clip) {
    if (view == nullptr) {
      Forget();
    } else if (!shown_ && may_show()) {
      Draw(painter, *view, rect_of(), focused, clip);
    }
  }
  // Takes away the marks the show left, whatever the clip; without a view
  // the frame is forgotten.
  void Hide(FramePainter& painter, const RegionView* view);
  // The same through the view, on its whole client area: it calls back the
  // node's ShowFrame or HideFrame with its painter. A frame not on show
  // does not even ask for the view (`view_of`): the tree may be going with
  // its manager.
  void ShowNow(RegionView* view, const TTreeObject& node);
  template <typename ViewOf>
  void HideNow(const ViewOf& view_of, const TTreeObject& node) {
    if (shown_) {
      HideShownNow(view_of(), node);
    }
  }

 private:
  void Draw(FramePainter& painter, const RegionView& view, const std::optional<Rect>& rect,
            bool focused, const Rect& clip);
  void HideShownNow(RegionView* view, const TTreeObject& node);
  void Forget();

  bool shown_ = false;
  // The marks the frame on show left on the picture, to take away.
  std::optional<DrawnFrame> drawn_;
};

}  // namespace captrix
