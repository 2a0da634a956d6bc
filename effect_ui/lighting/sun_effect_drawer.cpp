/*
 * Draws the lighting preview and lets the user pick the light's direction on it. TSunEffectDrawer
 * keeps clamped light values and passes each change, together with the present size, to a
 * TSunControlThread. The finished picture comes back to TakePicture on the user-interface thread
 * and is kept until the next one arrives. When the worker cannot start, paintEvent renders the
 * disc itself. TSunControl adds the mouse: left presses and drags call Pick, which updates the
 * preview and notifies the dialog.
 */
#include "effect_ui/lighting/sun_effect_drawer.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <memory>

#include "effect_ui/drawers/pixel_image.h"
#include "effect_ui/drawers/sun_disc.h"
#include "effect_ui/lighting/sun_values.h"
#include "effect_ui/workers/sun_control_thread.h"
#include "shell/dialog_base/control_notices.h"
#include "shell/widgets/color_box.h"

namespace captrix {

TSunEffectDrawer::TSunEffectDrawer(QWidget* parent, int id, const ShownLights& lights)
    : QWidget(parent), id_(id), lights_(ClampLights(lights)) {
  RegisterControl(this, id);
  // Marked opaque because paintEvent covers the whole control with either the picture or a blue
  // fill.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The worker's picture comes back by a queued call to this control,
  // which stops the worker before it goes.
  worker_ =
      std::make_unique<TSunControlThread>([this](PixelBuffer32 picture, const SunRequest& shown) {
        // The picture travels in a shared pointer so that the queued lambda can carry it by copy.
        auto finished = std::make_shared<PixelBuffer32>(std::move(picture));
        QMetaObject::invokeMethod(
            this, [this, finished, shown] { TakePicture(*finished, shown); }, Qt::QueuedConnection);
      });
  if (!worker_->Start()) {
    // Without a worker, Request only schedules a repaint, and paintEvent draws the disc.
    worker_.reset();
  }
}

TSunEffectDrawer::~TSunEffectDrawer() {
  if (worker_) {
    worker_->Stop();
  }
}

void TSunEffectDrawer::SetLight(const ShownLights& lights) {
  lights_ = ClampLights(lights);
  Request();
}

void TSunEffectDrawer::Request() {
  if (worker_) {
    worker_->Request(SunRequest{lights_, width(), height()});
  } else {
    update();
  }
}

void TSunEffectDrawer::TakePicture(const PixelBuffer32& picture, const SunRequest& shown) {
  // A picture of a size the control no longer has is dropped; the request
  // of the new size follows it.
  if (shown.width != width() || shown.height != height() || picture.Width() == 0) {
    return;
  }
  picture_ = ImageOfPixels(picture);
  update();
}

void TSunEffectDrawer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Request();
}

void TSunEffectDrawer::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  if (!worker_) {
    // The fallback disc is made on the first paint and reused after that.
    if (!own_disc_) {
      own_disc_ = std::make_unique<SunDisc>();
    }
    own_disc_->SetLights(lights_);
    const PixelBuffer32 drawn = own_disc_->Render(width(), height());
    picture_ = drawn.Width() > 0 ? ImageOfPixels(drawn) : QImage();
  }
  // Blue shows while no picture of the present size exists, for example just after a resize and
  // before the worker answers.
  if (picture_.isNull() || picture_.size() != size()) {
    painter.fillRect(rect(), QColor(0, 0, 255));
    return;
  }
  painter.drawImage(0, 0, picture_);
}

TSunControl::TSunControl(QWidget* parent, int id, const ShownLights& lights)
    : TSunEffectDrawer(parent, id, lights) {
  setCursor(Qt::CrossCursor);
}

void TSunControl::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    dragging_ = true;
    Pick(event->position().toPoint());
    return;
  }
  if (event->button() == Qt::RightButton) {
    QMenu menu(this);
    QAction* apply = menu.addAction(QStringLiteral("Apply"));
    // The menu's Apply only sends kApplyCommand; the dialog then re-posts its notice.
    connect(apply, &QAction::triggered, this, [this] { SendControlCommand(this, kApplyCommand); });
    menu.exec(event->globalPosition().toPoint());
    return;
  }
  // Other buttons get the plain widget handling.
  TSunEffectDrawer::mousePressEvent(event);
}

void TSunControl::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_) {
    Pick(event->position().toPoint());
  }
}

void TSunControl::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    dragging_ = false;
  }
}

void TSunControl::Pick(const QPoint& at) {
  const PickedLight picked =
      PickLight(at.x(), at.y(), width(), height(), SunDisc::Radius(width(), height()));
  // Diffuse, matte and shine keep their values; only the direction changes.
  ShownLights lights = Lights();
  lights[kElevation] = picked.elevation;
  lights[kAzimuth] = picked.azimuth;
  SetLight(lights);
  // The notice carries this control's id, which TSunDialog::event compares with kSunControlId.
  SendControlMessage(this, kWmColorBoxClicked, Id(), 0);
}

}  // namespace captrix
