#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/raster/pixel_buffer.h"
#include "platform/services/device_context.h"

namespace captrix {

// How pixels reach a screen of a given colour depth.
enum class DisplayDepth {
  k8BitDithered,  // 240-colour palette, ordered dither
  k16Bit,         // 5-5-5 with ordered dither
  k24Bit,
  k32Bit,
};

// The routine for a screen of `bits_per_pixel` on a system of
// `system_major_version` (0 when the version is unknown).
DisplayDepth ChooseDisplayDepth(int bits_per_pixel, int system_major_version);

// The ordered-dither matrix, indexed by (screen y AND 7, screen x AND 7).
extern const std::array<std::array<std::uint8_t, 8>, 8> kDitherMatrix;

// The 240-colour palette of 8-bit screens: 6 levels of red, 8 of green and
// 5 of blue; entry (r * 8 + g) * 5 + b.
const std::array<PaletteEntry, 240>& DisplayPalette();

// The screen conversions. `pixels` holds `width` x `height` pixels, rows
// bottom-up; the first row is screen row `bottom` - 1 and the first pixel of
// a row is at screen x `left` (the dither follows screen positions). Each
// returns rows bottom-up, padded as the device expects; nothing for an
// empty size. Each throws std::length_error when `pixels` holds fewer
// pixels than the size.
std::vector<std::uint8_t> ConvertTo8BitDithered(std::span<const Pixel32> pixels, int width,
                                                int height, int left, int bottom);
std::vector<std::uint16_t> ConvertTo16Bit(std::span<const Pixel32> pixels, int width, int height,
                                          int left, int bottom);
std::vector<std::uint8_t> ConvertTo24Bit(std::span<const Pixel32> pixels, int width, int height);

// Draws pixel buffers on devices. The depth routine is chosen on the first
// draw, from that device, and kept.
class PixelDisplay {
 public:
  // Draws the image (`image_width` x `image_height` pixels, rows bottom-up,
  // composited opaque) at (left, top) of a destination (right - left) by
  // (bottom - top) on `device`.
  void Display(DeviceContext& device, int left, int top, int right, int bottom,
               std::span<const Pixel32> pixels, int image_width, int image_height);

  // Selects and realises the display palette on `device`, when there is one.
  void RealizePalette(DeviceContext& device) const;

  bool HasDepth() const { return has_depth_; }
  DisplayDepth Depth() const { return depth_; }

 private:
  bool has_depth_ = false;
  DisplayDepth depth_ = DisplayDepth::k32Bit;
  bool has_palette_ = false;
};

// The program's display, shared by every window.
void DisplayPixelBuffer(DeviceContext& device, int left, int top, int right, int bottom,
                        std::span<const Pixel32> pixels, int image_width, int image_height);
void RealizeGlobalPalette(DeviceContext& device);

}  // namespace captrix
