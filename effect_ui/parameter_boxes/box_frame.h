#pragma once

#include <QColor>
#include <QRect>
#include <array>

class QPainter;

namespace captrix {

// The five colours of a parameter box's frame: two rings of a light and a
// dark edge, a ring of the face colour and the inner line.
inline constexpr std::array<QRgb, 5> kBoxFrameColors = {0xFFFFFFFF, 0xFF808080, 0xFFDFDFDF,
                                                        0xFF404040, 0xFFC0C0C0};

// Paints the frame over `rect` (right and bottom exclusive): raised when
// unlinked, sunken (the edge colours swapped) when linked.
void PaintBoxFrame(QPainter& painter, const QRect& rect, bool linked);

}  // namespace captrix
