/*
 * Checks the screen's safe-area geometry and the reading of a Targa file used as the screen
 * background. The Targa helper builds an in-memory file whose 18-byte header ReadTargaHeader
 * parses first. ReadTargaPixels then needs that header and the same stream, left just after it.
 * IsAcceptedScreenTarga and TargaBufferBytes judge the header alone.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "shell/mdi/screen_geometry.h"
#include "shell/mdi/targa_background.h"

namespace captrix {
namespace {

TEST(ScreenGeometryTest, SafeAreasOfTheDefaultScreen) {
  const ScreenGeometry geometry = ComputeScreenGeometry(768, 576);
  EXPECT_EQ(geometry.title_safe, (Rect{77, 58, 691, 518}));
  EXPECT_EQ(geometry.action_safe, (Rect{38, 29, 730, 547}));
  EXPECT_EQ(geometry.screen, (Rect{0, 0, 768, 576}));
}

// A Targa file: header, then `pixel_bytes`.
std::string Targa(std::uint8_t type, std::uint16_t width, std::uint16_t height, std::uint8_t bits,
                  std::uint8_t descriptor, const std::vector<std::uint8_t>& pixel_bytes,
                  std::uint8_t id_length = 0, std::uint8_t color_map = 0) {
  // Header fields follow the Targa layout: byte 0 is the ID length, 1 the colour map type and 2
  // the image type. Bytes 12 to 15 hold width and height low byte first, 16 holds bits per pixel
  // and 17 the descriptor.
  std::string file(18, '\0');
  file[0] = static_cast<char>(id_length);
  file[1] = static_cast<char>(color_map);
  file[2] = static_cast<char>(type);
  file[12] = static_cast<char>(width & 0xFF);
  file[13] = static_cast<char>(width >> 8);
  file[14] = static_cast<char>(height & 0xFF);
  file[15] = static_cast<char>(height >> 8);
  file[16] = static_cast<char>(bits);
  file[17] = static_cast<char>(descriptor);
  file.append(pixel_bytes.begin(), pixel_bytes.end());
  return file;
}

// Accepted are only type 2 at 24 bits with descriptor 0, or at 32 bits with descriptor 8. A type
// 10 file, a 16-bit image, an ID field or a colour map are refused, even though each header reads.
TEST(TargaBackgroundTest, OnlyUncompressedTrueColourWithMatchingAlphaBitsIsAccepted) {
  struct Case {
    std::uint8_t type, bits, descriptor, id, map;
    bool accepted;
  };
  const Case cases[] = {
      {2, 24, 0, 0, 0, true},  {2, 32, 8, 0, 0, true},   {2, 32, 0, 0, 0, false},
      {2, 24, 8, 0, 0, false}, {10, 24, 0, 0, 0, false}, {2, 24, 0, 1, 0, false},
      {2, 24, 0, 0, 1, false}, {2, 16, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    std::istringstream file(Targa(c.type, 1, 1, c.bits, c.descriptor, {}, c.id, c.map));
    TargaHeader header;
    ASSERT_TRUE(ReadTargaHeader(file, header));
    EXPECT_EQ(IsAcceptedScreenTarga(header), c.accepted)
        << int{c.type} << "/" << int{c.bits} << "/" << int{c.descriptor};
  }
}

TEST(TargaBackgroundTest, A32BitImageKeepsRowsAndTurnsAlphaIntoTransparency) {
  // Pixel bytes are blue, green, red, alpha. The first pixel becomes 0x00030201, its alpha 255
  // turned into transparency 0, and the second pixel's alpha 0x40 becomes 255 - 0x40 = 0xBF.
  std::istringstream file(Targa(2, 2, 1, 32, 8, {1, 2, 3, 255, 4, 5, 6, 0x40}));
  TargaHeader header;
  ASSERT_TRUE(ReadTargaHeader(file, header));
  ScreenBackgroundImage image;
  ASSERT_EQ(ReadTargaPixels(file, header, image), 0);
  EXPECT_EQ(image.width, 2);
  EXPECT_EQ(image.height, 1);
  EXPECT_EQ(image.pixels, (std::vector<std::uint32_t>{0x00030201, 0xBF060504}));
}

TEST(TargaBackgroundTest, A24BitImageIsOpaque) {
  // 24-bit pixels carry no alpha, so each top byte is 0, meaning fully opaque.
  std::istringstream file(Targa(2, 1, 2, 24, 0, {1, 2, 3, 4, 5, 6}));
  TargaHeader header;
  ASSERT_TRUE(ReadTargaHeader(file, header));
  ScreenBackgroundImage image;
  ASSERT_EQ(ReadTargaPixels(file, header, image), 0);
  EXPECT_EQ(image.pixels, (std::vector<std::uint32_t>{0x00030201, 0x00060504}));
}

TEST(TargaBackgroundTest, AShortFileIsAReadFailureWithoutAnImage) {
  std::istringstream short_header(std::string(10, '\0'));
  TargaHeader header;
  EXPECT_FALSE(ReadTargaHeader(short_header, header));

  // A 2x2 image at 24 bits needs 12 pixel bytes but only 6 follow, so reading fails and leaves the
  // image empty with width 0.
  std::istringstream file(Targa(2, 2, 2, 24, 0, {1, 2, 3, 4, 5, 6}));
  ASSERT_TRUE(ReadTargaHeader(file, header));
  ScreenBackgroundImage image;
  EXPECT_EQ(ReadTargaPixels(file, header, image), Errors::kReadFailure);
  EXPECT_TRUE(image.pixels.empty());
  EXPECT_EQ(image.width, 0);
}

TEST(TargaBackgroundTest, AHugeHeaderAllocatesNothing) {
  // 65535 x 65535 x 4 is about 17 billion bytes, computed in 64 bits. Only 4 bytes follow, so the
  // read fails and the image holds no pixels.
  std::istringstream file(Targa(2, 65535, 65535, 32, 8, {0, 0, 0, 0}));
  TargaHeader header;
  ASSERT_TRUE(ReadTargaHeader(file, header));
  EXPECT_EQ(TargaBufferBytes(header), 65535ull * 65535ull * 4ull);
  ScreenBackgroundImage image;
  EXPECT_EQ(ReadTargaPixels(file, header, image), Errors::kReadFailure);
  EXPECT_TRUE(image.pixels.empty());
}

}  // namespace
}  // namespace captrix
