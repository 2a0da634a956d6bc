#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>

#include "shell/mdi/screen_geometry.h"
#include "shell/mdi/targa_background.h"

class QPainter;

namespace captrix {

// Where the video screen stands in the MDI client's viewport: centred, at
// its own size, or scaled down with its proportions kept when the viewport
// is smaller. Empty for an empty screen or viewport.
QRect ScreenPlacement(const QSize& viewport, int screen_w, int screen_h);

// The screen background as Qt draws it: rows top-down, straight colour
// with the opacity (255 - transparency) as alpha. Null for no image.
QImage ScreenBackgroundToImage(const ScreenBackgroundImage& image);

// Paints the video screen into `target`: its colour (a colour reference,
// red in the lowest byte), the background image over it, then the
// action-safe and title-safe rectangles as dashed frames, all scaled from
// screen pixels to `target`.
void PaintScreen(QPainter& painter, const QRect& target, const ScreenGeometry& geometry,
                 std::uint32_t color_ref, const QImage& background);

}  // namespace captrix
