/*
 * Checks how 32-bit 0xRRGGBB pixels become device bitmaps: choosing an output depth from the
 * screen, the 240-entry palette, the 8-bit dithered, 16-bit and 24-bit conversions with their row
 * padding and length checks, and PixelDisplay, which draws through a DeviceContext. The
 * conversions take the image's screen position so the 8 x 8 dither pattern lines up with screen
 * coordinates, rows running upward from memory row 0. A recording device keeps what PixelDisplay
 * hands over, so tests can check the header, area and pixel pointer.
 */
#include "engine/raster/pixel_display.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace captrix {
namespace {

TEST(DisplayDepthTest, ChosenFromTheScreenDepth) {
  // Up to 8 bits gives the dithered palette mode and 15 or 16 bits the 16-bit mode; at 24 or 32
  // bits the second argument selects 32-bit output from 4 upward and 24-bit below.
  EXPECT_EQ(ChooseDisplayDepth(1, 4), DisplayDepth::k8BitDithered);
  EXPECT_EQ(ChooseDisplayDepth(8, 4), DisplayDepth::k8BitDithered);
  EXPECT_EQ(ChooseDisplayDepth(15, 4), DisplayDepth::k16Bit);
  EXPECT_EQ(ChooseDisplayDepth(16, 4), DisplayDepth::k16Bit);
  EXPECT_EQ(ChooseDisplayDepth(24, 3), DisplayDepth::k24Bit);
  EXPECT_EQ(ChooseDisplayDepth(32, 0), DisplayDepth::k24Bit);
  EXPECT_EQ(ChooseDisplayDepth(24, 4), DisplayDepth::k32Bit);
  EXPECT_EQ(ChooseDisplayDepth(32, 10), DisplayDepth::k32Bit);
}

TEST(DisplayPaletteTest, LevelsOfRedGreenAndBlue) {
  // Red takes 6 levels, green 8 and blue 5, so 6 x 8 x 5 = 240 entries; the last, (5 x 8 + 7) x 5
  // + 4 = 239, is white.
  const auto& palette = DisplayPalette();
  EXPECT_EQ(palette[0].red, 0);
  EXPECT_EQ(palette[239].red, 255);
  EXPECT_EQ(palette[239].green, 255);
  EXPECT_EQ(palette[239].blue, 255);
  // Entry (r * 8 + g) * 5 + b with r = 2, g = 3, b = 1.
  const PaletteEntry& entry = palette[(2 * 8 + 3) * 5 + 1];
  EXPECT_EQ(entry.red, 2 * 255 / 5);
  EXPECT_EQ(entry.green, 3 * 255 / 7);
  EXPECT_EQ(entry.blue, 1 * 255 / 4);
  EXPECT_EQ(entry.flags, 0);
}

// An 8 x 8 image of one colour covers every dither value once.
std::vector<Pixel32> Solid8x8(Pixel32 colour) {
  return std::vector<Pixel32>(64, colour);
}

TEST(ConvertTo8BitTest, BlackAndRedAreTheSameForEveryDitherValue) {
  // Full or zero channels sit exactly on a level, so no dither value moves them: red 0xFF is index
  // (5 x 8 + 0) x 5 + 0 = 200.
  for (const auto& [colour, entry] : {std::pair<Pixel32, int>{0x000000, 0}, {0xFF0000, 200}}) {
    const auto bits = ConvertTo8BitDithered(Solid8x8(colour), 8, 8, 0, 8);
    ASSERT_EQ(bits.size(), 64u);
    for (const std::uint8_t index : bits) {
      EXPECT_EQ(index, entry) << std::hex << colour;
    }
  }
}

TEST(ConvertTo8BitTest, WhiteIsDitheredInGreenAndBlue) {
  const auto bits = ConvertTo8BitDithered(Solid8x8(0xFFFFFF), 8, 8, 0, 8);
  for (const std::uint8_t index : bits) {
    const int r = index / 40;
    const int g = (index / 5) % 8;
    const int b = index % 5;
    EXPECT_EQ(r, 5);
    EXPECT_TRUE(g == 6 || g == 7) << int(index);
    EXPECT_TRUE(b == 3 || b == 4) << int(index);
  }
  // Dither value 0 (screen x 0, y 7) gives the lower entry, 63 (x 0, y 0) the upper.
  EXPECT_EQ(bits[0], (5 * 8 + 6) * 5 + 3);  // memory row 0 is screen row 7
  EXPECT_EQ(bits[7 * 8], (5 * 8 + 7) * 5 + 4);
}

TEST(ConvertTo8BitTest, RowsArePaddedToFourBytes) {
  const std::vector<Pixel32> pixels(5 * 2, 0xFF0000);
  // A 5-byte row is padded to 8, so two rows take 16: bytes 0..4 hold the red index 200, bytes
  // 5..7 are zero, and row 1 starts at 8.
  const auto bits = ConvertTo8BitDithered(pixels, 5, 2, 0, 2);
  ASSERT_EQ(bits.size(), 16u);
  EXPECT_EQ(bits[4], 200);
  EXPECT_EQ(bits[5], 0);
  EXPECT_EQ(bits[8], 200);
}

TEST(ConvertTo16BitTest, AddsTheDitherAndSaturates) {
  // Screen (0, 0) has dither 63, so e = 7; screen (0, 7) has 0.
  const std::vector<Pixel32> pixels = {0x00FC0801, 0x00FC0801};
  const auto bits = ConvertTo16Bit(pixels, 1, 2, 0, 8);  // rows are screen y 7 and 6
  ASSERT_EQ(bits.size(), 4u);                            // rows padded to even pixels
  // Packs 5 bits each of blue (low), green and red into one word, as the expected values are
  // built.
  const auto word = [](std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return static_cast<std::uint16_t>((b >> 3) | ((g >> 3) << 5) | ((r >> 3) << 10));
  };
  EXPECT_EQ(bits[0], word(0xFC, 0x08, 0x01));          // e = 0
  // 0xFC + 6 = 0x102 is clamped to 0xFF, while green and blue simply gain 6.
  EXPECT_EQ(bits[2], word(0xFF, 0x08 + 6, 0x01 + 6));  // screen (0, 6): 48 / 8 = 6
}

TEST(ConvertTo24BitTest, CopiesBlueGreenRedAndPadsRows) {
  const std::vector<Pixel32> pixels = {0xAA112233, 0xBB445566, 0xCC778899};
  // Three pixels make 9 bytes plus 3 AND 3 = 3 padding bytes; each pixel's top byte is dropped and
  // the order is blue, green, red.
  const auto bits = ConvertTo24Bit(pixels, 3, 1);
  // Each row is followed by (width AND 3) padding bytes.
  EXPECT_EQ(bits, (std::vector<std::uint8_t>{0x33, 0x22, 0x11, 0x66, 0x55, 0x44, 0x99, 0x88, 0x77,
                                             0, 0, 0}));
}

// The conversions refuse pixels fewer than their size, and give nothing for
// an empty size.
TEST(ConversionSpanTest, PixelsFewerThanTheSizeAreRefused) {
  const std::vector<Pixel32> pixels(5, 0x00FFFFFF);
  // 5 pixels are fewer than 3 x 2 = 6; 2^20 x 2^20 = 2^40 pixels is refused as well.
  EXPECT_THROW(ConvertTo8BitDithered(pixels, 3, 2, 0, 2), std::length_error);
  EXPECT_THROW(ConvertTo16Bit(pixels, 3, 2, 0, 2), std::length_error);
  EXPECT_THROW(ConvertTo24Bit(pixels, 3, 2), std::length_error);
  EXPECT_THROW(ConvertTo24Bit(pixels, 1 << 20, 1 << 20), std::length_error);
  // Zero or negative width or height gives an empty result rather than an error.
  for (const auto& [width, height] : {std::pair{0, 5}, std::pair{-3, 2}, std::pair{2, -1}}) {
    EXPECT_TRUE(ConvertTo8BitDithered(pixels, width, height, 0, 0).empty());
    EXPECT_TRUE(ConvertTo16Bit(pixels, width, height, 0, 0).empty());
    EXPECT_TRUE(ConvertTo24Bit(pixels, width, height).empty());
  }
  // Five pixels fill one row of 15 bytes, padded by 5 AND 3 = 1 to 16.
  EXPECT_EQ(ConvertTo24Bit(pixels, 5, 1).size(), 16u);
}

// Records what the display hands to the device.
class RecordingDevice final : public DeviceContext {
 public:
  explicit RecordingDevice(int bits_per_pixel) : bits_per_pixel_(bits_per_pixel) {}
  int BitsPerPixel() const override { return bits_per_pixel_; }
  void SelectAndRealizePalette(std::span<const PaletteEntry> palette) override {
    palette_size = palette.size();
  }
  void SetBitsToDevice(int x, int y, int width, int height, const BitmapHeader& header,
                       const void* bits) override {
    // The pointer is kept, not the pixels, so a test can tell whether the caller's own buffer was
    // passed.
    calls.push_back({x, y, width, height, header, bits});
  }
  int TextWidth(std::string_view) const override { return 0; }

