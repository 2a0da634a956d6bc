#pragma once

#include <cstdint>

#include "engine/core/geometry.h"
#include "platform/services/ui_hooks.h"

namespace captrix {

class TTreeObject;
class TTreePageObject;

// The window that shows a region, as the region's object manager drives it:
// the conversion from region to view pixels by the zoom, repainting, the
// selection frames and the text caret, and the region size and background
// that only the window can apply. The region canvas implements it; tests
// record it. User-interface thread only.
class RegionView {
 public:
  virtual ~RegionView() = default;

  // The window that owns the dialogs the commands open, and the clipboard.
  virtual WindowHandle Handle() const = 0;

  // Region pixels to view pixels.
  virtual Rect ToViewRect(const Rect& rect) const = 0;
  virtual Point ToViewPoint(Point point) const = 0;
  // The visible part of the window, in view pixels.
  virtual Rect ClientRect() const = 0;

  // Repaints `rect` (view pixels), erasing it first or not.
  virtual void InvalidateRect(const Rect& rect, bool erase) = 0;
  // Repaints the whole window.
  virtual void InvalidateAll(bool erase) = 0;
  // True when a view pixel is a region pixel: the window shows the region
  // one to one.
  virtual bool ShowsRegionOneToOne() const { return false; }
  // Moves the pixels the window shows of `from` (region pixels) by `dy`
  // rows, and what it draws over them (frames, caret, highlight) is
  // painted again where it was and where it went. Only where the moved
  // pixels equal a fresh paint (document/text/moved_lines.h decides);
  // false when the window cannot move pixels (the caller repaints both
  // places then).
  virtual bool MovePixels(const Rect& /*from*/, std::int32_t /*dy*/) { return false; }

  // Removes or draws the selection frame of an item (a graphic group or an
  // object node) within `clip` (view pixels). A frame is drawn only for a
  // selected, visible item whose parent is absent or open, and only once;
  // removing a frame that is not drawn does nothing.
  virtual void HideFrame(const TTreeObject& item, const Rect& clip) = 0;
  virtual void ShowFrame(const TTreeObject& item, const Rect& clip) = 0;
  // The style selection frames are drawn in now (frame_style): the focus
  // style for the focused item while no drag runs, else the style of the
  // drag phase.
  virtual std::int32_t FrameStyle(bool /*focused*/) const { return 1; }
  // Where the window's client origin lies on the screen; the hatched
  // frames take their pattern from it.
  virtual Point ScreenOrigin() const { return Point{}; }

  // Removes or shows the text caret and the selection highlight of a text
  // box node; shown only while the node is selected and visible. The node
  // tells where they are (TTreePageObject::CaretRect, HighlightRects) and
  // calls these whenever what it shows changes.
  virtual void HideTextCaret(TTreePageObject& node) = 0;
  virtual void ShowTextCaret(TTreePageObject& node) = 0;
  // Scrolls the window just enough to show `rect` (view pixels) grown by 8
  // pixels on every side; the text caret is kept in view with it.
  virtual void ScrollIntoView(const Rect& /*rect*/) {}

  // Gives the region a new size and fits the window to it: a side below the
  // objects' bounds is raised to that bound, and a side still below the
  // smallest a region may have is raised to it with a message.
  virtual void SetRegionSize(std::int32_t width, std::int32_t height) = 0;
  // Gives the region back the size an undo snapshot kept, exactly as kept,
  // and fits the window to it (the canvas, the scroll ranges, the frame).
  virtual void RestoreRegionSize(std::int32_t width, std::int32_t height) = 0;
  // Loads and places the background image from the region's image name and
  // placement again (an empty name: no image).
  virtual void UpdateBackground() = 0;
};

}  // namespace captrix
