/*
 * Reads BMP files into a FileImage and writes 24-bit uncompressed BMP files. In the image, pixels
 * are 32-bit with blue in the low byte and transparency in the top byte, and rows run bottom-up.
 * ReadBmp checks the file header, picks the information header's version by its size and reduces
 * it to a BitmapLayout. It then works out the row stride, colour table and pixel data span,
 * checking every part against the file's length through FilePart before allocating. Each row is
 * then decoded as bit fields, direct 24- or 32-bit colour, or palette indexes. WriteBmpFile builds
 * the file header and a 40-byte information header and streams zero-padded rows to a ByteSink. It
 * reports failures as error codes instead of throwing.
 */
#include "document/files/images/bitmap_file.h"

#include <algorithm>
#include <array>
#include <bit>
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
constexpr std::uint32_t kBitFields = 3;
// This is the offset right after the file header and the 40-byte information header. Written files
// put their pixels here, and bit-field masks start here whichever longer header holds them.
constexpr std::uint32_t kHeadersSize = kBitmapFileHeaderSize + kBitmapInfoHeaderSize;

// The information headers' versions, by their sizes: the core header of
// the first Bitmaps (16-bit sizes, 3-byte colour table entries), then the
// 40-byte header and those that extend it with the colour masks (52), the
// alpha mask (56) and colour space data (108, 124).
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kRgbMasksHeaderSize = 52;
constexpr std::uint32_t kAlphaMaskHeaderSize = 56;
constexpr std::uint32_t kV4HeaderSize = 108;
constexpr std::uint32_t kV5HeaderSize = 124;
constexpr std::uint32_t kRgbMasksBytes = 12;

// Reads a little-endian 16-bit value: the first byte is the low one.
std::uint16_t U16(FieldReader& reader) {
  const auto bytes = reader.Bytes(2);
  return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

// Decodes the fields in the order of the 40-byte header. The callers pass exactly that many bytes,
// checked by FilePart.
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
  // Testing the offset first keeps `file.size() - offset` from wrapping. For example, a 100-byte
  // file with offset 90 and count 20 fails because 20 > 10.
  if (offset > file.size() || count > file.size() - offset) {
    throw Errors(Errors::kReadFailure);
  }
  return file.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(count));
}

// The file's blue, green, red bytes map straight onto the low 24 bits. The top byte stays 0,
// meaning no transparency.
Pixel32 ColorOf(const std::uint8_t* bgr) {
  return bgr[0] | (Pixel32{bgr[1]} << 8) | (Pixel32{bgr[2]} << 16);
}

// One channel of a bit-fields pixel: where its bits lie and how many there
// are, read out as 0..255.
class ChannelMask {
 public:
  // kBadFormat for bits that are not one run.
  explicit ChannelMask(std::uint32_t mask)
      : mask_(mask), shift_(mask == 0 ? 0 : std::countr_zero(mask)), width_(std::popcount(mask)) {
    // The mask's bits must form one run. 0xF0 passes, since it has 4 bits and 4 trailing ones
    // after a shift of 4. 0xB0 fails, since it has 3 bits but 0xB has only 2 trailing ones.
    if (mask != 0 && std::countr_one(mask >> shift_) != width_) {
      throw Errors(Errors::kBadFormat);
    }
  }

  bool IsEmpty() const { return mask_ == 0; }

  // Wide channels keep their top 8 bits, so a 10-bit value is shifted right by 2. Narrow channels
  // are scaled to 0..255: a 5-bit value of 31 gives 255, and 16 gives 16 * 255 / 31 = 131.
  std::uint32_t Value(std::uint32_t pixel) const {
    if (mask_ == 0) {
      return 0;
    }
    const std::uint32_t value = (pixel & mask_) >> shift_;
    if (width_ >= 8) {
      return value >> (width_ - 8);
    }
    return value * 255 / ((std::uint32_t{1} << width_) - 1);
  }

 private:
  std::uint32_t mask_;
  int shift_;
  int width_;
};

