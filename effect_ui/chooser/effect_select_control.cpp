/*
 * Shows every effect kind's preview in a scrolled grid and tracks which one is selected. Relayout
 * derives the grid layout from the client size and sets the scroll extent in scroll units. ItemAt,
 * ViewCell and paintEvent convert between viewport and content coordinates by adding or
 * subtracting ScrollOffset. paintEvent fills the exposed area in horizontal bands through one
 * shared buffer: it composites every kind's preview, fills the rest with the background, and hands
 * the band to the display. A click moves selected_, a double click also posts accept_, and
 * tooltips show the name of the hovered kind.
 */
#include "effect_ui/chooser/effect_select_control.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <span>
#include <vector>

#include "engine/effects/effect_kind.h"
#include "engine/raster/pixel_buffer.h"
#include "engine/raster/pixel_display.h"
#include "platform/qt/qt_device_context.h"
#include "shell/scrolling/scroll_bar_metrics.h"
#include "shell/support/qt_rect.h"

namespace captrix {
namespace {

// The one band buffer of every chooser, made on first use.
std::span<Pixel32> BandBuffer() {
  // A function-local static is built on its first call and then shared by every chooser;
  // paintEvent takes width times rows pixels from it, and span::first needs that count to stay
  // within kChooserBandPixels.
  static std::vector<Pixel32> g_band(static_cast<std::size_t>(kChooserBandPixels));
  return g_band;
}

}  // namespace

TEffectSelectControl::TEffectSelectControl(QWidget* parent, std::function<void()> accept)
    : TScrollControl(parent, kId, 0, 0, kScrollUnit, kScrollUnit), accept_(std::move(accept)) {
  setObjectName(QString::number(kId));
  setFocusPolicy(Qt::StrongFocus);
  // paintEvent covers every exposed pixel with bands, so Qt need not clear the viewport first.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setMouseTracking(true);
  Relayout();
}

QSize TEffectSelectControl::sizeHint() const {
  // Four columns and three rows, beside the vertical bar.
  return {4 * kEffectCellSize + VerticalBarWidth(*this) + 2 * frameWidth(),
          3 * kEffectCellSize + 2 * frameWidth()};
}

void TEffectSelectControl::EvSize() {
  // Relayout runs before the base handler, so the extent is already updated when the base handler
  // runs.
  Relayout();
  TScrollControl::EvSize();
}

void TEffectSelectControl::Relayout() {
  const QSize client = GetFullClientSize();
  layout_ =
      LayoutEffectGrid(client.width(), client.height(), EffectKindCount(), VerticalBarWidth(*this));
  // Integer division counts whole units, so any pixels past the last full unit are dropped; for
  // example, with a unit of 16 a content height of 200 gives an extent of 12.
  SetExtent(layout_.content_width / kScrollUnit, layout_.content_height / kScrollUnit);
  viewport()->update();
}

std::optional<int> TEffectSelectControl::ItemAt(QPoint point) const {
  // The point moves from the viewport into content coordinates, which are the coordinates
  // HitEffectCell and EffectCellRect use.
  const QPoint content = point + ScrollOffset();
  return HitEffectCell(content.x(), content.y(), layout_.columns, EffectKindCount());
}

QString TEffectSelectControl::TipAt(QPoint point) const {
  const std::optional<int> item = ItemAt(point);
  // A kind without a name, or empty space, gives an empty string.
  const char* name = item ? EffectKindName(*item) : nullptr;
  return name != nullptr ? QString::fromLatin1(name) : QString();
}

QRect TEffectSelectControl::ViewCell(int index) const {
  // This is the inverse of ItemAt: the content rectangle is shifted back by the scroll offset.
  return ToQRect(EffectCellRect(index, layout_.columns)).translated(-ScrollOffset());
}

void TEffectSelectControl::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  QtDeviceContext device(painter);
  const QPoint scroll = ScrollOffset();
  const QRect area = event->rect();
  const std::int32_t x0 = area.left() + scroll.x();
  // QRect right() and bottom() are inclusive, so adding 1 gives exclusive content-space ends.
  const std::int32_t x1 = area.right() + 1 + scroll.x();
  std::int32_t y0 = area.top() + scroll.y();
  const std::int32_t y1 = area.bottom() + 1 + scroll.y();
  const std::span<Pixel32> buffer = BandBuffer();
  const int count = EffectKindCount();
  // Each pass covers rows y0 to y0 + rows of what is left to paint, and the loop ends once
  // ChooserBandRows returns 0.
  for (int rows = ChooserBandRows(x1 - x0, y1 - y0); rows > 0;
       rows = ChooserBandRows(x1 - x0, y1 - y0)) {
    const Rect band{x0, y0, x1, y0 + rows};
    const std::span<Pixel32> pixels =
        buffer.first(static_cast<std::size_t>(band.Width()) * static_cast<std::size_t>(rows));
    // The buffer is reused by every band and every paint, so it is cleared to transparent before
    // any preview goes into it.
    std::fill(pixels.begin(), pixels.end(), kTransparentPixel);
    for (int index = 0; index < count; ++index) {
      const Pixel32* image = EffectKindImage(index);
      // A kind with no image leaves its cell transparent, and the background shows through there.
      if (image == nullptr) {
        continue;
      }
      const std::size_t size = std::size_t{kEffectPreviewSize} * kEffectPreviewSize;
      CompositeUnder(std::span<const Pixel32>(image, size), EffectCellRect(index, layout_.columns),
                     pixels, band, band);
    }
    // This runs after all previews, once the band holds every picture.
    CompositeOverBackground(pixels, band);
    // The band goes back to viewport coordinates for the display.
    DisplayPixelBuffer(device, band.left - scroll.x(), band.top - scroll.y(),
                       band.right - scroll.x(), band.bottom - scroll.y(), pixels, band.Width(),
                       rows);
    y0 += rows;
  }
  // The selection frame is drawn after the bands so that it lies on top; the -1 adjustment keeps
  // the 1-pixel outline inside the cell.
  painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
  painter.drawRect(ViewCell(selected_).adjusted(0, 0, -1, -1));
}

void TEffectSelectControl::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    if (const std::optional<int> item = ItemAt(event->position().toPoint()); item) {
      // The old cell and the new cell are both invalidated so that the frame moves. A press on
      // empty space keeps the selection, and the base class sees every press.
      viewport()->update(ViewCell(selected_));
      selected_ = *item;
      viewport()->update(ViewCell(selected_));
    }
  }
  TScrollControl::mousePressEvent(event);
}

void TEffectSelectControl::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    return;
  }
  if (const std::optional<int> item = ItemAt(event->position().toPoint()); item) {
    // A double click on empty space keeps the earlier selection but still accepts.
    selected_ = *item;
  }
  if (accept_) {
    // A zero timer posts accept_ so that it runs after this handler returns; with this control as
    // the context, the call is dropped if the control is destroyed first.
    QTimer::singleShot(0, this, accept_);
  }
}

bool TEffectSelectControl::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const std::optional<int> item = ItemAt(help->pos());
    if (item) {
      // Passing the cell rectangle makes Qt hide the tip once the pointer leaves that cell.
      QToolTip::showText(help->globalPos(), TipAt(help->pos()), viewport(), ViewCell(*item));
    } else {
      QToolTip::hideText();
      // Over empty space the tip is hidden, and the event still returns true, so the base class
      // never shows its own tip.
      event->ignore();
    }
    return true;
  }
  return TScrollControl::viewportEvent(event);
}

}  // namespace captrix
