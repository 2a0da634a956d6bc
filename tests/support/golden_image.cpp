/*
 * Turns engine pixels into a Qt ARGB32 image of straight colour and compares it exactly with a PNG
 * in CAPTRIX_GOLDEN_DIR. When CAPTRIX_UPDATE_GOLDENS is exactly "1", it writes that PNG instead.
 * On a mismatch it counts the differing pixels, reports the first one, and saves the actual image
 * in the temp folder.
 */
#include "tests/support/golden_image.h"

#include <QDir>
#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace captrix::testing {
namespace {

QString GoldenPath(const std::string& name) {
  return QString::fromStdString(std::string(CAPTRIX_GOLDEN_DIR) + "/" + name + ".png");
}

// Rows top-down, each pixel as it renders, so that viewers show the image
// as it would look.
QImage ToImage(std::span<const Pixel32> pixels, int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Engine rows run bottom-up, so image row y reads engine row height-1-y. With height 3,
      // image row 0 reads index 2*width+x.
      const Pixel32 pixel = pixels[static_cast<std::size_t>((height - 1 - y) * width + x)];
      image.setPixel(x, y, GoldenPixelOf(pixel));
    }
  }
  return image;
}

bool UpdateRequested() {
  const char* value = std::getenv("CAPTRIX_UPDATE_GOLDENS");
  return value != nullptr && std::strcmp(value, "1") == 0;
}

}  // namespace

std::uint32_t GoldenPixelOf(Pixel32 pixel) {
  // The engine's top byte is transparency, so 0x00 there means opaque and gives alpha 255.
  const std::uint32_t alpha = 255 - (pixel >> 24);
  std::uint32_t golden = alpha << 24;
  // A fully transparent pixel keeps zero colour bytes, which also avoids dividing by zero below.
  if (alpha == 0) {
    return golden;
  }
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t premultiplied = (pixel >> shift) & 0xFF;
    // This undoes premultiplication with rounding. Byte 0x20 at alpha 64 gives (32*255+32)/64 =
    // 128 = 0x80. The min caps colour bytes that exceed the opacity at 255.
    golden |= std::min<std::uint32_t>((premultiplied * 255 + alpha / 2) / alpha, 255) << shift;
  }
  return golden;
}

::testing::AssertionResult MatchesGolden(const std::string& name, std::span<const Pixel32> pixels,
                                         int width, int height) {
  // The product is taken in size_t, so large sizes do not overflow int.
  if (pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return ::testing::AssertionFailure() << "fewer pixels than the image holds";
  }
  const QImage actual = ToImage(pixels, width, height);
  const QString path = GoldenPath(name);
  // In update mode no comparison is made; success reports the path written.
  if (UpdateRequested()) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!actual.save(path, "PNG")) {
      return ::testing::AssertionFailure() << "cannot write " << path.toStdString();
    }
    return ::testing::AssertionSuccess() << "wrote " << path.toStdString();
  }
  QImage golden(path);
  if (golden.isNull()) {
    return ::testing::AssertionFailure()
           << "no golden " << path.toStdString() << " (CAPTRIX_UPDATE_GOLDENS=1 writes it)";
  }
  // A loaded PNG may come back in another format, so it is converted so that pixel() values
  // compare like for like.
  golden = golden.convertToFormat(QImage::Format_ARGB32);
  if (golden.size() != actual.size()) {
    return ::testing::AssertionFailure() << name << ": golden has another size";
  }
  int differing = 0;
  QString first;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (golden.pixel(x, y) != actual.pixel(x, y)) {
        if (differing++ == 0) {
          first = QString("(%1, %2): golden %3, actual %4")
                      .arg(x)
                      .arg(y)
                      .arg(golden.pixel(x, y), 8, 16, QChar('0'))
                      .arg(actual.pixel(x, y), 8, 16, QChar('0'));
        }
      }
    }
  }
  if (differing == 0) {
    return ::testing::AssertionSuccess();
  }
  const QString kept = QDir::temp().filePath(QString::fromStdString(name + ".actual.png"));
  actual.save(kept, "PNG");
  return ::testing::AssertionFailure()
         << name << ": " << differing << " pixels differ, first at " << first.toStdString()
         << "; actual image kept as " << kept.toStdString();
}

}  // namespace captrix::testing
