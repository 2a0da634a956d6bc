#include "editor/canvas/text_caret_overlay.h"

#include <QApplication>
#include <algorithm>

#include "document/tree/graphic_object_node.h"
#include "shell/support/qt_rect.h"

namespace captrix {
namespace {

// Carets blink unless tests asked for a steady one.
bool g_caret_blinks = true;

// The caret is one view pixel wide, whatever the zoom.
constexpr std::int32_t kCaretWidth = 1;

void InvertArea(std::span<Pixel32> pixels, const Rect& view, const Rect& rect) {
  const Rect area = Intersect(rect, view);
  if (area.IsEmpty()) {
    return;
  }
  const auto width = static_cast<std::size_t>(view.Width());
  for (std::int32_t y = area.top; y < area.bottom; ++y) {
    Pixel32* row = pixels.data() + static_cast<std::size_t>(view.bottom - 1 - y) * width;
    for (std::int32_t x = area.left; x < area.right; ++x) {
      row[x - view.left] ^= 0x00FFFFFFU;
    }
  }
}

}  // namespace

TextCaretOverlay::TextCaretOverlay(std::function<Rect(const Rect&)> to_view,
                                   std::function<void(const Rect&)> repaint)
    : to_view_(std::move(to_view)), repaint_(std::move(repaint)) {
  QObject::connect(&blink_timer_, &QTimer::timeout, [this] { Blink(); });
}

void TextCaretOverlay::SetBlinking(bool blinking) {
  g_caret_blinks = blinking;
}

void TextCaretOverlay::Show(const TTreePageObject& node) {
  RepaintAll();
  node_ = &node;
  caret_ = node.CaretRect();
  highlight_ = node.HighlightRects();
  // A caret that just moved shows at once.
  blink_on_ = true;
  const int flash = QApplication::cursorFlashTime();
  if (caret_ && g_caret_blinks && flash > 0) {
    blink_timer_.start(flash / 2);
  } else {
    blink_timer_.stop();
  }
  RepaintAll();
}

void TextCaretOverlay::Hide(const TTreePageObject& node) {
  if (node_ != &node) {
    return;
  }
  RepaintAll();
  node_ = nullptr;
  caret_.reset();
  highlight_.clear();
  blink_timer_.stop();
}

std::optional<Rect> TextCaretOverlay::CaretLine() const {
  if (!caret_) {
    return std::nullopt;
  }
  // The caret line runs from the top of the line to its bottom at the
  // caret's x; mapped, it is widened to be seen.
  Rect view = to_view_(*caret_);
  view.right = view.left + kCaretWidth;
  if (view.IsEmpty()) {
    return std::nullopt;
  }
  return view;
}

std::optional<Rect> TextCaretOverlay::CaretViewRect() const {
  return blink_on_ ? CaretLine() : std::nullopt;
}

QRegion TextCaretOverlay::HighlightViewRegion() const {
  // One region, so that lines meeting at a zoom that reduces are inverted
  // once where they overlap.
  QRegion region;
  for (const Rect& line : highlight_) {
    const Rect view = to_view_(line);
    if (!view.IsEmpty()) {
      region += ToQRect(view);
    }
  }
  return region;
}

void TextCaretOverlay::ApplyTo(std::span<Pixel32> pixels, const Rect& view) const {
  if (view.IsEmpty() || pixels.size() < static_cast<std::size_t>(view.Width()) *
                                            static_cast<std::size_t>(view.Height())) {
    return;
  }
  for (const QRect& rect : HighlightViewRegion()) {
    InvertArea(pixels, view, RectOf(rect));
  }
  if (const std::optional<Rect> caret = CaretViewRect(); caret) {
    InvertArea(pixels, view, *caret);
  }
}

void TextCaretOverlay::RepaintAll() const {
  if (!repaint_) {
    return;
  }
  for (const QRect& rect : HighlightViewRegion()) {
    repaint_(RectOf(rect));
  }
  if (const std::optional<Rect> caret = CaretViewRect(); caret) {
    repaint_(*caret);
  }
}

void TextCaretOverlay::Blink() {
  if (!caret_ || !repaint_) {
    blink_timer_.stop();
    return;
  }
  blink_on_ = !blink_on_;
  if (const std::optional<Rect> line = CaretLine(); line) {
    repaint_(*line);
  }
}

}  // namespace captrix
