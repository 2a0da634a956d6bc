/*
 * Tests the Bitmap reader and writer against byte images built in the test itself, and checks each
 * decoded picture as a `Pixel32` vector. `BmpBytes` builds a file from an encoded
 * `BitmapInfoHeader`. `PictureBmp` lays out the six-pixel `kPicture` by hand in any `BmpLayout`:
 * core header, 40-byte header or longer, 8, 24 or 32 bits, either row order, optional masks. Both
 * helpers write the file size at offset 2 and the pixel data offset at 10 once the bytes before
 * them are known. `PictureAsRead` gives the pixels the reader should produce: bottom row first,
 * blue in the low byte, and 255 minus alpha in the top byte. Each refused input must return its
 * error code and leave `pixels` empty.
 */
#include "document/files/images/bitmap_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <filesystem>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/field_io.h"

namespace captrix {
namespace {

// Overwrites four bytes at `at`, low byte first; the vector must already reach `at + 4`.
void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

// A Bitmap file of `bits` per pixel: both headers, a colour table of
// `table` entries (4 bytes each) and `data`.
std::vector<std::uint8_t> BmpBytes(int bits, std::int32_t width, std::int32_t height,
                                   const std::vector<std::uint8_t>& table,
                                   const std::vector<std::uint8_t>& data) {
  BitmapInfoHeader info;
  // Starts from a 24-bit header, then overrides the bit count, the image size and the number of
  // table entries.
  InitBitmapInfoHeader24(info, width, height);
  info.bit_count = static_cast<std::uint16_t>(bits);
  info.size_image = static_cast<std::uint32_t>(data.size());
  info.colors_used = static_cast<std::uint32_t>(table.size() / 4);
  std::vector<std::uint8_t> bytes(kBitmapFileHeaderSize, 0);
  bytes[0] = 'B';
  bytes[1] = 'M';
  const auto info_bytes = EncodeBitmapInfoHeader(info);
  bytes.insert(bytes.end(), info_bytes.begin(), info_bytes.end());
  bytes.insert(bytes.end(), table.begin(), table.end());
  // Pixel data starts right after the table. For an 8-bit file with two entries this is the
  // 14-byte file header plus the 40-byte info header plus 8 bytes, which is 62.
  PutU32(bytes, 10, static_cast<std::uint32_t>(bytes.size()));
  bytes.insert(bytes.end(), data.begin(), data.end());
  // Total file size, written last. For that 8-bit file with one 4-byte row it is 66.
  PutU32(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
  return bytes;
}

// Rows are 3 bytes per pixel rounded up to a multiple of 4. Width 3 gives 9 rounded to 12, and
// width 5 gives 15 rounded to 16, so a 3 by 5 image takes 60 bytes.
TEST(BitmapFileTest, HeaderOfA24BitImagePadsRowsToFourBytes) {
  BitmapInfoHeader header;
  InitBitmapInfoHeader24(header, 3, 5);
  EXPECT_EQ(header.size, 40u);
  EXPECT_EQ(header.planes, 1);
  EXPECT_EQ(header.bit_count, 24);
  EXPECT_EQ(header.compression, 0u);
  EXPECT_EQ(header.size_image, 12u * 5);
  for (const auto& [width, row] : {std::pair{1, 4}, {2, 8}, {3, 12}, {4, 12}, {5, 16}}) {
    EXPECT_EQ(BitmapRowBytes24(width), static_cast<std::uint64_t>(row)) << width;
  }
}

// A width of 0x0102 (258) is stored as 0x02, 0x01. The image size is 258 × 4 bytes × 3 rows =
// 3096, stored as 0x18, 0x0C.
TEST(BitmapFileTest, HeaderOfA32BitImageEncodesLittleEndian) {
  BitmapInfoHeader header;
  InitBitmapInfoHeader32(header, 0x0102, 3);
  const std::vector<std::uint8_t> expected = {
      40, 0, 0, 0, 0x02, 0x01, 0, 0, 3, 0, 0, 0, 1, 0, 32, 0,  // size, width, height, planes, bits
      0,  0, 0, 0, 0x18, 0x0C, 0, 0,                           // no compression, 258 x 3 x 4 bytes
      0,  0, 0, 0, 0,    0,    0, 0, 0, 0, 0, 0, 0, 0, 0,  0};
  const auto bytes = EncodeBitmapInfoHeader(header);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), expected);
}

// The first three pixels become the bottom row in the file, stored blue, green, red. The file is
// 54 header bytes plus two 12-byte rows, 78 in all.
TEST(BitmapFileTest, WritesAThreeByTwoImageByteForByte) {
  // Rows bottom-up; the transparency byte is dropped.
  const std::vector<Pixel32> pixels = {0x00FF0000, 0x0000FF00, 0x000000FF,
                                       0x00FFFFFF, 0x80000000, 0x00102030};
  std::vector<std::uint8_t> bytes;
  VectorByteSink sink(bytes);
  ASSERT_EQ(WriteBmpFile(sink, pixels, 3, 2), 0);
  const std::vector<std::uint8_t> expected = {
      'B',  'M',  78,   0, 0,    0, 0,    0,    0,    0, 54, 0, 0, 0,  // file header
      40,   0,    0,    0, 3,    0, 0,    0,    2,    0, 0,  0, 1, 0, 24, 0,
      0,    0,    0,    0, 24,   0, 0,    0,                                  //
      0,    0,    0,    0, 0,    0, 0,    0,    0,    0, 0,  0, 0, 0, 0,  0,  // info header
      0,    0,    0xFF, 0, 0xFF, 0, 0xFF, 0,    0,    0, 0,  0,               // bottom row
      0xFF, 0xFF, 0xFF, 0, 0,    0, 0x30, 0x20, 0x10, 0, 0,  0};              // top row
  EXPECT_EQ(bytes, expected);
  // 12-byte rows: 9 bytes of pixels and 3 of padding; 12 x height + 54 in all.
  EXPECT_EQ(bytes.size(), 12u * 2 + 54);

  FileImage image;
  ASSERT_EQ(ReadBmpFile(bytes, image), 0);
  EXPECT_EQ(image.width, 3);
  EXPECT_EQ(image.height, 2);
  // The written file has no alpha, so the read image is opaque and the pixel 0x80000000 reads back
  // as 0.
  EXPECT_TRUE(image.opaque);
  EXPECT_EQ(image.pixels, (std::vector<Pixel32>{0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFFFF,
                                                0x00000000, 0x00102030}));
}

// For 1 and 4 bits the leftmost pixel is in the highest bits. The 1-bit row 0b101 picks entries 1,
// 0, 1, and the 4-bit byte 0x21 picks 2, then 1. Table entries are blue, green, red, unused, so
// {1, 2, 3, 0} reads as 0x030201.
TEST(BitmapFileTest, ReadsEveryBitCount) {
  const std::vector<std::uint8_t> table = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0};
  struct Case {
    int bits;
    std::vector<std::uint8_t> table;
    std::vector<std::uint8_t> data;  // one row of 3 pixels, padded
    std::vector<Pixel32> pixels;
  };
  const Case cases[] = {
      {1, {1, 2, 3, 0, 4, 5, 6, 0}, {0b10100000, 0, 0, 0}, {0x060504, 0x030201, 0x060504}},
      {4, table, {0x21, 0x00, 0, 0}, {0x090807, 0x060504, 0x030201}},
      {8, table, {2, 0, 1, 0}, {0x090807, 0x030201, 0x060504}},
      {24, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0}, {0x030201, 0x060504, 0x090807}},
      {32, {}, {1, 2, 3, 99, 4, 5, 6, 99, 7, 8, 9, 99}, {0x030201, 0x060504, 0x090807}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    FileImage image;
    ASSERT_EQ(ReadBmpFile(BmpBytes(c.bits, 3, 1, c.table, c.data), image), 0);
    EXPECT_EQ(image.pixels, c.pixels);
    EXPECT_TRUE(image.opaque);
  }
}

