/*
 * Tracks whether a node's selection frame is on the picture and, in drawn_, exactly what was
 * drawn, so that Hide erases by replaying those marks instead of recomputing them. Without a view
 * the state is forgotten rather than erased, and ShowNow and HideShownNow hand the work to the
 * view over its whole client area.
 */
#include "document/tree/node_frame.h"

#include "document/region/region_view.h"

namespace captrix {

void NodeFrame::Draw(FramePainter& painter, const RegionView& view, const std::optional<Rect>& rect,
                     bool focused, const Rect& clip) {
  // Set even when rect is empty or the frame misses the clip, so Show does not try again until
  // Hide or Forget clears it.
  shown_ = true;
  drawn_ = rect.has_value() ? ShowSelectionFrame(painter, view.ToViewRect(*rect), clip,
                                                 view.ScreenOrigin(), view.FrameStyle(focused))
                            : std::nullopt;
}

void NodeFrame::Hide(FramePainter& painter, const RegionView* view) {
  if (view == nullptr) {
    Forget();
    return;
  }
  if (!shown_) {
    return;
  }
  shown_ = false;
  if (drawn_) {
    HideSelectionFrame(painter, *drawn_);
    drawn_.reset();
  }
}

void NodeFrame::ShowNow(RegionView* view, const TTreeObject& node) {
  if (view != nullptr) {
    view->ShowFrame(node, view->ClientRect());
  } else {
    Forget();
  }
}

void NodeFrame::HideShownNow(RegionView* view, const TTreeObject& node) {
  if (view != nullptr) {
    view->HideFrame(node, view->ClientRect());
  } else {
    Forget();
  }
}

void NodeFrame::Forget() {
  shown_ = false;
  drawn_.reset();
}

}  // namespace captrix
