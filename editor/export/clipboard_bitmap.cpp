/*
 * Serialises straight-colour pixels into the clipboard bitmap layout: the encoded 24-bit header
 * first, then each row's bytes in the order the pixels come.
 */
#include "editor/export/clipboard_bitmap.h"

#include "document/files/images/bitmap_file.h"

namespace captrix {

std::vector<std::uint8_t> BuildClipboardBitmap(std::span<const Pixel32> pixels, std::int32_t width,
                                               std::int32_t height) {
  if (width <= 0 || height <= 0 ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return {};
  }
  BitmapInfoHeader header;
  InitBitmapInfoHeader24(header, width, height);
  const auto encoded = EncodeBitmapInfoHeader(header);
  const std::uint64_t row_bytes = BitmapRowBytes24(width);
  std::vector<std::uint8_t> bitmap(encoded.begin(), encoded.end());
  bitmap.reserve(bitmap.size() + row_bytes * static_cast<std::uint64_t>(height));
  // Three bytes per pixel plus (width AND 3) zero bytes always ends a row on a multiple of four.
  // For example, a width of 5 gives 15 bytes plus 1 pad byte, making 16.
  const auto padding = static_cast<std::size_t>(width & 3);
  const auto row_pixels = static_cast<std::size_t>(width);
  for (std::size_t row = 0; row < static_cast<std::size_t>(height); ++row) {
    for (const Pixel32 pixel : pixels.subspan(row * row_pixels, row_pixels)) {
      // Blue comes from the lowest byte, then green and red follow; the fourth byte is dropped.
      bitmap.push_back(static_cast<std::uint8_t>(pixel));
      bitmap.push_back(static_cast<std::uint8_t>(pixel >> 8));
      bitmap.push_back(static_cast<std::uint8_t>(pixel >> 16));
    }
    bitmap.insert(bitmap.end(), padding, 0);
  }
  return bitmap;
}

}  // namespace captrix