// The image-size field (offset 20 of the info header) is zeroed. The reader then works the size
// out from the two rows of 4 bytes.
TEST(BitmapFileTest, AnImageSizeOfZeroIsComputed) {
  std::vector<std::uint8_t> bytes = BmpBytes(24, 1, 2, {}, {1, 2, 3, 0, 4, 5, 6, 0});
  PutU32(bytes, kBitmapFileHeaderSize + 20, 0);
  FileImage image;
  ASSERT_EQ(ReadBmpFile(bytes, image), 0);
  EXPECT_EQ(image.pixels, (std::vector<Pixel32>{0x030201, 0x060504}));
}

// Each case overwrites one field of a valid 8-bit, 2 by 1 file. The offsets are measured from the
// info header: width +4, height +8, bit count +14, compression +16, image size +20, colours used
// +32. 257 colours exceed what 8 bits can index and are a format error. 200 colours fit the
// format, but their 800-byte table runs past the 66-byte file, so they are a read failure.
TEST(BitmapFileTest, RefusesWhatItCannotRead) {
  const std::vector<std::uint8_t> table = {1, 2, 3, 0, 4, 5, 6, 0};
  const std::vector<std::uint8_t> good = BmpBytes(8, 2, 1, table, {1, 0, 0, 0});
  const std::size_t info = kBitmapFileHeaderSize;
  struct Case {
    const char* name;
    std::size_t offset;  // of a 32-bit field
    std::uint32_t value;
    int code;
  };
  const Case cases[] = {
      {"not BM", 0, 0x4D43, Errors::kBadFormat},
      {"run-length compression", info + 16, 1, Errors::kBadFormat},
      {"16 bits per pixel", info + 14, 16, Errors::kBadFormat},
      {"the lowest height, which has no top-down counterpart", info + 8, 0x80000000,
       Errors::kBadFormat},
      {"zero width", info + 4, 0, Errors::kBadFormat},
      {"image size short of the rows", info + 20, 3, Errors::kBadFormat},
      {"more colours than 8 bits index", info + 32, 257, Errors::kBadFormat},
      {"colour table past the end", info + 32, 200, Errors::kReadFailure},
      {"pixel data past the end", 10, 0xFFFFFF00, Errors::kReadFailure},
      {"image size past the end", info + 20, 0x7FFFFFFF, Errors::kReadFailure},
      {"huge width", info + 4, 0x7FFFFFFF, Errors::kBadFormat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> bytes = good;
    // The bit count is a 16-bit field. Only its two bytes are written, so the compression field
    // after it is left as it was.
    if (c.offset == 14 + 14) {
      bytes[c.offset] = static_cast<std::uint8_t>(c.value);  // the 16-bit bit count
      bytes[c.offset + 1] = 0;
    } else if (c.offset == 0) {
      // Breaks the signature by changing its first byte only.
      bytes[0] = 'C';
    } else {
      PutU32(bytes, c.offset, c.value);
    }
    FileImage image;
    EXPECT_EQ(ReadBmpFile(bytes, image), c.code);
    // A refused file leaves no pixels behind.
    EXPECT_TRUE(image.pixels.empty());
  }
  FileImage image;
  // Index 2 past a table of two colours.
  EXPECT_EQ(ReadBmpFile(BmpBytes(8, 2, 1, table, {2, 0, 0, 0}), image), Errors::kBadFormat);
  // 53 bytes end inside the 54 bytes of headers.
  EXPECT_EQ(ReadBmpFile(std::vector<std::uint8_t>(good.begin(), good.begin() + 53), image),
            Errors::kReadFailure);
}

// A picture of 3 by 2 pixels, top row first: red, green, blue and alpha.
struct Rgba {
  // One pixel of `kPicture`, each channel 0 to 255.
  std::uint8_t r, g, b, a;
};
constexpr std::array<Rgba, 6> kPicture = {{{200, 30, 30, 255},
                                           {30, 200, 30, 128},
                                           {30, 30, 200, 0},
                                           {1, 2, 3, 255},
                                           {250, 251, 252, 64},
                                           {0, 0, 0, 255}}};

// The picture as the reader gives it: rows bottom-up, the top byte the
// transparency left (255 - alpha), or opaque when `with_alpha` is false.
std::vector<Pixel32> PictureAsRead(bool with_alpha) {
  std::vector<Pixel32> pixels;
  // Row 1 comes first because the reader yields the bottom row first.
  for (const std::size_t row : {std::size_t{1}, std::size_t{0}}) {
    for (std::size_t x = 0; x < 3; ++x) {
      const Rgba& p = kPicture[row * 3 + x];
      // Alpha 128 gives 127, alpha 0 gives 255, and opaque gives 0.
      const std::uint32_t transparency = with_alpha ? 255u - p.a : 0u;
      pixels.push_back(p.b | (Pixel32{p.g} << 8) | (Pixel32{p.r} << 16) | (transparency << 24));
    }
  }
  return pixels;
}

// How a Bitmap file lays the picture out.
struct BmpLayout {
  const char* name;
  std::uint32_t header_size;  // 12: the core header
  int bits;                   // 8: an index into a table of the six colours
  // A top-down file is written with a negative height.
  bool top_down;
  std::uint32_t compression;           // 3: bit fields, masks after the 40-byte header or inside
  std::array<std::uint32_t, 4> masks;  // red, green, blue, alpha
};

// `kRgbaMasks` puts red in the top byte and alpha in the lowest, the reverse of `kBgraMasks`;
// `kBgrxMasks` has no alpha mask.
constexpr std::array<std::uint32_t, 4> kBgraMasks = {0x00FF0000, 0x0000FF00, 0x000000FF,
                                                     0xFF000000};
constexpr std::array<std::uint32_t, 4> kRgbaMasks = {0xFF000000, 0x00FF0000, 0x0000FF00,
                                                     0x000000FF};
constexpr std::array<std::uint32_t, 4> kBgrxMasks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0};

