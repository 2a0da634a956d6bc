/*
 * Paints the 4-point gradient preview from a cached image, which is rendered again only after the
 * colours or the size change. A left double click goes to the dialog as a colour-box click
 * carrying the preview's id. Like the dialog's other controls, the preview carries its id as its
 * object name and in its registration.
 */
#include "effect_ui/flat_gradient_window/flat_gradient_drawer.h"

#include <QMouseEvent>
#include <QPainter>

#include "shell/dialog_base/control_notices.h"
#include "shell/widgets/color_box.h"

namespace captrix {

TFlatGradientDrawer::TFlatGradientDrawer(QWidget* parent, int id, const Corners& colours)
    : QWidget(parent), id_(id), sample_(colours) {
  setObjectName(QString::number(id));
  // The image is drawn over the whole widget, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  RegisterControl(this, id);
}

void TFlatGradientDrawer::SetColors(const Corners& colours) {
  sample_.SetCorners(colours);
  // Marking the image stale defers the rendering to the next paint.
  rendered_ = false;
  update();
}

void TFlatGradientDrawer::paintEvent(QPaintEvent*) {
  if (!rendered_) {
    image_ = sample_.Image(size());
    rendered_ = true;
  }
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), image_);
}

void TFlatGradientDrawer::resizeEvent(QResizeEvent* event) {
  rendered_ = false;
  QWidget::resizeEvent(event);
}

void TFlatGradientDrawer::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    SendControlMessage(this, kWmColorBoxClicked, id_, 1);
  }
}

}  // namespace captrix
