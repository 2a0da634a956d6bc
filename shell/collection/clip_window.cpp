/*
 * Shows one collection style as a framed tile of fixed size and keeps that style's undo. The
 * style's preview flag decides when rendering happens: a change only invalidates it, and the next
 * paintEvent calls RenderSample, which builds a large and a small image of the sample, or of bare
 * background when there is none, and marks the preview valid. The view mode picks the client size,
 * which image is painted and where the name and the ClipInfoText line go. Undo steps mark the
 * style modified and render at once.
 */
#include "shell/collection/clip_window.h"

#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "document/undo/undo_action_text.h"
#include "engine/raster/pixel_display.h"
#include "engine/support/messages.h"
#include "platform/qt/qt_device_context.h"
#include "shell/application/qt_ui_hooks.h"
#include "shell/collection/active_region.h"
#include "shell/collection/style_apply.h"
#include "shell/widgets/stored_name_edit.h"

namespace captrix {
namespace {

// Where a tile starts before the collection places it.
constexpr int kStartPosition = -1000;
// The height of the name strip under the large image in Full Info.
constexpr int kNameStripHeight = 16;
// The text column of Small Info: the name above the info line.
constexpr int kTextLeft = kSmallSampleSide + 2;
// Top of the info line in Small Info: on the 64-pixel small image the name gets the 48 pixels
// above it and the info line the 16 below.
constexpr int kInfoTop = 48;

}  // namespace

QSize ClipClientSize(std::int32_t mode) {
  switch (mode) {
    case view_mode::kSmallInfo:
      // 192 wide: the 64-pixel small image plus a 128-pixel text column beside it.
      return {192, 64};
    case view_mode::kFullInfo:
      return {kSampleSide, kSampleSide + kNameStripHeight};
    case view_mode::kSmallIcons:
      return {kSmallSampleSide, kSmallSampleSide};
    default:
      return {kSampleSide, kSampleSide};
  }
}

QString ClipInfoText(std::int32_t zoom, std::int32_t font_size, std::int32_t mode) {
  // Widened to 64 bits so that doubling a large zoom cannot overflow; for example zoom 3 in Small
  // Info reads "zoom 1:6".
  const std::int64_t shown = mode == view_mode::kSmallInfo ? std::int64_t{zoom} * 2 : zoom;
  QString text = QStringLiteral("zoom 1:%1").arg(shown);
  // A size of zero or below adds no font part.
  if (font_size > 0) {
    text += QStringLiteral(", font:%1").arg(font_size);
  }
  return text;
}

TClipWindow::TClipWindow(ClipStyle& style, std::int32_t mode, QWidget* parent)
    : QFrame(parent), style_(style), mode_(mode), undo_(style) {
  setObjectName(QStringLiteral("TClipWindow"));
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  move(kStartPosition, kStartPosition);
  // SetViewMode fixes the size; nothing is rendered until the first paint.
  SetViewMode(mode);
}

void TClipWindow::SetName(std::string_view name) {
  style_.SetName(name);
  update();
}

void TClipWindow::SetViewMode(std::int32_t mode) {
  mode_ = mode;
  const QSize client = ClipClientSize(mode);
  // The frame is added on both sides: with a 1-pixel box frame, Large Icons becomes 130 x 130.
  const int border = 2 * frameWidth();
  setFixedSize(client.width() + border, client.height() + border);
  update();
}

void TClipWindow::SetBackground(std::uint32_t color) {
  style_.SetBackgroundColor(color);
  style_.InvalidatePreview();
  style_.SetModified(true);
}

void TClipWindow::InvalidateSample() {
  style_.InvalidatePreview();
  update();
}

void TClipWindow::RenderSample(bool force) {
  if (style_.PreviewValid() && !force) {
    return;
  }
  // Marked valid before rendering, so a later paint does not render again unless something
  // invalidates the preview.
  style_.SetPreviewValid();
  if (TGObject* sample = style_.Sample()) {
    samples_ = RenderClipSamples(*sample, style_.BackgroundColor());
  } else {
    // Without a sample both images are reset and filled with the style's background.
    samples_ = ClipSamples{};
    PutBackgroundUnder(samples_.large.Pixels(), style_.BackgroundColor());
    PutBackgroundUnder(samples_.small.Pixels(), style_.BackgroundColor());
    CompositeOverBackground(samples_.large.Pixels(), samples_.large.Bounds());
    CompositeOverBackground(samples_.small.Pixels(), samples_.small.Bounds());
  }
}

void TClipWindow::Undo() {
  Stepped(undo_.Undo());
}

void TClipWindow::Redo() {
  Stepped(undo_.Redo());
}

void TClipWindow::MultiUndo() {
  Stepped(undo_.MultiUndo(HandleOf(this)));
}

void TClipWindow::MultiRedo() {
  Stepped(undo_.MultiRedo(HandleOf(this)));
}

// Only a step that was actually taken marks the style and renders; an empty undo or redo changes
// nothing.
void TClipWindow::Stepped(bool stepped) {
  if (!stepped) {
    return;
  }
  // What the window shows now differs from what was saved.
  style_.SetModified(true);
  // Forced, because the preview flag can still read valid after the step changed the style.
  RenderSample(true);
  update();
}

void TClipWindow::ApplyToSelection(bool paragraph) {
  RegionModel* region = ActiveRegion();
  if (region == nullptr || style_.Sample() == nullptr ||
      !ApplyStyleToSelection(*style_.Sample(), *region, StyleParts::kFontAndEffects, paragraph,
                             undo_kind::kApplyFontAndEffects)) {
    Ui().Beep(kBeepExclamation);
  }
}

void TClipWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    // With Shift held, the double click also applies the text sample's paragraph format.
    ApplyToSelection((event->modifiers() & Qt::ShiftModifier) != 0);
  }
}

