/*
 * Implements the effect list preview: a fixed-size widget that shares a reference to the edited
 * list and, on each paint, renders its sample into a pixel buffer of its own and displays it.
 * Setup runs once, recording the client size and allocating the buffer, and painting calls it when
 * nobody has. Render clears the buffer to transparent, lets the subclass draw its sample, then
 * lays the background under the result. The text subclass keeps a sample line built in its font's
 * code page, and the shape subclass draws its own clone of an object.
 */
#include "effect_ui/previews/effect_list_example.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <new>

#include "effect_ui/previews/preview_render.h"
#include "engine/raster/pixel_display.h"
#include "engine/support/resource_strings.h"
#include "platform/fonts/code_page.h"
#include "platform/qt/qt_device_context.h"
#include "resources/string_ids.h"
#include "shell/dialog_base/control_notices.h"

namespace captrix {

TEffectListExample::TEffectListExample(QWidget* parent, TLNEffectList& shown,
                                       std::uint32_t background)
    : QWidget(parent), shown_(EffectListRef::Share(&shown)), background_(background) {
  setObjectName(QString::number(kId));
  setFixedSize(kWidth, kHeight);
  setAttribute(Qt::WA_OpaquePaintEvent);
  RegisterControl(this, kId);
}

TEffectListExample::~TEffectListExample() = default;

void TEffectListExample::Setup() {
  // Returns at once after the first call, so width_, height_ and the buffer keep the size first
  // seen, even after a resize.
  if (set_up_) {
    return;
  }
  set_up_ = true;
  width_ = width();
  height_ = height();
  try {
    // One pixel per client point: the fixed 320 x 96 gives 30720 pixels.
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
                   kTransparentPixel);
  } catch (const std::bad_alloc&) {
    pixels_.clear();  // painted as its outline only
  }
  SetupSample();
}

void TEffectListExample::Render(std::span<Pixel32> pixels, const Rect& bounds, const Rect& clip) {
  // The whole buffer is cleared on each render, even when only the clip is being repainted.
  std::fill(pixels.begin(), pixels.end(), kTransparentPixel);
  RenderSample(pixels, bounds, clip);
  FinishPreview(pixels, bounds, background_);
}

void TEffectListExample::paintEvent(QPaintEvent* event) {
  Setup();
  QPainter painter(this);
  // An empty buffer from a failed allocation, or a zero size, draws only the outline; the -1
  // adjustment keeps the rectangle's right and bottom lines inside the widget.
  if (pixels_.empty() || width_ <= 0 || height_ <= 0) {
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    return;
  }
  const Rect bounds{0, 0, width_, height_};
  const QRect area = event->rect();
  // Qt's right and bottom are inclusive while Rect's are exclusive, hence the + 1; a full paint of
  // 320 x 96 gives right 319 + 1 = 320.
  const Rect clip =
      Intersect(bounds, Rect{area.left(), area.top(), area.right() + 1, area.bottom() + 1});
  Render(pixels_, bounds, clip);
  QtDeviceContext device(painter);
  DisplayPixelBuffer(device, 0, 0, width_, height_, pixels_, width_, height_);
}

// --- Text -------------------------------------------------------------------------

TEffectListExampleF::TEffectListExampleF(QWidget* parent, TLFont& font, TLNEffectList& shown,
                                         std::uint32_t background)
    : TEffectListExample(parent, shown, background), font_(FontRef::Share(&font)) {
  // font_ is set before the body runs, which CodePage needs; the resource text is converted from
  // UTF-8 into that code page.
  SetText(Utf8ToCodePage(CodePage(), LoadResString(ids::kFontSampleText)));
}

TEffectListExampleF::~TEffectListExampleF() = default;

int TEffectListExampleF::CodePage() const {
  return CodePageOfCharset(font_->LogicalFont().lfCharSet);
}

void TEffectListExampleF::SetText(std::string_view text) {
  std::unique_ptr<TLString> line = MakeSampleLine(text, *font_, Shown());
  // A failed build keeps the old line, so the sample changes only when a new line exists; the
  // repaint is requested either way.
  if (line != nullptr) {
    line_ = std::move(line);
  }
  update();
}

std::string TEffectListExampleF::GetText() const {
  // Without a line the text is empty.
  return line_ != nullptr ? SampleLineText(*line_) : std::string();
}

void TEffectListExampleF::RenderSample(std::span<Pixel32> pixels, const Rect& bounds,
                                       const Rect& clip) {
  if (line_ != nullptr) {
    RenderSampleLine(*line_, Shown(), pixels, bounds, clip);
  }
}

void TEffectListExampleF::SetupSample() {
  if (line_ != nullptr) {
    // Runs from Setup, so the line is cut to the widget's width at that time.
    TrimSampleLine(*line_, width());
  }
}

// --- Shape ------------------------------------------------------------------------

TEffectListExampleO::TEffectListExampleO(QWidget* parent, const TGObject& object,
                                         TLNEffectList& shown, std::uint32_t background)
    : TEffectListExample(parent, shown, background), copy_(object.Clone()) {}

TEffectListExampleO::~TEffectListExampleO() = default;

void TEffectListExampleO::RenderSample(std::span<Pixel32> pixels, const Rect& bounds,
                                       const Rect& clip) {
  if (copy_ != nullptr) {
    // A null clone draws nothing, leaving only the background.
    RenderObjectSample(*copy_, Shown(), pixels, bounds, clip);
  }
}

}  // namespace captrix