// Appends two bytes, low byte first. `PutU32` overwrites instead.
void PutU16(std::vector<std::uint8_t>& bytes, std::uint16_t value) {
  bytes.push_back(static_cast<std::uint8_t>(value));
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}
// Grows the vector by four bytes, then fills them through `PutU32`.
void AppendU32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  bytes.resize(bytes.size() + 4);
  PutU32(bytes, bytes.size() - 4, value);
}

// One pixel under `masks`: each channel's 8 bits at the top of its mask.
std::uint32_t Masked(const Rgba& p, const std::array<std::uint32_t, 4>& masks) {
  // Shifts the value up to the mask's lowest set bit and clips it to the mask. For example, red
  // 200 under `kRgbaMasks` ends up in the top byte, and a zero mask adds nothing.
  const auto put = [](std::uint8_t value, std::uint32_t mask) -> std::uint32_t {
    if (mask == 0) {
      return 0;
    }
    return (std::uint32_t{value} << std::countr_zero(mask)) & mask;
  };
  return put(p.r, masks[0]) | put(p.g, masks[1]) | put(p.b, masks[2]) | put(p.a, masks[3]);
}

// The picture as a Bitmap file of `layout`, written by hand.
std::vector<std::uint8_t> PictureBmp(const BmpLayout& layout) {
  constexpr std::int32_t kWidth = 3;
  constexpr std::int32_t kHeight = 2;
  std::vector<std::uint8_t> bytes(kBitmapFileHeaderSize, 0);
  bytes[0] = 'B';
  bytes[1] = 'M';
  const std::size_t header_start = bytes.size();
  // The core header: a 4-byte size, then 16-bit width, height, planes and bit count, with no
  // compression field.
  if (layout.header_size == 12) {
    AppendU32(bytes, 12);
    PutU16(bytes, kWidth);
    PutU16(bytes, kHeight);
    PutU16(bytes, 1);
    PutU16(bytes, static_cast<std::uint16_t>(layout.bits));
  } else {
    BitmapInfoHeader info;
    InitBitmapInfoHeader24(info, kWidth, layout.top_down ? -kHeight : kHeight);
    // The size field is set to the version being tested, while the 40 bytes of fields are still
    // written as encoded.
    info.size = layout.header_size;
    info.bit_count = static_cast<std::uint16_t>(layout.bits);
    info.compression = layout.compression;
    info.size_image = 0;
    // An 8-bit picture uses a table of its six colours.
    info.colors_used = layout.bits == 8 ? kPicture.size() : 0;
    const auto info_bytes = EncodeBitmapInfoHeader(info);
    bytes.insert(bytes.end(), info_bytes.begin(), info_bytes.end());
    // The masks follow the 40 bytes: inside a longer header, or after it.
    const std::size_t mask_count = layout.header_size >= 56 ? 4 : layout.header_size >= 52 ? 3 : 0;
    // A 40-byte header with bit fields gets its three colour masks after the header instead.
    const std::size_t written =
        layout.header_size == 40 && layout.compression == 3 ? 3 : mask_count;
    for (std::size_t i = 0; i < written; ++i) {
      AppendU32(bytes, layout.masks[i]);
    }
    // The rest of a longer header (colour space data) stays zero.
    bytes.resize(std::max(bytes.size(), header_start + layout.header_size), 0);
  }
  if (layout.bits == 8) {
    // Core-header tables use 3-byte entries and the others 4-byte ones.
    const std::size_t entry = layout.header_size == 12 ? 3 : 4;
    for (const Rgba& p : kPicture) {
      const std::uint8_t colour[4] = {p.b, p.g, p.r, 0};
      bytes.insert(bytes.end(), colour, colour + entry);
    }
  }
  // The data offset points just past the table.
  PutU32(bytes, 10, static_cast<std::uint32_t>(bytes.size()));
  const std::size_t bytes_per_pixel = static_cast<std::size_t>(layout.bits) / 8;
  // 24 bits give 9-byte rows padded by 3, 8 bits give 3-byte rows padded by 1, and 32 bits need no
  // padding.
  const std::size_t padding = (4 - (3 * bytes_per_pixel) % 4) % 4;
  for (int i = 0; i < kHeight; ++i) {
    // Bottom-up files store the bottom row first.
    const std::size_t row =
        layout.top_down ? static_cast<std::size_t>(i) : static_cast<std::size_t>(kHeight - 1 - i);
    for (std::size_t x = 0; x < 3; ++x) {
      const Rgba& p = kPicture[row * 3 + x];
      if (layout.bits == 8) {
        // The table is in `kPicture` order, so each pixel's index is its position in the picture.
        bytes.push_back(static_cast<std::uint8_t>(row * 3 + x));
      } else if (layout.compression == 3) {
        AppendU32(bytes, Masked(p, layout.masks));
      } else {
        // In a 24-bit file only the first three bytes are copied.
        const std::uint8_t bgrx[4] = {p.b, p.g, p.r, 0x5A};  // the fourth byte means nothing
        bytes.insert(bytes.end(), bgrx, bgrx + bytes_per_pixel);
      }
    }
    bytes.insert(bytes.end(), padding, 0);
  }
  // File size, written once all rows are in.
  PutU32(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
  return bytes;
}

// Every header version with the bit counts and row orders a writer gives
// it: the picture comes out the same, with its alpha where masks give one.
TEST(BitmapFileTest, ReadsEveryHeaderVersionBothWaysUp) {
  struct Case {
    BmpLayout layout;
    bool with_alpha;
  };
  const Case cases[] = {
      {{"core, 24 bits", 12, 24, false, 0, {}}, false},
      {{"core, 8 bits with a 3-byte table", 12, 8, false, 0, {}}, false},
      {{"40 bytes, 24 bits", 40, 24, false, 0, {}}, false},
      {{"40 bytes, 24 bits, top-down", 40, 24, true, 0, {}}, false},
      {{"40 bytes, 32 bits", 40, 32, false, 0, {}}, false},
      {{"40 bytes, 32 bits, top-down", 40, 32, true, 0, {}}, false},
      {{"40 bytes, 8 bits, top-down", 40, 8, true, 0, {}}, false},
      {{"40 bytes, 32 bits, masks after the header", 40, 32, false, 3, kBgrxMasks}, false},
      {{"52 bytes, 32 bits, colour masks", 52, 32, false, 3, kBgrxMasks}, false},
      {{"56 bytes, 32 bits, alpha mask", 56, 32, false, 3, kBgraMasks}, true},
      {{"V4, 24 bits", 108, 24, false, 0, {}}, false},
      {{"V4, 32 bits, alpha mask", 108, 32, false, 3, kBgraMasks}, true},
      {{"V4, 32 bits, alpha mask, top-down", 108, 32, true, 3, kBgraMasks}, true},
      {{"V5, 24 bits, top-down", 124, 24, true, 0, {}}, false},
      {{"V5, 32 bits", 124, 32, false, 0, {}}, false},
      {{"V5, 8 bits, the table after the whole header", 124, 8, false, 0, {}}, false},
      {{"V5, 32 bits, alpha mask", 124, 32, false, 3, kBgraMasks}, true},
      {{"V5, 32 bits, alpha mask, top-down", 124, 32, true, 3, kBgraMasks}, true},
      {{"V5, 32 bits, masks in RGBA order", 124, 32, false, 3, kRgbaMasks}, true},
      {{"V5, 32 bits, masks without alpha", 124, 32, true, 3, kBgrxMasks}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout.name);
    FileImage image;
    // Every layout must decode to the same six pixels. The image is opaque unless an alpha mask is
    // present.
    ASSERT_EQ(ReadBmpFile(PictureBmp(c.layout), image), 0);
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.pixels, PictureAsRead(c.with_alpha));
    EXPECT_EQ(image.opaque, !c.with_alpha);
  }
}