  struct Call {
    int x, y, width, height;
    BitmapHeader header;
    const void* bits;
  };
  std::vector<Call> calls;
  std::size_t palette_size = 0;

 private:
  int bits_per_pixel_;
};

TEST(PixelDisplayTest, ThirtyTwoBitScreensTakeTheBufferItself) {
  PixelDisplay display;
  RecordingDevice device(32);
  const std::vector<Pixel32> pixels(6, 0);
  // Corners (10, 20) and (13, 22) give a 3 x 2 area, matching the 3 x 2 image.
  display.Display(device, 10, 20, 13, 22, pixels, 3, 2);
  ASSERT_EQ(device.calls.size(), 1u);
  const auto& call = device.calls[0];
  EXPECT_EQ(call.x, 10);
  EXPECT_EQ(call.y, 20);
  EXPECT_EQ(call.width, 3);
  EXPECT_EQ(call.height, 2);
  EXPECT_EQ(call.header.bit_count, 32);
  EXPECT_EQ(call.header.width, 3);
  EXPECT_EQ(call.header.height, 2);
  // A 32-bit screen gets the caller's pixels directly, with no conversion and no palette.
  EXPECT_EQ(call.bits, pixels.data());
  EXPECT_EQ(device.palette_size, 0u);
}

TEST(PixelDisplayTest, TheFirstDeviceChoosesTheRoutine) {
  PixelDisplay display;
  RecordingDevice palette_screen(8);
  RecordingDevice true_colour(32);
  const std::vector<Pixel32> pixels(4, 0);
  display.Display(palette_screen, 0, 0, 2, 2, pixels, 2, 2);
  // The depth chosen on the first Display is kept, so the later 32-bit device still receives an
  // 8-bit palette-index bitmap and has the 240-entry palette realised.
  display.Display(true_colour, 0, 0, 2, 2, pixels, 2, 2);
  EXPECT_EQ(display.Depth(), DisplayDepth::k8BitDithered);
  ASSERT_EQ(true_colour.calls.size(), 1u);
  EXPECT_EQ(true_colour.calls[0].header.bit_count, 8);
  EXPECT_EQ(true_colour.calls[0].header.colors_used, 240u);
  EXPECT_TRUE(true_colour.calls[0].header.palette_indices);
  EXPECT_EQ(true_colour.palette_size, 240u);

  RecordingDevice other(32);
  // RealizePalette selects the same 240-entry palette on another device once the depth is 8-bit.
  display.RealizePalette(other);
  EXPECT_EQ(other.palette_size, 240u);
}

TEST(PixelDisplayTest, ImageSmallerThanItsSizeIsNotDrawn) {
  PixelDisplay display;
  RecordingDevice device(32);
  const std::vector<Pixel32> pixels(3, 0);
  // Three pixels for a 2 x 2 image: Display draws nothing, and, unlike the conversion functions,
  // does not throw, or the test would fail.
  display.Display(device, 0, 0, 2, 2, pixels, 2, 2);
  EXPECT_TRUE(device.calls.empty());
}

}  // namespace
}  // namespace captrix
