#pragma once

#include <QRect>

#include "engine/core/geometry.h"

namespace captrix {

// The program's rectangles exclude their right and bottom edges; Qt's name
// their last pixel. These convert between the two.
inline QRect ToQRect(const Rect& rect) {
  return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}

// A Qt rectangle as the program's own: right and bottom outside.
inline Rect RectOf(const QRect& rect) {
  return Rect{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

}  // namespace captrix