// Masks narrower than 8 bits stretch to the full range.
TEST(BitmapFileTest, NarrowMasksSpanTheWholeRange) {
  // 5 bits per colour and a 1-bit alpha in 32-bit pixels.
  BmpLayout layout{"x1r5g5b5 in 32 bits", 124, 32, false, 3, {0x7C00, 0x03E0, 0x001F, 0x8000}};
  std::vector<std::uint8_t> bytes = PictureBmp(layout);
  // Pixel data starts at the offset stored at byte 10, where the bottom row begins.
  const std::size_t data = LoadLittleEndian32(&bytes[10]);
  // Bottom row: white and opaque, grey half-way and clear, black and opaque.
  PutU32(bytes, data, 0xFFFF);
  // 0x4210 is 16 in each 5-bit channel with the alpha bit clear, so the top byte is 0xFF.
  PutU32(bytes, data + 4, 0x4210);
  // 0x8000 is the alpha bit alone: black and opaque.
  PutU32(bytes, data + 8, 0x8000);
  FileImage image;
  ASSERT_EQ(ReadBmpFile(bytes, image), 0);
  // 16 of 31 is 131 of 255.
  EXPECT_EQ(image.pixels[0], 0x00FFFFFFu);
  EXPECT_EQ(image.pixels[1], 0xFF838383u);
  EXPECT_EQ(image.pixels[2], 0x00000000u);
  // The clear pixel makes the image not opaque.
  EXPECT_FALSE(image.opaque);
}

