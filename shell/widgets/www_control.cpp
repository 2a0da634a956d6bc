/*
 * Draws its text as a link and hands a left click to the desktop to open. The widget paints its
 * whole rectangle itself: the button face first, then the text in the link colour.
 */
#include "shell/widgets/www_control.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

#include "shell/dialog_base/control_notices.h"
#include "shell/widgets/control_colors.h"

namespace captrix {
namespace {

// The link colour, a colour reference (blue).
constexpr std::uint32_t kLinkColor = 0xFF0000;

}  // namespace

TEwwwControl::TEwwwControl(QWidget* parent, int id, const QString& text)
    : QWidget(parent), id_(id), text_(text) {
  setCursor(Qt::PointingHandCursor);
  RegisterControl(this, id);
}

QSize TEwwwControl::sizeHint() const {
  const QFontMetrics metrics = fontMetrics();
  // The hint is exactly the text's width and one line's height, so a layout gives the link no
  // spare room.
  return {metrics.horizontalAdvance(text_), metrics.height()};
}

void TEwwwControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Button));
  painter.setPen(FromColorReference(kLinkColor));
  painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text_);
}

void TEwwwControl::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    // Whether the desktop could open it is not reported.
    QDesktopServices::openUrl(QUrl::fromUserInput(text_));
  }
  // The base handler still runs for every button, after the open.
  QWidget::mousePressEvent(event);
}

}  // namespace captrix
