/*
 * Paints a fixed 2 x 2 bottom-up pixel buffer into small QImage targets through PixelDisplay and
 * QtDeviceContext, then reads each target back pixel by pixel. DrawAtDepth does the painting for
 * the first two tests at four bit depths, so orientation and alpha are each checked at every
 * depth; the last test only measures text, which needs the Qt application the test program sets
 * up.
 */
#include "platform/qt/qt_device_context.h"

#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "engine/raster/pixel_display.h"

namespace captrix {
namespace {

// A 2 x 2 image, rows bottom-up: red and green at the bottom, blue and white on top.
const std::vector<Pixel32> kImage = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFFFF};

QImage DrawAtDepth(int bits_per_pixel, QImage::Format format = QImage::Format_RGB32) {
  QImage target(4, 4, format);
  target.fill(Qt::black);
  {
    // The painter lives in this block so that it is destroyed, and painting ends, before the image
    // is returned and read.
    QPainter painter(&target);
    QtDeviceContext device(painter, bits_per_pixel);
    PixelDisplay display;
    // The destination 1, 1, 3, 3 covers pixels 1 and 2 across and down, as the checks below show,
    // leaving a black border one pixel wide.
    display.Display(device, 1, 1, 3, 3, kImage, 2, 2);
  }
  return target;
}

TEST(QtDeviceContextTest, BottomUpBuffersAppearTheRightWayUp) {
  for (const int depth : {32, 24, 16, 8}) {
    SCOPED_TRACE(depth);
    // The four colours are full-strength primaries and white, so every depth is expected to give
    // them exactly.
    const QImage image = DrawAtDepth(depth);
    EXPECT_EQ(image.pixel(1, 1), qRgb(0, 0, 255)) << "top-left is the top row's first pixel";
    EXPECT_EQ(image.pixel(2, 1), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(1, 2), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(2, 2), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0)) << "nothing drawn outside the destination";
    EXPECT_EQ(image.pixel(3, 3), qRgb(0, 0, 0));
  }
}

// The engine's pixels keep 0 in their top byte (nothing left to show
// through): on a target with alpha they are opaque.
TEST(QtDeviceContextTest, PixelsAreOpaqueOnTargetsWithAlpha) {
  for (const QImage::Format format :
       {QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_RGBA8888}) {
    for (const int depth : {32, 24, 16, 8}) {
      SCOPED_TRACE(::testing::Message() << "format " << format << ", depth " << depth);
      const QImage image = DrawAtDepth(depth, format);
      EXPECT_EQ(image.pixel(1, 1), qRgba(0, 0, 255, 255));
      EXPECT_EQ(image.pixel(2, 1), qRgba(255, 255, 255, 255));
      EXPECT_EQ(image.pixel(1, 2), qRgba(255, 0, 0, 255));
      EXPECT_EQ(image.pixel(2, 2), qRgba(0, 255, 0, 255));
    }
  }
}

TEST(QtDeviceContextTest, TheDestinationClipsFromTheBottomLeft) {
  QImage target(3, 3, QImage::Format_RGB32);
  target.fill(Qt::black);
  {
    QPainter painter(&target);
    QtDeviceContext device(painter);
    PixelDisplay display;
    display.Display(device, 0, 0, 1, 1, kImage, 2, 2);
  }
  // A 1 x 1 destination shows the bitmap's lower-left pixel.
  EXPECT_EQ(target.pixel(0, 0), qRgb(255, 0, 0));
  // Only the one destination pixel is drawn.
  EXPECT_EQ(target.pixel(1, 0), qRgb(0, 0, 0));
}

TEST(QtDeviceContextTest, MeasuresTextInThePaintersFont) {
  QImage target(10, 10, QImage::Format_RGB32);
  QPainter painter(&target);
  const QtDeviceContext device(painter);
  EXPECT_EQ(device.TextWidth(""), 0);
  EXPECT_GT(device.TextWidth("WWW"), device.TextWidth("W"));
}

}  // namespace
}  // namespace captrix