TEST(BitmapFileTest, RefusesHeadersAndMasksItCannotRead) {
  struct Case {
    BmpLayout layout;
    int code;
  };
  // Refused cases: 16-bit pixels with or without masks, run-length compression, masks with 24
  // bits, masks in a 64-byte header, a mask whose bits are split into two runs (0x00F0F000), and a
  // header under 40 bytes.
  const Case cases[] = {
      {{"16 bits", 40, 16, false, 0, {}}, Errors::kBadFormat},
      {{"16 bits with masks", 124, 16, false, 3, {0xF800, 0x07E0, 0x001F, 0}}, Errors::kBadFormat},
      {{"run-length compression", 40, 8, false, 1, {}}, Errors::kBadFormat},
      {{"masks with 24 bits", 124, 24, false, 3, kBgrxMasks}, Errors::kBadFormat},
      {{"masks in a header of unknown size", 64, 32, false, 3, kBgrxMasks}, Errors::kBadFormat},
      {{"a mask of two runs", 124, 32, false, 3, {0x00F0F000, 0x0000000F, 0x000F0000, 0}},
       Errors::kBadFormat},
      {{"a header shorter than 40 bytes", 20, 24, false, 0, {}}, Errors::kBadFormat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout.name);
    FileImage image;
    EXPECT_EQ(ReadBmpFile(PictureBmp(c.layout), image), c.code);
    EXPECT_TRUE(image.pixels.empty());
  }
  FileImage image;
  // The core header has no 32-bit form.
  std::vector<std::uint8_t> core = PictureBmp({"core", 12, 24, false, 0, {}});
  // In a core header the bit count sits at byte 10, after size (4), width (2), height (2) and
  // planes (2).
  core[kBitmapFileHeaderSize + 10] = 32;
  EXPECT_EQ(ReadBmpFile(core, image), Errors::kBadFormat);
  // A file that ends inside the masks, or inside a core header.
  const std::vector<std::uint8_t> masked = PictureBmp({"V5", 124, 32, false, 3, kBgraMasks});
  // The masks start at byte 54, so six bytes more end halfway through the second mask.
  EXPECT_EQ(ReadBmpFile(std::span(masked).first(kBitmapFileHeaderSize + 40 + 6), image),
            Errors::kReadFailure);
  // Eight bytes of the 12-byte core header end before the planes field.
  EXPECT_EQ(ReadBmpFile(std::span(core).first(kBitmapFileHeaderSize + 8), image),
            Errors::kReadFailure);
}

