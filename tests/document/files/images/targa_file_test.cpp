/*
 * Tests the Targa reader and writer, which handle only uncompressed, bottom-up, true-colour files.
 * A helper builds a file from the writer's header plus raw pixel bytes, and tests damage it one
 * header byte at a time to check that other Targa kinds are refused with kBadFormat and leave the
 * image empty. Further tests cover short files and oversized headers, turning stored alpha into
 * the engine's transparency byte and the opaque flag, round trips through memory and disk, size
 * limits on writing, and refusing a named pipe or device.
 */
#include "document/files/images/targa_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "document/files/images/bitmap_file.h"
#include "engine/core/errors.h"
#include "tests/support/named_pipe.h"
#include "tests/support/scratch_folder.h"

namespace captrix {
namespace {

// A Targa file: the header the writer makes, then `pixel_bytes`.
std::vector<std::uint8_t> TgaBytes(int depth, std::uint16_t width, std::uint16_t height,
                                   const std::vector<std::uint8_t>& pixel_bytes) {
  TgaHeader header;
  if (depth == 32) {
    InitTgaHeader32(header, width, height);
  } else {
    InitTgaHeader24(header, width, height);
  }
  // The inner copy returns the position just past the header, so the pixel bytes are placed
  // directly after it.
  std::vector<std::uint8_t> bytes(header.size() + pixel_bytes.size());
  std::copy(pixel_bytes.begin(), pixel_bytes.end(),
            std::copy(header.begin(), header.end(), bytes.begin()));
  return bytes;
}

TEST(TargaFileTest, HeadersAreTheUncompressedBottomUpForms) {
  TgaHeader header;
  // Width and height are stored little-endian at bytes 12 to 15, so 0x1234 becomes 0x34, 0x12.
  // Byte 2 is image type 2 and byte 16 the bit depth. Byte 17 holds 8 alpha bits for the 32-bit
  // form and 0 for the 24-bit one.
  InitTgaHeader32(header, 0x1234, 0x0203);
  EXPECT_EQ(header, (TgaHeader{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x34, 0x12, 0x03, 0x02, 32, 8}));
  InitTgaHeader24(header, 1, 1);
  EXPECT_EQ(header, (TgaHeader{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 24, 0}));
}

TEST(TargaFileTest, RefusesTheOtherKindsOfTarga) {
  struct Case {
    const char* name;
    std::size_t offset;
    std::uint8_t value;
  };
  // Each case starts from a valid 1 x 1 32-bit file and changes one header byte. Offset 0 is the
  // identification length, 1 the colour-map type and 2 the image type. Offset 12 is the low byte
  // of the width, 16 the depth, and 17 the descriptor, where 0x20 asks for a top-left origin.
  const Case cases[] = {
      {"run-length image type 10", 2, 10},
      {"colour-mapped", 1, 1},
      {"identification field", 0, 4},
      {"16 bits per pixel", 16, 16},
      {"top-left origin", 17, 8 | 0x20},
      {"32 bits without alpha bits", 17, 0},
      {"zero width", 12, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> bytes = TgaBytes(32, 1, 1, {1, 2, 3, 4});
    bytes[c.offset] = c.value;
    FileImage image;
    EXPECT_EQ(ReadTgaFile(bytes, image), Errors::kBadFormat);
    EXPECT_TRUE(image.pixels.empty());
    EXPECT_EQ(image.width, 0);
  }
}

TEST(TargaFileTest, AShortFileIsAReadFailureWithNothingAllocated) {
  FileImage image;
  // Seventeen bytes cannot hold the header, so the read fails as a read and not as a format error.
  EXPECT_EQ(ReadTgaFile(std::vector<std::uint8_t>(17, 0), image), Errors::kReadFailure);
  // The header promises 65535 x 65535 pixels that are not there.
  EXPECT_EQ(ReadTgaFile(TgaBytes(32, 0xFFFF, 0xFFFF, {1, 2, 3, 4}), image), Errors::kOutOfMemory);
  // Two 32-bit pixels need 8 bytes but only 7 follow the header; across all three failures no
  // pixels are left behind.
  EXPECT_EQ(ReadTgaFile(TgaBytes(32, 2, 1, {1, 2, 3, 4, 5, 6, 7}), image), Errors::kReadFailure);
  EXPECT_TRUE(image.pixels.empty());
}

TEST(TargaFileTest, AlphaBecomesTransparencyAndSetsTheOpaqueFlag) {
  FileImage image;
  // Pixels are stored as B, G, R, A, so {1, 2, 3, 255} becomes 0x00030201. Alpha 254 becomes
  // transparency 255 - 254 = 1, giving 0x01060504 and clearing the opaque flag.
  ASSERT_EQ(ReadTgaFile(TgaBytes(32, 2, 1, {1, 2, 3, 255, 4, 5, 6, 255}), image), 0);
  EXPECT_EQ(image.pixels, (std::vector<Pixel32>{0x00030201, 0x00060504}));
  EXPECT_TRUE(image.opaque);

  ASSERT_EQ(ReadTgaFile(TgaBytes(32, 2, 1, {1, 2, 3, 255, 4, 5, 6, 254}), image), 0);
  EXPECT_EQ(image.pixels, (std::vector<Pixel32>{0x00030201, 0x01060504}));
  EXPECT_FALSE(image.opaque);
}

TEST(TargaFileTest, TwentyFourBitRowsAreReadBottomUpAndOpaque) {
  FileImage image;
  // The 24-bit form stores B, G, R with no alpha, so every pixel gets transparency 0 and the image
  // is flagged opaque. The file's first row maps to engine row 0, since both are bottom-up.
  ASSERT_EQ(ReadTgaFile(TgaBytes(24, 1, 2, {1, 2, 3, 4, 5, 6}), image), 0);
  EXPECT_EQ(image.width, 1);
  EXPECT_EQ(image.height, 2);
  EXPECT_EQ(image.pixels, (std::vector<Pixel32>{0x00030201, 0x00060504}));
  EXPECT_TRUE(image.opaque);
}

TEST(TargaFileTest, AWrittenFileReadsBackAsTheSamePixels) {
  // Transparencies 0, 0xFF, 0x80, 0x01 and 0x7F all have to survive the conversion to alpha and
  // back exactly.
  const std::vector<Pixel32> pixels = {0x00112233, 0xFF000000, 0x80404040,
                                       0x01FFFFFF, 0x7F102030, 0x00000000};
  std::vector<std::uint8_t> bytes;
  VectorByteSink sink(bytes);
  ASSERT_EQ(WriteTgaFile(sink, pixels, 3, 2), 0);
  // Six pixels at four bytes each follow the header, with no footer.
  ASSERT_EQ(bytes.size(), kTgaHeaderSize + 6 * 4);
  // Stored as alpha: an opaque pixel's fourth byte is 255.
  EXPECT_EQ(bytes[kTgaHeaderSize + 3], 255);
  // The second pixel, 0xFF000000, is fully transparent and so is stored with alpha 0.
  EXPECT_EQ(bytes[kTgaHeaderSize + 7], 0);

  FileImage image;
  ASSERT_EQ(ReadTgaFile(bytes, image), 0);
  EXPECT_EQ(image.width, 3);
  EXPECT_EQ(image.height, 2);
  EXPECT_EQ(image.pixels, pixels);
  EXPECT_FALSE(image.opaque);

  const std::filesystem::path path =
      std::filesystem::path(::testing::TempDir()) / "targa_round_trip.tga";
  // The same pixels through the path overloads, with the file removed afterwards.
  ASSERT_EQ(WriteTgaFile(path, pixels, 3, 2), 0);
  ASSERT_EQ(ReadTgaFile(path, image), 0);
  EXPECT_EQ(image.pixels, pixels);
  std::filesystem::remove(path);
}

// Refused before anything reaches the sink: zero width, a 1 x 2 size against a single pixel, and a
// width of 65536, which does not fit the header's 16-bit field. Reading a file that is not there
// fails with kCannotOpenFile.
TEST(TargaFileTest, RefusesSizesItCannotStore) {
  std::vector<std::uint8_t> bytes;
  VectorByteSink sink(bytes);
  const std::vector<Pixel32> one(1);
  EXPECT_EQ(WriteTgaFile(sink, one, 0, 1), Errors::kBadParameter);
  EXPECT_EQ(WriteTgaFile(sink, one, 1, 2), Errors::kBadParameter);
  EXPECT_EQ(WriteTgaFile(sink, std::vector<Pixel32>(65536), 65536, 1), Errors::kBadParameter);
  EXPECT_TRUE(bytes.empty());
  FileImage image;
  EXPECT_EQ(ReadTgaFile(std::filesystem::path(::testing::TempDir()) / "missing.tga", image),
            Errors::kCannotOpenFile);
}

// A FIFO and /dev/zero must both be refused with kCannotOpenFile by the Targa and the BMP reader.
// The pipe helper must report that no reader waited on the pipe.
TEST(TargaFileTest, ANamedPipeOrADeviceIsRefusedAtOnce) {
  const testing::ScratchFolder folder("captrix-targa-pipe");
  const testing::NamedPipe pipe(folder / "pipe.tga");
  ASSERT_TRUE(pipe.Made());
  for (const std::filesystem::path& path : {pipe.Path(), std::filesystem::path("/dev/zero")}) {
    FileImage image;
    EXPECT_EQ(ReadTgaFile(path, image), Errors::kCannotOpenFile) << path;
    EXPECT_EQ(ReadBmpFile(path, image), Errors::kCannotOpenFile) << path;
  }
  EXPECT_FALSE(pipe.ReaderWaited());
}

}  // namespace
}  // namespace captrix
