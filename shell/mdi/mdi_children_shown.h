#pragma once

#include <vector>

#include "engine/core/geometry.h"

class QMdiArea;

namespace captrix {

// The documents an MDI client shows, part by part, as rectangles on the
// screen: what a window placed over the client keeps clear of, the buttons
// first, then what they show, then the rest of their frames. Minimised and
// hidden children are left out. User-interface thread only.
struct MdiChildrenShown {
  // Each child's minimise, maximise and close buttons: the right end of its
  // title bar from the first of them (none while it is maximised, when they
  // stand in the main window's menu bar).
  std::vector<Rect> title_bar_buttons;
  // What each child shows of its document, as far as the client shows it.
  std::vector<Rect> documents;
  // Each child whole, title bar and edges included, as far as the client
  // shows it.
  std::vector<Rect> frames;
};

MdiChildrenShown ChildrenShownIn(const QMdiArea& area);

}  // namespace captrix
