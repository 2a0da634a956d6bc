#pragma once

#include <QRegion>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/raster/pixel_buffer.h"

namespace captrix {

class TTreePageObject;

// The text caret and the selection highlight of the text box being edited
// in a region window, drawn by the window itself over its picture: the
// highlight inverts the selected lines, the caret a one-pixel line that
// blinks. Both are kept in region pixels, so that a new zoom places them
// anew, and every change repaints exactly the view rectangles it touches.
// User-interface thread only.
class TextCaretOverlay final {
 public:
  // `to_view` maps region pixels to view pixels; `repaint` is told every
  // view rectangle that changes.
  TextCaretOverlay(std::function<Rect(const Rect&)> to_view,
                   std::function<void(const Rect&)> repaint);
  TextCaretOverlay(const TextCaretOverlay&) = delete;
  TextCaretOverlay& operator=(const TextCaretOverlay&) = delete;

  // Takes what `node` shows now (TTreePageObject::CaretRect,
  // HighlightRects) in place of what any text box showed before.
  void Show(const TTreePageObject& node);
  // Takes away what `node` shows; nothing when another node's is on show.
  void Hide(const TTreePageObject& node);
  // The text box whose caret or highlight is on show, or null.
  const TTreePageObject* Node() const { return node_; }

  // In view pixels: the caret while its blink shows it, and the highlight.
  std::optional<Rect> CaretViewRect() const;
  QRegion HighlightViewRegion() const;
  // Inverts what is on show within `view` in `pixels` (covering `view`,
  // rows bottom-up).
  void ApplyTo(std::span<Pixel32> pixels, const Rect& view) const;

  // Whether carets blink (on unless switched off, as tests do that want a
  // steady caret); for every overlay of the program.
  static void SetBlinking(bool blinking);

 private:
  // The caret in view pixels, whether its blink shows it now or not.
  std::optional<Rect> CaretLine() const;
  void RepaintAll() const;
  void Blink();

  std::function<Rect(const Rect&)> to_view_;
  std::function<void(const Rect&)> repaint_;
  const TTreePageObject* node_ = nullptr;
  std::optional<Rect> caret_;    // region pixels, zero width
  std::vector<Rect> highlight_;  // region pixels
  bool blink_on_ = true;
  QTimer blink_timer_;
};

}  // namespace captrix
