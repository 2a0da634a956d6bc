#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace captrix {

// One colour of a logical palette.
struct PaletteEntry {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t flags = 0;
};

// Describes a device-independent bitmap handed to a device: rows bottom-up,
// each row padded to a multiple of 4 bytes. With `palette_indices` set the
// bits are indices into the device's selected palette (8 bits only).
struct BitmapHeader {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint16_t planes = 1;
  std::uint16_t bit_count = 32;
  std::uint32_t compression = 0;
  std::uint32_t colors_used = 0;
  std::uint32_t colors_important = 0;
  bool palette_indices = false;

  // Bytes from one row to the next.
  std::int32_t Stride() const { return ((width * bit_count + 31) / 32) * 4; }
};

// A surface to draw on: a window's client area, a printer page, an image.
// Stands in for a graphics device context.
class DeviceContext {
 public:
  virtual ~DeviceContext() = default;

  virtual int BitsPerPixel() const = 0;
  // Selects `palette` as the foreground palette and realises it.
  virtual void SelectAndRealizePalette(std::span<const PaletteEntry> palette) = 0;
  // Copies bitmap pixels to the rectangle (x, y, width, height) of the
  // device without scaling. The source origin is the bitmap's lower-left
  // corner, as for any bottom-up bitmap.
  virtual void SetBitsToDevice(int x, int y, int width, int height, const BitmapHeader& header,
                               const void* bits) = 0;
  // Width of `text` (UTF-8) in device units, in the selected font.
  virtual int TextWidth(std::string_view text) const = 0;
};

}  // namespace captrix
