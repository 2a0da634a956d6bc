#include "document/files/images/bitmap_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/core/errors.h"

namespace captrix {
namespace {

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
  PutU32(bytes, 10, static_cast<std::uint32_t>(bytes.size()));
  bytes.insert(bytes.end(), data.begin(), data.end());
  PutU32(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
  return bytes;
}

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
  EXPECT_TRUE(image.opaque);
  EXPECT_EQ(image.pixels, (std::vector<Pixel32>{0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFFFF,
                                                0x00000000, 0x00102030}));
}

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

TEST(BitmapFileTest, AnImageSizeOfZeroIsComputed) {
  std::vector<std::uint8_t> bytes = BmpBytes(24, 1, 2, {}, {1, 2, 3, 0, 4, 5, 6, 0});
  PutU32(bytes, kBitmapFileHeaderSize + 20, 0);
  FileImage image;
  ASSERT_EQ(ReadBmpFile(bytes, image), 0);
  EXPECT_EQ(image.pixels, (std::vector<Pixel32>{0x030201, 0x060504}));
}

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
      {"negative height", info + 8, 0xFFFFFFFF, Errors::kBadFormat},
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
    if (c.offset == 14 + 14) {
      bytes[c.offset] = static_cast<std::uint8_t>(c.value);  // the 16-bit bit count
      bytes[c.offset + 1] = 0;
    } else if (c.offset == 0) {
      bytes[0] = 'C';
    } else {
      PutU32(bytes, c.offset, c.value);
    }
    FileImage image;
    EXPECT_EQ(ReadBmpFile(bytes, image), c.code);
    EXPECT_TRUE(image.pixels.empty());
  }
  FileImage image;
  // Index 2 past a table of two colours.
  EXPECT_EQ(ReadBmpFile(BmpBytes(8, 2, 1, table, {2, 0, 0, 0}), image), Errors::kBadFormat);
  EXPECT_EQ(ReadBmpFile(std::vector<std::uint8_t>(good.begin(), good.begin() + 53), image),
            Errors::kReadFailure);
}

TEST(BitmapFileTest, AWrittenFileReadsBack) {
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
  EXPECT_EQ(WriteBmpFile(sink, pixels, 2, 2), Errors::kBadParameter);
  EXPECT_EQ(WriteBmpFile(sink, {}, 0, 0), Errors::kBadParameter);
}

}  // namespace
}  // namespace captrix