// What the reader needs of an information header of any version.
struct BitmapLayout {
  std::uint32_t header_size = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;  // rows, whichever way they run
  bool top_down = false;
  std::uint32_t bits = 0;
  std::uint32_t size_image = 0;
  std::uint32_t colors_used = 0;
  std::uint32_t table_entry_bytes = 4;
  bool bit_fields = false;
  std::array<std::uint32_t, 4> masks{};  // red, green, blue, alpha
};

// The core header has 16-bit width and height, so its rows are never top-down. It has no
// compression field and uses 3-byte colour table entries.
BitmapLayout ReadCoreHeader(std::span<const std::uint8_t> file) {
  FieldReader reader(FilePart(file, kBitmapFileHeaderSize, kCoreHeaderSize));
  BitmapLayout layout;
  layout.header_size = reader.U32();
  layout.width = U16(reader);
  layout.height = U16(reader);
  U16(reader);  // planes
  layout.bits = U16(reader);
  layout.table_entry_bytes = 3;
  if (layout.bits == 32) {
    throw Errors(Errors::kBadFormat);  // the core header has no 32-bit form
  }
  return layout;
}

BitmapLayout ReadInfoHeader(std::span<const std::uint8_t> file) {
  const BitmapInfoHeader header =
      DecodeInfoHeader(FilePart(file, kBitmapFileHeaderSize, kBitmapInfoHeaderSize));
  BitmapLayout layout;
  layout.header_size = header.size;
  layout.width = header.width;
  layout.height = header.height;
  layout.bits = header.bit_count;
  layout.size_image = header.size_image;
  layout.colors_used = header.colors_used;
  // A negative height runs the rows top-down; the lowest number has no
  // positive counterpart.
  if (header.height < 0 && header.height != std::numeric_limits<std::int32_t>::min()) {
    layout.top_down = true;
    layout.height = -std::int64_t{header.height};
  }
  // Uncompressed files have no masks. With bit_fields false, a 32-bit file is read as plain bytes.
  if (header.compression == kNoCompression) {
    return layout;
  }
  // Bit fields only for 32 bits, and only from headers that say where the
  // masks are: right after the 40-byte header, or inside the longer ones.
  const std::uint32_t size = header.size;
  if (header.compression != kBitFields || header.bit_count != 32 ||
      !(size == kBitmapInfoHeaderSize || size == kRgbMasksHeaderSize ||
        size == kAlphaMaskHeaderSize || size == kV4HeaderSize || size == kV5HeaderSize)) {
    throw Errors(Errors::kBadFormat);
  }
  // Headers of 56 bytes or more hold an alpha mask as a fourth word. With 40 or 52 bytes, the
  // alpha mask stays 0 and the image reads as opaque.
  const std::uint64_t masks_bytes = size >= kAlphaMaskHeaderSize ? 16 : kRgbMasksBytes;
  FieldReader masks(FilePart(file, kHeadersSize, masks_bytes));
  for (std::uint64_t i = 0; i < masks_bytes / 4; ++i) {
    layout.masks[i] = masks.U32();
  }
  layout.bit_fields = true;
  return layout;
}

