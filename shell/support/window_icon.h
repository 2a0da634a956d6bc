#pragma once

#include <QIcon>
#include <QImage>

namespace captrix {

// The program's window icon `id` (resources/window_icons.h) at its own
// size; null for an unknown id.
QImage WindowIconImage(int id);
// The same icon at 16 and, doubled pixel by pixel, 32 pixels.
QIcon WindowIconOf(int id);

}  // namespace captrix
