#pragma once

#include <string_view>

#include "engine/core/geometry.h"

namespace captrix {

// What the document readers need of the frame window that shows a region
// or a styles collection: the MDI child frames implement it, tests fake
// it. User-interface thread only.
class FrameHost {
 public:
  virtual ~FrameHost() = default;

  // A maximized frame keeps its place when a document is loaded.
  virtual bool IsMaximized() const = 0;
  // Moves and sizes the frame to `rect` in its parent's coordinates,
  // without changing its z-order or activating it.
  virtual void MoveFrame(const Rect& rect) = 0;
  // Shows the document's title in the caption (a region frame adds its
  // zoom ratio).
  virtual void SetCaption(std::string_view caption) = 0;
  virtual void Show() = 0;
  // Asks the frame to close once the current message is done, as after a
  // failed load.
  virtual void Close() = 0;
};

}  // namespace captrix
