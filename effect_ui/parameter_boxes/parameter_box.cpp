/*
 * Implements the behaviour all parameter boxes share: the widget is named and registered under its
 * id, and each paint draws the derived content with the state frame over it. Left clicks and
 * double clicks change the linked state and are sent to the dialog as kWmColorBoxClicked with the
 * box id. Other buttons fall through to QWidget.
 */
#include "effect_ui/parameter_boxes/parameter_box.h"

#include <QMouseEvent>
#include <QPainter>

#include "effect_ui/parameter_boxes/box_frame.h"
#include "resources/cursor_ids.h"
#include "shell/dialog_base/control_notices.h"
#include "shell/support/resource_cursor.h"
#include "shell/widgets/color_box.h"

namespace captrix {

ParameterBox::ParameterBox(QWidget* parent, int id) : QWidget(parent), id_(id) {
  setObjectName(QString::number(id));
  // Tells Qt the paint covers the whole widget, so no background is erased before it.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The one cursor every parameter box shares.
  setCursor(CursorOf(ResourceCursor(kFirstCursorResource)));
  RegisterControl(this, id);
}

void ParameterBox::SetLinked(bool linked) {
  const bool changed = linked != linked_;
  linked_ = linked;
  // repaint rather than update, so the new frame is on screen before the dialog hears of the
  // change.
  repaint();
  if (changed) {
    Notify(0);
  }
}

void ParameterBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Content first, then the frame, so the frame is drawn over the content's edge.
  PaintContent(painter, rect());
  PaintBoxFrame(painter, rect(), linked_);
}

void ParameterBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  linked_ = !linked_;
  repaint();
  Notify(0);
}

void ParameterBox::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mouseDoubleClickEvent(event);
    return;
  }
  linked_ = true;
  repaint();
  Notify(1);
}

void ParameterBox::Notify(int lparam) {
  SendControlMessage(this, kWmColorBoxClicked, id_, lparam);
}

}  // namespace captrix
