/*
 * Wraps a line edit so that right-button presses, releases and moves go to callbacks supplied by
 * its owner. Left-button events fall through to the base class, and the context menu is swallowed.
 * An empty handler is skipped, so a field built without handlers still consumes right-button
 * presses and releases but does nothing with them.
 */
#include "shell/numeric_edits/drag_line_edit.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionFrame>

namespace captrix {
namespace {

// The margin a line edit keeps between its contents rectangle and its text.
constexpr int kLineEditTextMargin = 2;

}  // namespace

DragLineEdit::DragLineEdit(QWidget* parent, Handlers handlers)
    : QLineEdit(parent), handlers_(std::move(handlers)) {}

int DragLineEdit::TextLeft() const {
  QStyleOptionFrame option;
  initStyleOption(&option);
  const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
  // The contents rectangle, any text margins and the fixed inner margin together give the x of the
  // first character, which is where LocateDragChar starts measuring.
  return contents.left() + textMargins().left() + kLineEditTextMargin;
}

void DragLineEdit::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    if (handlers_.right_pressed) {
      handlers_.right_pressed(event->position().toPoint());
    }
    event->accept();
    return;
  }
  QLineEdit::mousePressEvent(event);
}

void DragLineEdit::mouseMoveEvent(QMouseEvent* event) {
  // Moves with any button reach the handler. Only a true result keeps the base class from
  // extending a selection.
  if (handlers_.moved && handlers_.moved(event->position().toPoint())) {
    event->accept();
    return;
  }
  QLineEdit::mouseMoveEvent(event);
}

void DragLineEdit::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    if (handlers_.right_released) {
      handlers_.right_released();
    }
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void DragLineEdit::contextMenuEvent(QContextMenuEvent* event) {
  // The right button drags digits.
  event->accept();
}

}  // namespace captrix
