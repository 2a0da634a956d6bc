#pragma once

#include <QColor>
#include <QRect>
#include <cstdint>

class QImage;
class QWidget;

namespace captrix {

// A colour word (red in bits 16-23, blue in 0-7) as a colour to paint
// with; its top byte is ignored.
QColor PaintColor(std::uint32_t colour);

// Inverts the colour of the pixels of `area` inside `image` (an RGB32
// image), as the controls mark thumbs and cursors: twice restores them.
void InvertRect(QImage& image, const QRect& area);

// Tells the control's dialog that the user picked something in it: the
// control's id and the control itself, at once.
void NotifyPicked(QWidget* control, int id);

}  // namespace captrix
