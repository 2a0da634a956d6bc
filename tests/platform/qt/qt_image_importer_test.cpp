#include "platform/qt/qt_image_importer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <fstream>
#include <string>
#include <vector>

namespace captrix {
namespace {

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
  EXPECT_EQ(pixels, (std::vector<std::uint32_t>{0xFF0000FF, 0xFFFFFFFF, 0xFFFF0000, 0x8000FF00}));

  std::vector<std::uint32_t> wrong(3);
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

TEST_F(QtImageImporterTest, FilterListStartsWithAllSupportedImages) {
  std::string filters;
  ASSERT_EQ(importer_.GetFilterList(filters), hr::kOk);
  EXPECT_TRUE(filters.starts_with("All supported images|")) << filters;
  const std::size_t all_end = filters.find('|', filters.find('|') + 1);
  ASSERT_NE(all_end, std::string::npos);
  const std::string all = filters.substr(0, all_end);
  EXPECT_NE(all.find("*.png"), std::string::npos) << all;
  EXPECT_NE(all.find("*.jpg"), std::string::npos) << all;
  EXPECT_NE(filters.find("|PNG image (*.png)|*.png|"), std::string::npos) << filters;
  EXPECT_TRUE(filters.ends_with('|'));
}

TEST(ImageImporterInstallTest, InstalledImporterIsShared) {
  EXPECT_EQ(InstalledImageImporter(), nullptr);
  auto importer = std::make_shared<QtImageImporter>();
  InstallImageImporter(importer);
  EXPECT_EQ(InstalledImageImporter(), importer);
  InstallImageImporter(nullptr);
  EXPECT_EQ(InstalledImageImporter(), nullptr);
}

}  // namespace
}  // namespace captrix
