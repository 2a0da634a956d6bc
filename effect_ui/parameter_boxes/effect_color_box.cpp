/*
 * Paints the colour box as the owner's colour word over the transparency grid; the word is read
 * through the pointer at each paint, so the owner's changes show at the next repaint.
 */
#include "effect_ui/parameter_boxes/effect_color_box.h"

#include <QPainter>

#include "shell/widgets/color_box.h"

namespace captrix {

TEffectColorBox::TEffectColorBox(QWidget* parent, int id, const std::uint32_t* colour)
    : ParameterBox(parent, id), colour_(colour) {}

void TEffectColorBox::PaintContent(QPainter& painter, const QRect& area) {
  PaintColorOverGrid(painter, area, *colour_);
}

}  // namespace captrix
