/*
 * Turns a rendered region into a board YUV file and writes it. YuvLayoutOf fixes the even-cut size
 * and the byte counts. BuildYuvFile fills the header and the field bytes from an image that it
 * converts in place. WriteRegionYuvFile renders into a buffer of the layout's size, builds the
 * file and hands it to the atomic write. It turns allocation failures, short images, Errors
 * exceptions and write results into an Errors code or 0.
 */
#include "board/export/yuv_file.h"

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>

#include "board/yuv/board_smoothing.h"
#include "board/yuv/yuv_conversion.h"
#include "document/export/straight_color.h"
#include "engine/core/errors.h"
#include "platform/storage/atomic_file.h"

namespace captrix {
namespace {

// Only the low 32 bits of `value` are stored, least significant byte first.
void PutWord(std::uint8_t* at, std::uint64_t value) {
  for (int byte = 0; byte < 4; ++byte) {
    at[byte] = static_cast<std::uint8_t>((value >> (8 * byte)) & 0xFF);
  }
}

// Straight colour; the top byte becomes the opacity for the file without
// alpha and stays the transparency for the one with it, whose converter
// turns it into opacity itself.
void MakeStraight(std::span<Pixel32> image, YuvFileKind kind) {
  for (Pixel32& pixel : image) {
    const Pixel32 straight = StraightColor(pixel);
    pixel = kind == YuvFileKind::kYuv ? straight : (straight & 0x00FFFFFF) | (pixel & 0xFF000000);
  }
}

// Write faults and a full medium become kWriteFailure, and out of memory stays kOutOfMemory. Any
// other failure becomes kCannotOpenFile, and success becomes 0.
int CodeOfWrite(HResult result) {
  if (result == hr::kWriteFault || result == hr::kMediumFull) {
    return Errors::kWriteFailure;
  }
  if (result == hr::kOutOfMemory) {
    return Errors::kOutOfMemory;
  }
  return Failed(result) ? Errors::kCannotOpenFile : 0;
}

}  // namespace

YuvFileLayout YuvLayoutOf(std::int32_t region_width, std::int32_t region_height, YuvFileKind kind) {
  YuvFileLayout layout;
  // Clearing bit 0 cuts each side down to even, and a negative side becomes 0. A region of 101 by
  // -3 gives 100 by 0, so it has no pixels and the file is only the 32-byte header.
  layout.width = std::max(region_width, 0) & ~1;
  layout.height = std::max(region_height, 0) & ~1;
  const std::uint64_t pixels =
      static_cast<std::uint64_t>(layout.width) * static_cast<std::uint64_t>(layout.height);
  const bool alpha = kind == YuvFileKind::kYuvWithAlpha;
  // Each pixel takes two bytes across the YUV fields and one more in the alpha fields. For
  // example, 100 by 50 is 5000 pixels, so 10000 bytes, or 15000 with alpha.
  layout.data_bytes = pixels * (alpha ? 3 : 2);
  layout.file_bytes = kYuvHeaderBytes + layout.data_bytes;
  // Saturated: the largest regions' counts would not fit.
  const std::uint64_t per_pixel = alpha ? 7 : 6;
  // The product is formed only when it stays within the signed 64-bit limit; otherwise the limit
  // itself is reported.
  layout.reported_bytes = pixels > std::numeric_limits<std::int64_t>::max() / per_pixel
                              ? static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                              : pixels * per_pixel;
  return layout;
}

std::vector<std::uint8_t> BuildYuvFile(std::span<Pixel32> image, const YuvFileLayout& layout,
                                       YuvFileKind kind) {
  const auto width = static_cast<std::size_t>(layout.width);
  const auto height = static_cast<std::size_t>(layout.height);
  // A short image is refused before any pixel is changed. WriteRegionYuvFile reports this as
  // kOutOfMemory.
  if (image.size() < width * height) {
    throw std::length_error("the image is smaller than the file");
  }
  // The vector is zero-filled, which leaves header bytes 4 to 15 as the three zero words.
  std::vector<std::uint8_t> file(static_cast<std::size_t>(layout.file_bytes));
  const bool alpha = kind == YuvFileKind::kYuvWithAlpha;
  std::uint8_t* header = file.data();
  header[0] = 'Y';
  header[1] = 'U';
  header[2] = 'V';
  // The fourth tag byte tells the two kinds apart: 'A' with the alpha fields, a space without
  // them.
  header[3] = alpha ? 'A' : ' ';
  PutWord(header + 16, width);
  PutWord(header + 20, height);
  PutWord(header + 24, alpha ? 24 : 16);
  PutWord(header + 28, layout.data_bytes);

  const std::span<Pixel32> pixels = image.first(width * height);
  MakeStraight(pixels, kind);
  SmoothImageForBoard(pixels, layout.width, layout.height);

  // Each YUV field holds half the lines at 2 bytes a pixel, so its byte count equals the pixel
  // count. Each alpha field holds half the lines at 1 byte a pixel, hence field / 2.
  const std::size_t field = width * height;  // bytes of one YUV field
  const std::span<std::uint8_t> even = std::span(file).subspan(kYuvHeaderBytes, field);
  const std::span<std::uint8_t> odd = std::span(file).subspan(kYuvHeaderBytes + field, field);
  const std::span<std::uint8_t> even_alpha =
      alpha ? std::span(file).subspan(kYuvHeaderBytes + 2 * field, field / 2)
            : std::span<std::uint8_t>();
  const std::span<std::uint8_t> odd_alpha =
      alpha ? std::span(file).subspan(kYuvHeaderBytes + 2 * field + field / 2, field / 2)
            : std::span<std::uint8_t>();
  // The image's rows run bottom-up: line i from the top is row height-1-i.
  const auto line = [&](std::size_t i) {
    return std::span<const Pixel32>(pixels).subspan((height - 1 - i) * width, width);
  };
  for (std::size_t i = 0; i < height; i += 2) {
    const std::size_t yuv_at = i * width;
    const std::size_t alpha_at = i * width / 2;
    if (alpha) {
      RgbaToYuvWithAlpha(line(i + 1), layout.width, odd.subspan(yuv_at, 2 * width),
                         odd_alpha.subspan(alpha_at, width));
      RgbaToYuvWithAlpha(line(i), layout.width, even.subspan(yuv_at, 2 * width),
                         even_alpha.subspan(alpha_at, width));
    } else {
      RgbaToYuv(line(i + 1), layout.width, odd.subspan(yuv_at, 2 * width));
      RgbaToYuv(line(i), layout.width, even.subspan(yuv_at, 2 * width));
    }
  }
  return file;
}

int WriteRegionYuvFile(const RegionRenderer& render, std::int32_t region_width,
                       std::int32_t region_height, const std::filesystem::path& path,
                       YuvFileKind kind) {
  const YuvFileLayout layout = YuvLayoutOf(region_width, region_height, kind);
  std::vector<std::uint8_t> file;
  try {
    std::vector<Pixel32> image(static_cast<std::size_t>(layout.width) *
                               static_cast<std::size_t>(layout.height));
    // A zero-sized region skips rendering, and BuildYuvFile then yields only the header.
    if (!image.empty()) {
      RenderForExport(render, image, Rect{0, 0, layout.width, layout.height});
    }
    file = BuildYuvFile(image, layout, kind);
  } catch (const std::bad_alloc&) {
    return Errors::kOutOfMemory;
  } catch (const std::length_error&) {
    return Errors::kOutOfMemory;
  } catch (const Errors& error) {
    return error.Code();
  }
  return CodeOfWrite(WriteFileAtomically(path, file));
}

}  // namespace captrix