void ReadBmp(std::span<const std::uint8_t> file, FileImage& image) {
  const std::span<const std::uint8_t> file_header = FilePart(file, 0, kBitmapFileHeaderSize);
  if (file_header[0] != kBitmapType[0] || file_header[1] != kBitmapType[1]) {
    throw Errors(Errors::kBadFormat);
  }
  const std::uint32_t data_offset = LoadLittleEndian32(&file_header[10]);
  const std::uint32_t header_size =
      LoadLittleEndian32(FilePart(file, kBitmapFileHeaderSize, 4).data());
  // Only the 12-byte core header or a header of at least 40 bytes is accepted, so sizes 13 to 39
  // are rejected.
  if (header_size != kCoreHeaderSize && header_size < kBitmapInfoHeaderSize) {
    throw Errors(Errors::kBadFormat);
  }
  const BitmapLayout layout =
      header_size == kCoreHeaderSize ? ReadCoreHeader(file) : ReadInfoHeader(file);
  const std::uint32_t bits = layout.bits;
  // A negative height of -2147483648 was not flipped above, so it fails here. Bit depths other
  // than the five listed, such as 16, are rejected.
  if (layout.width <= 0 || layout.height <= 0 ||
      !(bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32)) {
    throw Errors(Errors::kBadFormat);
  }
  const auto width = static_cast<std::uint64_t>(layout.width);
  const auto height = static_cast<std::uint64_t>(layout.height);
  // Rows are padded to 4 bytes. For example, width 10 at 4 bits needs 5 bytes plus 3 of padding, a
  // stride of 8. Width 3 at 24 bits needs 9 bytes plus 3, a stride of 12.
  const std::uint64_t row_bytes = (width * bits + 7) / 8;
  const std::uint64_t padding = (4 - row_bytes % 4) % 4;
  const std::uint64_t needed = (row_bytes + padding) * height;
  // A stored image size of 0 means "compute it". A larger stated size is accepted and must lie
  // within the file; a smaller one is rejected.
  const std::uint64_t image_size = layout.size_image == 0 ? needed : layout.size_image;
  if (image_size < needed) {
    throw Errors(Errors::kBadFormat);
  }

  std::span<const std::uint8_t> table;
  std::uint32_t colors = 0;
  if (bits <= 8) {
    // The table follows the information header, whatever its length.
    const std::uint64_t table_offset = std::uint64_t{kBitmapFileHeaderSize} + layout.header_size;
    const std::uint32_t most = std::uint32_t{1} << bits;
    colors = layout.colors_used == 0 ? most : layout.colors_used;
    if (header_size == kCoreHeaderSize) {
      // The core header gives no count: the table runs up to the pixels.
      const std::uint64_t room = data_offset > table_offset ? data_offset - table_offset : 0;
      colors = static_cast<std::uint32_t>(
          std::min<std::uint64_t>(most, room / layout.table_entry_bytes));
    }
    // An info header claiming more than 2^bits colours is rejected.
    if (colors > most) {
      throw Errors(Errors::kBadFormat);
    }
    table = FilePart(file, table_offset, std::uint64_t{colors} * layout.table_entry_bytes);
  }
  // Every row is read inside this span, because `needed` is no larger than `image_size`.
  const std::span<const std::uint8_t> data = FilePart(file, data_offset, image_size);
  // The size limit is checked before the pixel vector is allocated.
  if (width * height * sizeof(Pixel32) > kMaxFileImageBytes) {
    throw Errors(Errors::kOutOfMemory);
  }
  // The masks are all 0 unless bit fields were read. A mask whose bits are not one run throws
  // kBadFormat here.
  const ChannelMask red(layout.masks[0]);
  const ChannelMask green(layout.masks[1]);
  const ChannelMask blue(layout.masks[2]);
  const ChannelMask alpha(layout.masks[3]);

  std::vector<Pixel32> pixels(static_cast<std::size_t>(width * height));
  const std::size_t stride = static_cast<std::size_t>(row_bytes + padding);
  const auto w = static_cast<std::size_t>(width);
  const auto h = static_cast<std::size_t>(height);
  // The image stays opaque unless an alpha mask gives some pixel transparency.
  bool opaque = true;
  for (std::size_t row = 0; row < h; ++row) {
    const std::uint8_t* source = data.data() + row * stride;
    // The pixels run bottom-up, as the rows of most files do.
    Pixel32* target = pixels.data() + (layout.top_down ? h - 1 - row : row) * w;
    if (layout.bit_fields) {
      for (std::size_t x = 0; x < w; ++x) {
        const std::uint32_t pixel = LoadLittleEndian32(source + x * 4);
        // Without an alpha mask, every pixel is opaque. An alpha value of 255 gives transparency
        // 0.
        const std::uint32_t transparency = alpha.IsEmpty() ? 0 : 255 - alpha.Value(pixel);
        opaque = opaque && transparency == 0;
        target[x] = blue.Value(pixel) | (green.Value(pixel) << 8) | (red.Value(pixel) << 16) |
                    (transparency << 24);
      }
      continue;
    }
    // 24-bit pixels take 3 bytes and uncompressed 32-bit pixels take 4. The fourth byte is ignored
    // and the top byte stays 0.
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
      // An index beyond the stored table, which may be shorter than 2^bits entries, is a format
      // failure.
      if (index >= colors) {
        throw Errors(Errors::kBadFormat);
      }
      target[x] = ColorOf(&table[std::size_t{index} * layout.table_entry_bytes]);
    }
  }
  // `image` is filled only after every row has decoded, so a throw above leaves it as it was.
  image.pixels = std::move(pixels);
  image.width = static_cast<std::int32_t>(width);
  image.height = static_cast<std::int32_t>(height);
  image.opaque = opaque;
}

}  // namespace

