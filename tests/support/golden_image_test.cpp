#include "tests/support/golden_image.h"

#include <gtest/gtest.h>

namespace captrix::testing {
namespace {

// Goldens hold what the pixels show: straight colour under the opacity.
TEST(GoldenImageTest, PixelsAreWrittenAsTheyRender) {
  struct Case {
    Pixel32 pixel;
    std::uint32_t golden;
  };
  const Case cases[] = {
      {0x00123456, 0xFF123456},  // opaque: as it is
      {kTransparentPixel, 0x00000000},
      {0x807F7F7F, 0x7FFFFFFF},  // white at half coverage
      {0xBF200010, 0x40800040},  // a quarter: each byte times 255 / 64, rounded
      {0xFE000100, 0x0100FF00},
      {0xF0FF0000, 0x0FFF0000},  // more colour than opacity: at most 255
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GoldenPixelOf(c.pixel), c.golden) << std::hex << c.pixel;
  }
}

}  // namespace
}  // namespace captrix::testing
