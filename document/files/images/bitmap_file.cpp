#include "document/files/images/bitmap_file.h"

#include <limits>
#include <new>
#include <vector>

#include "document/files/images/image_file_io.h"
#include "engine/core/errors.h"
#include "engine/core/field_io.h"

namespace captrix {
namespace {

constexpr std::uint8_t kBitmapType[2] = {'B', 'M'};
constexpr std::uint32_t kNoCompression = 0;
constexpr std::uint32_t kHeadersSize = kBitmapFileHeaderSize + kBitmapInfoHeaderSize;

std::uint16_t U16(FieldReader& reader) {
  const auto bytes = reader.Bytes(2);
  return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

BitmapInfoHeader DecodeInfoHeader(std::span<const std::uint8_t> bytes) {
  FieldReader reader(bytes);
  BitmapInfoHeader header;
  header.size = reader.U32();
  header.width = reader.I32();
  header.height = reader.I32();
  header.planes = U16(reader);
  header.bit_count = U16(reader);
  header.compression = reader.U32();
  header.size_image = reader.U32();
  header.x_pels_per_meter = reader.I32();
  header.y_pels_per_meter = reader.I32();
  header.colors_used = reader.U32();
  header.colors_important = reader.U32();
  return header;
}

// The bytes from `offset` on, `count` of them; kReadFailure when the file
// ends first.
std::span<const std::uint8_t> FilePart(std::span<const std::uint8_t> file, std::uint64_t offset,
                                       std::uint64_t count) {
  if (offset > file.size() || count > file.size() - offset) {
    throw Errors(Errors::kReadFailure);
  }
  return file.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(count));
}

Pixel32 ColorOf(const std::uint8_t* bgr) {
  return bgr[0] | (Pixel32{bgr[1]} << 8) | (Pixel32{bgr[2]} << 16);
}

void ReadBmp(std::span<const std::uint8_t> file, FileImage& image) {
  const std::span<const std::uint8_t> file_header = FilePart(file, 0, kBitmapFileHeaderSize);
  if (file_header[0] != kBitmapType[0] || file_header[1] != kBitmapType[1]) {
    throw Errors(Errors::kBadFormat);
  }
  const std::uint32_t data_offset = file_header[10] | (std::uint32_t{file_header[11]} << 8) |
                                    (std::uint32_t{file_header[12]} << 16) |
                                    (std::uint32_t{file_header[13]} << 24);
  const BitmapInfoHeader header =
      DecodeInfoHeader(FilePart(file, kBitmapFileHeaderSize, kBitmapInfoHeaderSize));
  const std::uint32_t bits = header.bit_count;
  // Top-down rows (a negative height) are not read.
  if (header.compression != kNoCompression || header.size < kBitmapInfoHeaderSize ||
      header.width <= 0 || header.height <= 0 ||
      !(bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32)) {
    throw Errors(Errors::kBadFormat);
  }
  const auto width = static_cast<std::uint64_t>(header.width);
  const auto height = static_cast<std::uint64_t>(header.height);
  const std::uint64_t row_bytes = (width * bits + 7) / 8;
  const std::uint64_t padding = (4 - row_bytes % 4) % 4;
  const std::uint64_t needed = (row_bytes + padding) * height;
  const std::uint64_t image_size = header.size_image == 0 ? needed : header.size_image;
  if (image_size < needed) {
    throw Errors(Errors::kBadFormat);
  }

  std::span<const std::uint8_t> table;
  std::uint32_t colors = 0;
  if (bits <= 8) {
    const std::uint32_t most = std::uint32_t{1} << bits;
    colors = header.colors_used == 0 ? most : header.colors_used;
    if (colors > most) {
      throw Errors(Errors::kBadFormat);
    }
    // The table follows the information header, whatever its length.
    table = FilePart(file, std::uint64_t{kBitmapFileHeaderSize} + header.size,
                     std::uint64_t{colors} * 4);
  }
  const std::span<const std::uint8_t> data = FilePart(file, data_offset, image_size);
  if (width * height * sizeof(Pixel32) > kMaxFileImageBytes) {
    throw Errors(Errors::kOutOfMemory);
  }

  std::vector<Pixel32> pixels(static_cast<std::size_t>(width * height));
  const std::size_t stride = static_cast<std::size_t>(row_bytes + padding);
  const auto w = static_cast<std::size_t>(width);
  for (std::size_t row = 0; row < static_cast<std::size_t>(height); ++row) {
    const std::uint8_t* source = data.data() + row * stride;
    Pixel32* target = pixels.data() + row * w;
    if (bits >= 24) {
      const std::size_t step = bits / 8;
      for (std::size_t x = 0; x < w; ++x) {
        target[x] = ColorOf(source + x * step);
      }
      continue;
    }
    const std::uint32_t per_byte = 8 / bits;
    const std::uint32_t mask = (1u << bits) - 1;
    for (std::size_t x = 0; x < w; ++x) {
      // The most significant bits hold the leftmost pixel.
      const std::uint32_t shift = 8 - bits * static_cast<std::uint32_t>(x % per_byte + 1);
      const std::uint32_t index = (source[x / per_byte] >> shift) & mask;
      if (index >= colors) {
        throw Errors(Errors::kBadFormat);
      }
      target[x] = ColorOf(&table[std::size_t{index} * 4]);
    }
  }
  image.pixels = std::move(pixels);
  image.width = header.width;
  image.height = header.height;
  image.opaque = true;
}

}  // namespace

std::uint64_t BitmapRowBytes24(std::int32_t width) {
  const auto w = static_cast<std::uint64_t>(width);
  return w * 3 + (w & 3);
}

void InitBitmapInfoHeader24(BitmapInfoHeader& header, std::int32_t width, std::int32_t height) {
  header = BitmapInfoHeader{};
  header.size = kBitmapInfoHeaderSize;
  header.width = width;
  header.height = height;
  header.planes = 1;
  header.bit_count = 24;
  header.compression = kNoCompression;
  header.size_image =
      static_cast<std::uint32_t>(BitmapRowBytes24(width) * static_cast<std::uint64_t>(height));
}

void InitBitmapInfoHeader32(BitmapInfoHeader& header, std::int32_t width, std::int32_t height) {
  InitBitmapInfoHeader24(header, width, height);
  header.bit_count = 32;
  header.size_image = static_cast<std::uint32_t>(static_cast<std::uint64_t>(width) *
                                                 static_cast<std::uint64_t>(height) * 4);
}

std::array<std::uint8_t, kBitmapInfoHeaderSize> EncodeBitmapInfoHeader(
    const BitmapInfoHeader& header) {
  std::array<std::uint8_t, kBitmapInfoHeaderSize> bytes{};
  StoreLittleEndian32(&bytes[0], header.size);
  StoreLittleEndian32(&bytes[4], static_cast<std::uint32_t>(header.width));
  StoreLittleEndian32(&bytes[8], static_cast<std::uint32_t>(header.height));
  StoreLittleEndian16(&bytes[12], header.planes);
  StoreLittleEndian16(&bytes[14], header.bit_count);
  StoreLittleEndian32(&bytes[16], header.compression);
  StoreLittleEndian32(&bytes[20], header.size_image);
  StoreLittleEndian32(&bytes[24], static_cast<std::uint32_t>(header.x_pels_per_meter));
  StoreLittleEndian32(&bytes[28], static_cast<std::uint32_t>(header.y_pels_per_meter));
  StoreLittleEndian32(&bytes[32], header.colors_used);
  StoreLittleEndian32(&bytes[36], header.colors_important);
  return bytes;
}

int ReadBmpFile(std::span<const std::uint8_t> file, FileImage& image) {
  return ReadImageBytes(file, image, ReadBmp);
}

int ReadBmpFile(const std::filesystem::path& path, FileImage& image) {
  return ReadImageFile(path, image, ReadBmp);
}

int WriteBmpFile(ByteSink& sink, std::span<const Pixel32> pixels, std::int32_t width,
                 std::int32_t height) {
  if (width <= 0 || height <= 0 ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return Errors::kBadParameter;
  }
  const std::uint64_t row_bytes = BitmapRowBytes24(width);
  const std::uint64_t file_size = row_bytes * static_cast<std::uint64_t>(height) + kHeadersSize;
  if (file_size > std::numeric_limits<std::uint32_t>::max()) {
    return Errors::kBadParameter;
  }
  try {
    std::uint8_t file_header[kBitmapFileHeaderSize] = {kBitmapType[0], kBitmapType[1]};
    StoreLittleEndian32(&file_header[2], static_cast<std::uint32_t>(file_size));
    StoreLittleEndian32(&file_header[10], kHeadersSize);
    BitmapInfoHeader info;
    InitBitmapInfoHeader24(info, width, height);
    const auto info_bytes = EncodeBitmapInfoHeader(info);
    if (sink.Write(file_header) != sizeof(file_header) ||
        sink.Write(info_bytes) != info_bytes.size()) {
      return Errors::kWriteFailure;
    }
    // Padding bytes stay zero.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(row_bytes), 0);
    const auto w = static_cast<std::size_t>(width);
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
      for (std::size_t x = 0; x < w; ++x) {
        const Pixel32 pixel = pixels[y * w + x];
        row[x * 3] = static_cast<std::uint8_t>(pixel);
        row[x * 3 + 1] = static_cast<std::uint8_t>(pixel >> 8);
        row[x * 3 + 2] = static_cast<std::uint8_t>(pixel >> 16);
      }
      if (sink.Write(row) != row.size()) {
        return Errors::kWriteFailure;
      }
    }
  } catch (const std::bad_alloc&) {
    return Errors::kOutOfMemory;
  }
  return 0;
}

int WriteBmpFile(const std::filesystem::path& path, std::span<const Pixel32> pixels,
                 std::int32_t width, std::int32_t height) {
  return WriteImageFile(path, pixels, width, height,
                        [](ByteSink& sink, std::span<const Pixel32> p, std::int32_t w,
                           std::int32_t h) { return WriteBmpFile(sink, p, w, h); });
}

}  // namespace captrix