// Each 24-bit row is padded to 4 bytes, and that padding equals w mod 4. For example, width 5
// gives 15 + 1 = 16, and width 2 gives 6 + 2 = 8.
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
  // The product is stored as a 32-bit field. WriteBmpFile checks that the whole file size fits in
  // that range.
  header.size_image =
      static_cast<std::uint32_t>(BitmapRowBytes24(width) * static_cast<std::uint64_t>(height));
}

void InitBitmapInfoHeader32(BitmapInfoHeader& header, std::int32_t width, std::int32_t height) {
  InitBitmapInfoHeader24(header, width, height);
  header.bit_count = 32;
  // 32-bit rows are whole words, so they need no padding: the size is w * h * 4.
  header.size_image = static_cast<std::uint32_t>(static_cast<std::uint64_t>(width) *
                                                 static_cast<std::uint64_t>(height) * 4);
}

// Writes each field little-endian at its offset in the 40-byte header. Signed fields are stored as
// their 32-bit two's-complement bit pattern.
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

// Runs ReadBmp on bytes already in memory through the shared image reader.
int ReadBmpFile(std::span<const std::uint8_t> file, FileImage& image) {
  return ReadImageBytes(file, image, ReadBmp);
}

int ReadBmpFile(const std::filesystem::path& path, FileImage& image) {
  return ReadImageFile(path, image, ReadBmp);
}

int WriteBmpFile(ByteSink& sink, std::span<const Pixel32> pixels, std::int32_t width,
                 std::int32_t height) {
  // The pixel count must equal width * height exactly, or the result is kBadParameter.
  if (width <= 0 || height <= 0 ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return Errors::kBadParameter;
  }
  const std::uint64_t row_bytes = BitmapRowBytes24(width);
  // The BMP size field is 32 bits, so larger files are refused before anything is written.
  const std::uint64_t file_size = row_bytes * static_cast<std::uint64_t>(height) + kHeadersSize;
  if (file_size > std::numeric_limits<std::uint32_t>::max()) {
    return Errors::kBadParameter;
  }
  try {
    // The bytes not set here, including the reserved fields, stay zero.
    std::uint8_t file_header[kBitmapFileHeaderSize] = {kBitmapType[0], kBitmapType[1]};
    StoreLittleEndian32(&file_header[2], static_cast<std::uint32_t>(file_size));
    // The pixels follow the two headers directly, since a 24-bit file has no colour table.
    StoreLittleEndian32(&file_header[10], kHeadersSize);
    BitmapInfoHeader info;
    InitBitmapInfoHeader24(info, width, height);
    const auto info_bytes = EncodeBitmapInfoHeader(info);
    // A short write of either header ends the file with kWriteFailure.
    if (sink.Write(file_header) != sizeof(file_header) ||
        sink.Write(info_bytes) != info_bytes.size()) {
      return Errors::kWriteFailure;
    }
    // Padding bytes stay zero.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(row_bytes), 0);
    const auto w = static_cast<std::size_t>(width);
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
      for (std::size_t x = 0; x < w; ++x) {
        // Rows go out in buffer order, which the positive height marks as bottom-up. The top byte
        // (transparency) is dropped.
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

// Opens `path` through WriteImageFile, which passes a sink to the span overload above.
int WriteBmpFile(const std::filesystem::path& path, std::span<const Pixel32> pixels,
                 std::int32_t width, std::int32_t height) {
  return WriteImageFile(path, pixels, width, height,
                        [](ByteSink& sink, std::span<const Pixel32> p, std::int32_t w,
                           std::int32_t h) { return WriteBmpFile(sink, p, w, h); });
}

}  // namespace captrix
