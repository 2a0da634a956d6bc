// The video screen as the MDI client draws it behind the document windows.
#include "shell/mdi/screen_painting.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace captrix {
namespace {

TEST(ScreenPlacement, CentresTheScreenAtItsOwnSizeOrScalesItDown) {
  EXPECT_EQ(ScreenPlacement(QSize(1000, 800), 768, 576), QRect(116, 112, 768, 576));
  // Half as much room: half the size, proportions kept.
  EXPECT_EQ(ScreenPlacement(QSize(384, 400), 768, 576), QRect(0, 56, 384, 288));
  EXPECT_TRUE(ScreenPlacement(QSize(0, 0), 768, 576).isEmpty());
  EXPECT_TRUE(ScreenPlacement(QSize(100, 100), 0, 576).isEmpty());
}

TEST(ScreenBackgroundToImage, TurnsRowsTopDownAndTransparencyIntoAlpha) {
  ScreenBackgroundImage image;
  image.width = 2;
  image.height = 2;
  // Bottom row first: a clear blue pixel and a half-transparent green one;
  // then the top row, opaque red and opaque white.
  image.pixels = {0xFF0000FF, 0x8000FF00, 0x00FF0000, 0x00FFFFFF};
  const QImage converted = ScreenBackgroundToImage(image);
  ASSERT_EQ(converted.size(), QSize(2, 2));
  EXPECT_EQ(converted.pixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(converted.pixel(1, 0), 0xFFFFFFFFu);
  EXPECT_EQ(converted.pixel(0, 1), 0x000000FFu);
  EXPECT_EQ(converted.pixel(1, 1), 0x7F00FF00u);
  EXPECT_TRUE(ScreenBackgroundToImage({}).isNull());
  image.pixels.pop_back();  // fewer pixels than the size says
  EXPECT_TRUE(ScreenBackgroundToImage(image).isNull());
}

class PaintScreenTest : public ::testing::Test {
 protected:
  // A 40x20 screen painted at its own size at (10, 10) of a grey field.
  QImage Paint(const QImage& background) const {
    QImage field(60, 40, QImage::Format_RGB32);
    field.fill(Qt::gray);
    QPainter painter(&field);
    PaintScreen(painter, QRect(10, 10, 40, 20), ComputeScreenGeometry(40, 20), 255, background);
    return field;
  }
};

TEST_F(PaintScreenTest, FillsTheScreenWithItsColourAndFramesTheSafeAreas) {
  const QImage field = Paint({});
  EXPECT_EQ(field.pixel(5, 5), QColor(Qt::gray).rgb()) << "outside the screen";
  EXPECT_EQ(field.pixel(10, 10), 0xFFFF0000u) << "colour reference 255 is pure red";
  EXPECT_EQ(field.pixel(30, 20), 0xFFFF0000u) << "inside the title-safe area";
  // Action-safe {2, 1, 38, 19} and title-safe {4, 2, 36, 18}: their left
  // edges are lines of black and white dashes.
  for (const int x : {10 + 2, 10 + 4}) {
    const QRgb line = field.pixel(x, 20);
    EXPECT_TRUE(line == 0xFF000000u || line == 0xFFFFFFFFu) << x;
  }
  EXPECT_EQ(field.pixel(10 + 3, 20), 0xFFFF0000u) << "between the two frames";
}

TEST_F(PaintScreenTest, DrawsTheBackgroundImageOverTheColour) {
  QImage background(40, 20, QImage::Format_ARGB32);
  background.fill(QColor(0, 0, 255));
  background.setPixel(0, 0, qRgba(0, 0, 0, 0));  // clear: the colour shows
  const QImage field = Paint(background);
  EXPECT_EQ(field.pixel(10, 10), 0xFFFF0000u);
  EXPECT_EQ(field.pixel(11, 10), 0xFF0000FFu);
  EXPECT_EQ(field.pixel(30, 20), 0xFF0000FFu);
}

}  // namespace
}  // namespace captrix