void TClipWindow::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  // Read before RenderSample marks the preview valid, so the bad-style box appears only after a
  // render done within this paint.
  const bool stale = !style_.PreviewValid();
  RenderSample();
  const QRect client = contentsRect();
  QPainter painter(this);
  painter.translate(client.topLeft());
  QtDeviceContext device(painter);
  const bool large = mode_ == view_mode::kFullInfo || mode_ == view_mode::kLargeIcons;
  // Full Info and Large Icons paint the large image; the other modes paint the small one.
  const PixelBuffer32& image = large ? samples_.large : samples_.small;
  // The image is painted into a square whose side is the image's width.
  const int side = image.Width();
  DisplayPixelBuffer(device, 0, 0, side, side, image.Pixels(), side, image.Height());
  const QString name = StoredNameText(style_.StyleName());
  const QString info = ClipInfoText(samples_.zoom, samples_.font_size, mode_);
  painter.setPen(palette().color(QPalette::WindowText));
  switch (mode_) {
    case view_mode::kFullInfo:
      painter.drawText(QRect(0, 0, side, side), Qt::AlignHCenter | Qt::AlignBottom, info);
      // The name strip below the image gets the window colour before the name is written on it.
      painter.fillRect(QRect(0, side, side, kNameStripHeight), palette().color(QPalette::Window));
      painter.drawText(QRect(0, side, side, kNameStripHeight), Qt::AlignCenter, name);
      break;
    case view_mode::kSmallInfo: {
      const QSize size = ClipClientSize(mode_);
      // Clears the text column to the right of the image, across the image's height.
      painter.fillRect(QRect(side, 0, size.width() - side, side),
                       palette().color(QPalette::Window));
      painter.drawText(QRect(kTextLeft, 0, size.width() - kTextLeft, kInfoTop),
                       Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, name);
      painter.drawText(QRect(kTextLeft, kInfoTop, size.width() - kTextLeft, side - kInfoTop),
                       Qt::AlignVCenter | Qt::AlignLeft, info);
      break;
    }
    default:
      painter.drawText(QRect(0, 0, side, side), Qt::AlignHCenter | Qt::AlignBottom, name);
      break;
  }
  // Reported only when this paint rendered the sample and the render marked its samples as
  // repaired.
  if (stale && samples_.repaired) {
    // Never from inside the paint: the box would paint over it.
    // The name is taken now: the style may be gone before the box shows.
    const std::string bad = StoredNameText(style_.StyleName()).toStdString();
    QMetaObject::invokeMethod(
        this,
        [this, bad] {
          MessageBoxFmt(HandleOf(this), "Style", mb::kOk | mb::kIconExclamation, "Bad style '%s'",
                        bad.c_str());
        },
        Qt::QueuedConnection);
  }
}

}  // namespace captrix
