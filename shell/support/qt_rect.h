#pragma once

#include <QRect>

#include "engine/core/geometry.h"

namespace captrix {

// A Qt rectangle as the program's own: right and bottom outside.
inline Rect RectOf(const QRect& rect) {
  return Rect{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

}  // namespace captrix
