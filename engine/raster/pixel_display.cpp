/*
 * Converts bottom-up engine pixels into the formats of 8-, 16-, 24- and 32-bit screens and hands
 * them to a device. ChooseDisplayDepth picks the format. PixelDisplay keeps the format chosen for
 * the first device it draws on, along with whether the 240-colour palette must be realised. The 8-
 * and 16-bit conversions add an ordered dither taken from screen positions. One shared
 * PixelDisplay serves both DisplayPixelBuffer and RealizeGlobalPalette.
 */
#include "engine/raster/pixel_display.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "engine/core/geometry.h"
#include "engine/core/saturate.h"
#include "platform/services/ui_hooks.h"

namespace captrix {

// The entries run from 0 to 63; the 8-bit conversion scales them to one level step of each
// channel, and the 16-bit conversion divides them by 8.
const std::array<std::array<std::uint8_t, 8>, 8> kDitherMatrix = {{
    {63, 31, 55, 23, 61, 29, 53, 21},
    {15, 47, 7, 39, 13, 45, 5, 37},
    {51, 19, 59, 27, 49, 17, 57, 25},
    {3, 35, 11, 43, 1, 33, 9, 41},
    {60, 28, 52, 20, 62, 30, 54, 22},
    {12, 44, 4, 36, 14, 46, 6, 38},
    {48, 16, 56, 24, 50, 18, 58, 26},
    {0, 32, 8, 40, 2, 34, 10, 42},
}};

namespace {

// The operating-system generation the display code assumes here: every
// supported system takes 32-bit pixels directly.
constexpr int kSystemMajorVersion = 4;

std::uint32_t Blue(Pixel32 pixel) {
  return pixel & 0xFF;
}
std::uint32_t Green(Pixel32 pixel) {
  return (pixel >> 8) & 0xFF;
}
std::uint32_t Red(Pixel32 pixel) {
  return (pixel >> 16) & 0xFF;
}

std::uint8_t DitherAt(int x, int y) {
  // The AND with 7 also maps negative screen positions into the table, so x = -1 reads column 7.
  return kDitherMatrix[static_cast<std::size_t>(y & 7)][static_cast<std::size_t>(x & 7)];
}

// False for an empty size; throws std::length_error when `pixels` holds
// fewer than width x height pixels.
bool HasPixels(std::span<const Pixel32> pixels, int width, int height) {
  if (width <= 0 || height <= 0) {
    return false;
  }
  std::size_t count = 0;
  if (!CheckedMultiply(static_cast<std::size_t>(width), static_cast<std::size_t>(height), count) ||
      pixels.size() < count) {
    throw std::length_error("pixel span smaller than its image");
  }
  return true;
}

}  // namespace

// Above 16 bits, version 4 or later gives k32Bit and an unknown version (0) gives k24Bit; 16 bpp
// gives k16Bit whatever the version.
DisplayDepth ChooseDisplayDepth(int bits_per_pixel, int system_major_version) {
  if (bits_per_pixel <= 8) {
    return DisplayDepth::k8BitDithered;
  }
  if (bits_per_pixel <= 16) {
    return DisplayDepth::k16Bit;
  }
  return system_major_version >= 4 ? DisplayDepth::k32Bit : DisplayDepth::k24Bit;
}

const std::array<PaletteEntry, 240>& DisplayPalette() {
  // The palette is built once, on the first call. Its levels are truncated: red 0, 51 ... 255;
  // green 0, 36, 72, 109, 145, 182, 218, 255; blue 0, 63, 127, 191, 255.
  static const std::array<PaletteEntry, 240> palette = [] {
    std::array<PaletteEntry, 240> entries{};
    for (int r = 0; r < 6; ++r) {
      for (int g = 0; g < 8; ++g) {
        for (int b = 0; b < 5; ++b) {
          entries[static_cast<std::size_t>((r * 8 + g) * 5 + b)] = PaletteEntry{
              static_cast<std::uint8_t>(r * 255 / 5), static_cast<std::uint8_t>(g * 255 / 7),
              static_cast<std::uint8_t>(b * 255 / 4), 0};
        }
      }
    }
    return entries;
  }();
  return palette;
}

std::vector<std::uint8_t> ConvertTo8BitDithered(std::span<const Pixel32> pixels, int width,
                                                int height, int left, int bottom) {
  if (!HasPixels(pixels, width, height)) {
    return {};
  }
  const std::size_t stride = (static_cast<std::size_t>(width) + 3) & ~std::size_t{3};
  std::vector<std::uint8_t> out(stride * static_cast<std::size_t>(height), 0);
  for (int row = 0; row < height; ++row) {
    const int y = bottom - 1 - row;
    const Pixel32* source = pixels.data() + PixelCount(width, row);
    std::uint8_t* target = out.data() + stride * static_cast<std::size_t>(row);
    for (int i = 0; i < width; ++i) {
      const std::uint32_t d = DitherAt(left + i, y);
      const Pixel32 pixel = source[i];
      // The scaled threshold is added before dividing by the level step, which rounds up or down
      // by position: red 30 gives level 0 with d = 0 and (30 + 50) / 51 = 1 with d = 63. At the
      // largest d, red 255 gives (255 + 50) / 51 = 5, so the index stays below 240.
      const std::uint32_t r = (Red(pixel) + (d * 51 + 32) / 64) / 51;
      const std::uint32_t g = (Green(pixel) + (d * 37 + 32) / 64) / 37;
      const std::uint32_t b = (Blue(pixel) + d) / 64;
      target[i] = static_cast<std::uint8_t>((r * 8 + g) * 5 + b);
    }
  }
  return out;
}

std::vector<std::uint16_t> ConvertTo16Bit(std::span<const Pixel32> pixels, int width, int height,
                                          int left, int bottom) {
  if (!HasPixels(pixels, width, height)) {
    return {};
  }
  const std::size_t stride = (static_cast<std::size_t>(width) + 1) & ~std::size_t{1};
  std::vector<std::uint16_t> out(stride * static_cast<std::size_t>(height), 0);
  for (int row = 0; row < height; ++row) {
    const int y = bottom - 1 - row;
    const Pixel32* source = pixels.data() + PixelCount(width, row);
    std::uint16_t* target = out.data() + stride * static_cast<std::size_t>(row);
    for (int i = 0; i < width; ++i) {
      // e runs from 0 to 7, the part that the 3-bit shift drops: green 100 gives 103 >> 3 = 12
      // with e = 3 and 13 with e = 4. The cap at 255 keeps 262 >> 3 = 32 from spilling into the
      // next field.
      const std::uint32_t e = DitherAt(left + i, y) / 8u;
      const Pixel32 pixel = source[i];
      const std::uint32_t b = std::min<std::uint32_t>(Blue(pixel) + e, 255);
      const std::uint32_t g = std::min<std::uint32_t>(Green(pixel) + e, 255);
      const std::uint32_t r = std::min<std::uint32_t>(Red(pixel) + e, 255);
      target[i] = static_cast<std::uint16_t>((b >> 3) | ((g >> 3) << 5) | ((r >> 3) << 10));
    }
  }
  return out;
}

std::vector<std::uint8_t> ConvertTo24Bit(std::span<const Pixel32> pixels, int width, int height) {
  if (!HasPixels(pixels, width, height)) {
    return {};
  }
  // The row length is always a multiple of 4, since 3w + (w mod 4) ≡ 4w (mod 4): width 1 gives 4
  // bytes and width 5 gives 16.
  const std::size_t stride =
      static_cast<std::size_t>(width) * 3 + static_cast<std::size_t>(width & 3);
  std::vector<std::uint8_t> out(stride * static_cast<std::size_t>(height), 0);
  for (int row = 0; row < height; ++row) {
    const Pixel32* source = pixels.data() + PixelCount(width, row);
    std::uint8_t* target = out.data() + stride * static_cast<std::size_t>(row);
    for (int i = 0; i < width; ++i) {
      *target++ = static_cast<std::uint8_t>(Blue(source[i]));
      *target++ = static_cast<std::uint8_t>(Green(source[i]));
      *target++ = static_cast<std::uint8_t>(Red(source[i]));
    }
  }
  return out;
}

void PixelDisplay::Display(DeviceContext& device, int left, int top, int right, int bottom,
                           std::span<const Pixel32> pixels, int image_width, int image_height) {
  // The depth is fixed from the first device passed in, so later devices of another depth still
  // get this format.
  if (!has_depth_) {
    depth_ = ChooseDisplayDepth(device.BitsPerPixel(), kSystemMajorVersion);
    has_depth_ = true;
    has_palette_ = depth_ == DisplayDepth::k8BitDithered;
  }
  // Unlike the conversions, an empty image or a short span returns here quietly instead of
  // throwing.
  if (image_width <= 0 || image_height <= 0 ||
      pixels.size() < PixelCount(image_width, image_height)) {
    return;
  }
  BitmapHeader header;
  header.width = image_width;
  header.height = image_height;
  // The destination size is worked out in 64 bits and saturated, so extreme coordinates cannot
  // wrap; it need not equal the image size.
  const int width = SaturateToInt32(std::int64_t{right} - left);
  const int height = SaturateToInt32(std::int64_t{bottom} - top);
  try {
    switch (depth_) {
      case DisplayDepth::k8BitDithered: {
        header.bit_count = 8;
        header.colors_used = header.colors_important = 240;
        header.palette_indices = true;
        const auto bits = ConvertTo8BitDithered(pixels, image_width, image_height, left, bottom);
        RealizePalette(device);
        device.SetBitsToDevice(left, top, width, height, header, bits.data());
        break;
      }
      case DisplayDepth::k16Bit: {
        header.bit_count = 16;
        const auto bits = ConvertTo16Bit(pixels, image_width, image_height, left, bottom);
        device.SetBitsToDevice(left, top, width, height, header, bits.data());
        break;
      }
      case DisplayDepth::k24Bit: {
        header.bit_count = 24;
        const auto bits = ConvertTo24Bit(pixels, image_width, image_height);
        device.SetBitsToDevice(left, top, width, height, header, bits.data());
        break;
      }
      case DisplayDepth::k32Bit:
        header.bit_count = 32;
        // The engine's pixels go straight to the device with no conversion copy, so this path
        // allocates nothing that could fail.
        device.SetBitsToDevice(left, top, width, height, header, pixels.data());
        break;
    }
  } catch (const std::bad_alloc&) {
    // No room to convert the image: say so and draw nothing.
    Ui().Beep(kBeepExclamation);
  }
}

void PixelDisplay::RealizePalette(DeviceContext& device) const {
  // Before the first Display has_palette_ is false, so this does nothing until an 8-bit depth has
  // been chosen.
  if (has_palette_) {
    device.SelectAndRealizePalette(DisplayPalette());
  }
}

namespace {
PixelDisplay& ProgramDisplay() {
  // The display is created on first use and shared, so the depth chosen for the first device drawn
  // applies to every later call of both functions below.
  static PixelDisplay display;
  return display;
}
}  // namespace

void DisplayPixelBuffer(DeviceContext& device, int left, int top, int right, int bottom,
                        std::span<const Pixel32> pixels, int image_width, int image_height) {
  ProgramDisplay().Display(device, left, top, right, bottom, pixels, image_width, image_height);
}

void RealizeGlobalPalette(DeviceContext& device) {
  ProgramDisplay().RealizePalette(device);
}

}  // namespace captrix
