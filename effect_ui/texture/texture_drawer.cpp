/*
 * The texture preview control. It owns a TTextureControlThread that loads the texture and renders
 * pictures, and it forwards settings to that worker. The worker's two callbacks hop back to this
 * control by queued invokeMethod. Finished pictures are converted and painted, and load reports
 * are queued by name and posted to the parent as kWmTextureLoaded. TTextureControl adds the Apply
 * command on a double click or from the right-button menu.
 */
#include "effect_ui/texture/texture_drawer.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "effect_ui/drawers/pixel_image.h"
#include "effect_ui/workers/texture_control_thread.h"
#include "shell/commands/posted_message.h"
#include "shell/dialog_base/control_notices.h"

namespace captrix {

TTextureDrawer::TTextureDrawer(QWidget* parent, int id, QSize size) : QWidget(parent) {
  RegisterControl(this, id);
  setFixedSize(size);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Both calls come from the worker and go on by queued calls to this
  // control, which stops the worker before it goes.
  worker_ = std::make_unique<TTextureControlThread>(
      size.width(), size.height(),
      [this](int result, const std::string& file_name) {
        QMetaObject::invokeMethod(
            this, [this, result, file_name] { TakeReport(result, file_name); },
            Qt::QueuedConnection);
      },
      [this](PixelBuffer32 picture) {
        // The buffer is moved into shared ownership, so the queued lambda carries a pointer rather
        // than the pixels.
        auto finished = std::make_shared<PixelBuffer32>(std::move(picture));
        QMetaObject::invokeMethod(
            this,
            [this, finished] {
              picture_ = ImageOfPixels(*finished);
              update();
            },
            Qt::QueuedConnection);
      });
  // A worker that fails to start is dropped: the setters then do nothing and paintEvent fills the
  // control with the Button colour.
  if (worker_->Start()) {
    worker_->RequestPicture();
  } else {
    worker_.reset();
  }
}

TTextureDrawer::~TTextureDrawer() {
  if (worker_) {
    worker_->Stop();
  }
}

void TTextureDrawer::SetRequest(const TextureParams& params) {
  if (worker_) {
    worker_->SetRequest(params);
  }
}

void TTextureDrawer::SetFileName(const std::string& file_name) {
  if (worker_) {
    worker_->SetFileName(file_name);
  }
}

void TTextureDrawer::SetFlags(std::uint32_t flags) {
  if (worker_) {
    worker_->SetFlags(flags);
  }
}

// Only a successful load changes loaded_name_. A name is queued only when a report is posted, so
// each name matches one parent message.
void TTextureDrawer::TakeReport(int result, const std::string& file_name) {
  if (result == 0) {
    loaded_name_ = file_name;
  }
  if (QWidget* parent = parentWidget()) {
    reported_names_.push_back(file_name);
    PostMessageTo(parent, kWmTextureLoaded, 1, result);
  }
}

std::string TTextureDrawer::TakeReportedName() {
  if (reported_names_.empty()) {
    return {};
  }
  std::string name = std::move(reported_names_.front());
  reported_names_.pop_front();
  return name;
}

void TTextureDrawer::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  if (!worker_) {
    painter.fillRect(rect(), palette().color(QPalette::Button));
    return;
  }
  // Until the first picture arrives, the control shows the Window colour.
  if (picture_.isNull()) {
    painter.fillRect(rect(), palette().color(QPalette::Window));
    return;
  }
  painter.drawImage(0, 0, picture_);
}

void TTextureControl::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    SendControlCommand(this, kTextureApplyCommand);
  }
}

// Buttons other than the right one go to the base handling; the menu's Apply sends the same
// command as a double click.
void TTextureControl::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::RightButton) {
    TTextureDrawer::mousePressEvent(event);
    return;
  }
  QMenu menu(this);
  QAction* apply = menu.addAction(QStringLiteral("Apply"));
  connect(apply, &QAction::triggered, this,
          [this] { SendControlCommand(this, kTextureApplyCommand); });
  menu.exec(event->globalPosition().toPoint());
}

}  // namespace captrix
