#pragma once

#include <QRect>

#include "engine/core/geometry.h"

namespace captrix {

// Our rectangles exclude their right and bottom edges; Qt's name their
// last pixel. These convert between the two.
inline QRect ToQRect(const Rect& rect) {
  return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

inline Rect ToRect(const QRect& rect) {
  return Rect{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

}  // namespace captrix