// A 32-bit Bitmap with a V5 header and alpha, as image editors write it.
TEST(BitmapFileTest, ReadsAV5BitmapWithAlphaFromAnImageEditor) {
  FileImage image;
  // A file written by an image editor must decode to the same picture, with its alpha.
  ASSERT_EQ(ReadBmpFile(std::filesystem::path(CAPTRIX_TEST_IMAGES) / "v5_argb.bmp", image), 0);
  EXPECT_EQ(image.width, 3);
  EXPECT_EQ(image.height, 2);
  EXPECT_FALSE(image.opaque);
  EXPECT_EQ(image.pixels, PictureAsRead(true));
}

TEST(BitmapFileTest, AWrittenFileReadsBack) {
  // All top bytes are zero, so the round trip must give the pixels back unchanged.
  const std::vector<Pixel32> pixels = {0x00010203, 0x00040506, 0x00070809, 0x000A0B0C, 0x000D0E0F};
  const std::filesystem::path path =
      std::filesystem::path(::testing::TempDir()) / "bitmap_round_trip.bmp";
  ASSERT_EQ(WriteBmpFile(path, pixels, 5, 1), 0);
  FileImage image;
  ASSERT_EQ(ReadBmpFile(path, image), 0);
  EXPECT_EQ(image.pixels, pixels);
  std::filesystem::remove(path);
  std::vector<std::uint8_t> bytes;
  VectorByteSink sink(bytes);
  // Five pixels for a 2 by 2 image are refused, and so is an empty 0 by 0 image.
  EXPECT_EQ(WriteBmpFile(sink, pixels, 2, 2), Errors::kBadParameter);
  EXPECT_EQ(WriteBmpFile(sink, {}, 0, 0), Errors::kBadParameter);
}

}  // namespace
}  // namespace captrix
