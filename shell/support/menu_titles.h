#pragma once

#include <vector>

#include "engine/core/geometry.h"

class QWidget;

namespace captrix {

// The titles of `window`'s menu bar shown (File, Edit, ..., Help), each
// as a rectangle on the screen; none when it is not a main window shown
// with a menu bar. User-interface thread only.
std::vector<Rect> MenuTitlesOf(const QWidget& window);

}  // namespace captrix
