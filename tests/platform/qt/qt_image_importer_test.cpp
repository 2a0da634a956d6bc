/*
 * Writes small image files into a temporary folder, opens them through QtImageImporter and checks
 * size, pixel order and the results of failures. QImage makes the ordinary files; ChunkCrc,
 * BigEndian, Chunk and PngHeaderOnly assemble the others byte by byte, since their headers must
 * promise more than they hold. The last test changes the process-wide installed importer and sets
 * it back to none.
 */
#include "platform/qt/qt_image_importer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <fstream>
#include <string>
#include <vector>

namespace captrix {
namespace {

// A fresh fixture per test gives each test its own folder, removed when the fixture is destroyed.
class QtImageImporterTest : public ::testing::Test {
 protected:
  QTemporaryDir folder_;
  QtImageImporter importer_;
};

TEST_F(QtImageImporterTest, ReadsPixelsBottomUpWithAlpha) {
  // 2 x 2: top row red (opaque) and half-transparent green, bottom row blue and white.
  QImage picture(2, 2, QImage::Format_ARGB32);
  picture.setPixel(0, 0, qRgba(255, 0, 0, 255));
  picture.setPixel(1, 0, qRgba(0, 255, 0, 128));
  picture.setPixel(0, 1, qRgba(0, 0, 255, 255));
  picture.setPixel(1, 1, qRgba(255, 255, 255, 255));
  const QString path = folder_.filePath("texture.png");
  ASSERT_TRUE(picture.save(path));

  std::unique_ptr<ImportedImage> image;
  ASSERT_EQ(importer_.Open(path.toStdString(), -1, image), hr::kOk);
  std::int32_t width = 0;
  std::int32_t height = 0;
  ASSERT_EQ(image->GetSize(width, height), hr::kOk);
  EXPECT_EQ(width, 2);
  EXPECT_EQ(height, 2);
  std::vector<std::uint32_t> pixels(4);
  ASSERT_EQ(image->CopyPixels(pixels), hr::kOk);
  // Bottom row first, each pixel as alpha, red, green, blue from the top byte: blue is 0xFF0000FF,
  // and the green at alpha 128 stays 0x8000FF00, its colour not scaled by alpha.
  EXPECT_EQ(pixels, (std::vector<std::uint32_t>{0xFF0000FF, 0xFFFFFFFF, 0xFFFF0000, 0x8000FF00}));

  std::vector<std::uint32_t> wrong(3);
  // Three slots for a 2 x 2 image, which has four pixels, are refused.
  EXPECT_EQ(image->CopyPixels(wrong), hr::kInvalidParameter);
}

TEST_F(QtImageImporterTest, RefusesMissingAndDamagedFiles) {
  std::unique_ptr<ImportedImage> image;
  EXPECT_EQ(importer_.Open(folder_.filePath("missing.png").toStdString(), -1, image),
            hr::kFileNotFound);
  const QString path = folder_.filePath("damaged.png");
  std::ofstream(path.toStdString()) << "\x89PNG\r\n\x1a\n not really";
  EXPECT_TRUE(Failed(importer_.Open(path.toStdString(), -1, image)));
  EXPECT_EQ(image, nullptr);
}

// The CRC of a PNG chunk over its type and data.
std::uint32_t ChunkCrc(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char c : bytes) {
    crc ^= static_cast<std::uint8_t>(c);
    for (int bit = 0; bit < 8; ++bit) {
      // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial
      // is folded in only for a set bit.
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
  }
  return ~crc;
}

// PNG stores numbers most significant byte first; each cast keeps the low eight bits of the
// shifted value, so 12000 (0x2EE0) gives 00 00 2E E0.
std::string BigEndian(std::uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
          static_cast<char>(value >> 8), static_cast<char>(value)};
}

// The length counts only the data, while the CRC also covers the four-byte type.
std::string Chunk(const std::string& type, const std::string& data) {
  return BigEndian(static_cast<std::uint32_t>(data.size())) + type + data +
         BigEndian(ChunkCrc(type + data));
}

// A PNG file of 8-bit RGBA whose header says `width` x `height`, with the
// start of a stream of image data and nothing more.
std::string PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
  const std::string header =
      BigEndian(width) + BigEndian(height) + std::string("\x08\x06", 2) + std::string(3, '\0');
  return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) +
         Chunk("IDAT", std::string("\x78\x9c", 2)) + Chunk("IEND", "");
}

// An image too large to decode is told by its size and as out of memory,
// not as a file that cannot be read; a damaged one of a size that fits
// fails as it is.
TEST_F(QtImageImporterTest, AnImageTooLargeToDecodeIsOutOfMemory) {
  const QString huge = folder_.filePath("huge.png");
  std::ofstream(huge.toStdString(), std::ios::binary) << PngHeaderOnly(12000, 12000);
  std::unique_ptr<ImportedImage> image;
  ASSERT_EQ(importer_.Open(huge.toStdString(), -1, image), hr::kOk);
  std::int32_t width = 0;
  std::int32_t height = 0;
  ASSERT_EQ(image->GetSize(width, height), hr::kOk);
  EXPECT_EQ(width, 12000);
  EXPECT_EQ(height, 12000);
  // 12000 x 12000 is 144,000,000 pixels. An empty buffer would otherwise be refused as the wrong
  // size, so kOutOfMemory shows the size is judged first.
  EXPECT_EQ(image->CopyPixels({}), hr::kOutOfMemory);

  const QString cut = folder_.filePath("cut.png");
  std::ofstream(cut.toStdString(), std::ios::binary) << PngHeaderOnly(20, 10);
  ASSERT_EQ(importer_.Open(cut.toStdString(), -1, image), hr::kOk);
  std::vector<std::uint32_t> pixels(200);
  // At 20 x 10 the buffer of 200 fits, so the missing image data is what fails.
  EXPECT_EQ(image->CopyPixels(pixels), hr::kFail);
}

TEST_F(QtImageImporterTest, FilterListStartsWithAllSupportedImages) {
  std::string filters;
  ASSERT_EQ(importer_.GetFilterList(filters), hr::kOk);
  EXPECT_TRUE(filters.starts_with("All supported images|")) << filters;
  // The search for the second '|' starts after the first, so `all` is the first label and its
  // patterns.
  const std::size_t all_end = filters.find('|', filters.find('|') + 1);
  ASSERT_NE(all_end, std::string::npos);
  const std::string all = filters.substr(0, all_end);
  EXPECT_NE(all.find("*.png"), std::string::npos) << all;
  EXPECT_NE(all.find("*.jpg"), std::string::npos) << all;
  EXPECT_NE(filters.find("|PNG image (*.png)|*.png|"), std::string::npos) << filters;
  EXPECT_TRUE(filters.ends_with('|'));
}

TEST(ImageImporterInstallTest, InstalledImporterIsShared) {
  // Nothing may be installed before this test, and it uninstalls at the end so later tests find
  // none.
  EXPECT_EQ(InstalledImageImporter(), nullptr);
  auto importer = std::make_shared<QtImageImporter>();
  InstallImageImporter(importer);
  EXPECT_EQ(InstalledImageImporter(), importer);
  InstallImageImporter(nullptr);
  EXPECT_EQ(InstalledImageImporter(), nullptr);
}

}  // namespace
}  // namespace captrix
