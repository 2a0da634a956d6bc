/*
 * Round-trip tests for the PNG writer. Pixels are encoded into memory or into a file, and a small
 * decoder in this file turns them back into engine pixels for comparison. The decoder checks the
 * signature and each chunk's CRC, joins and inflates the IDAT data, and undoes the "up" filter. It
 * only handles what this writer emits: 8-bit samples, no interlace, colour type 2 or 6, and filter
 * type 2 on each row. Other tests check that bad sizes write nothing and that writing through a
 * path gives a readable file and fails when the folder is absent.
 */
#include "document/files/images/png_file.h"

#include <gtest/gtest.h>
#include <libdeflate.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "tests/support/file_contents.h"
#include "tests/support/scratch_folder.h"

namespace captrix {
namespace {

// PNG stores chunk lengths, image sizes and CRCs most significant byte first, so the four bytes
// are shifted in that order.
std::uint32_t BigEndian(const std::uint8_t* bytes) {
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
         (std::uint32_t{bytes[2]} << 8) | bytes[3];
}

// A PNG file decoded as far as this writer's files go: every chunk's CRC
// checked, the image data inflated and its rows unfiltered, back to engine
// pixels (rows bottom-up, the top byte the transparency).
struct Decoded {
  std::int32_t width = 0;
  std::int32_t height = 0;
  int color_type = -1;
  std::vector<Pixel32> pixels;
  std::vector<std::string> chunks;
};

// Walks chunks from offset 8, each framed by 12 bytes: length, type, then CRC after the data. The
// CRC covers type and data, so it is computed from at + 4 over 4 + length bytes. Problems are
// reported through EXPECT, so decoding goes on after a mismatch and the pixel comparison still
// runs.
Decoded Decode(const std::vector<std::uint8_t>& file) {
  Decoded image;
  static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_GE(file.size(), 8u);
  EXPECT_EQ(std::memcmp(file.data(), kSignature, 8), 0);
  std::vector<std::uint8_t> stream;
  std::size_t at = 8;
  while (at + 12 <= file.size()) {
    const std::uint32_t length = BigEndian(&file[at]);
    EXPECT_LE(at + 12 + length, file.size());
    const std::string type(reinterpret_cast<const char*>(&file[at + 4]), 4);
    const std::uint8_t* data = &file[at + 8];
    EXPECT_EQ(libdeflate_crc32(0, &file[at + 4], 4 + length), BigEndian(data + length)) << type;
    image.chunks.push_back(type);
    if (type == "IHDR") {
      image.width = static_cast<std::int32_t>(BigEndian(data));
      image.height = static_cast<std::int32_t>(BigEndian(data + 4));
      EXPECT_EQ(data[8], 8);  // bits a sample
      image.color_type = data[9];
      EXPECT_EQ(data[12], 0);  // not interlaced
    } else if (type == "IDAT") {
      stream.insert(stream.end(), data, data + length);
    }
    at += 12 + length;
  }
  // Colour type 6 carries four samples a pixel; anything else is read as three. Each row holds one
  // filter byte before its samples, so a 3-pixel-wide RGB image inflates to 10 bytes a row.
  const std::size_t channels = image.color_type == 6 ? 4 : 3;
  const std::size_t row_bytes = static_cast<std::size_t>(image.width) * channels;
  std::vector<std::uint8_t> rows((row_bytes + 1) * static_cast<std::size_t>(image.height));
  libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
  std::size_t inflated = 0;
  EXPECT_EQ(libdeflate_zlib_decompress(inflater, stream.data(), stream.size(), rows.data(),
                                       rows.size(), &inflated),
            LIBDEFLATE_SUCCESS);
  libdeflate_free_decompressor(inflater);
  EXPECT_EQ(inflated, rows.size());
  // Starts as zeros for the row above the first. Under the up filter each byte adds the decoded
  // byte above it, so updating `above` in place leaves it holding the current row.
  std::vector<std::uint8_t> above(row_bytes, 0);
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  for (std::size_t y = 0; y < static_cast<std::size_t>(image.height); ++y) {
    std::uint8_t* row = &rows[y * (row_bytes + 1)];
    EXPECT_EQ(row[0], 2);  // the "up" filter on every row
    for (std::size_t i = 0; i < row_bytes; ++i) {
      above[i] = static_cast<std::uint8_t>(row[1 + i] + above[i]);
    }
    // PNG rows run top-down while engine rows run bottom-up, so decoded row y lands at engine row
    // height - 1 - y; in a 2-row image, file row 0 fills engine row 1.
    Pixel32* out = &image.pixels[(image.height - 1 - y) * static_cast<std::size_t>(image.width)];
    for (std::size_t x = 0; x < static_cast<std::size_t>(image.width); ++x) {
      const std::uint8_t* sample = &above[x * channels];
      // The engine's top byte is transparency, the inverse of alpha. Alpha 0x7F gives 0x80 and an
      // RGB image's implied 255 gives 0.
      const Pixel32 alpha = channels == 4 ? sample[3] : 255;
      out[x] = ((255 - alpha) << 24) | (Pixel32{sample[0]} << 16) | (Pixel32{sample[1]} << 8) |
               sample[2];
    }
  }
  return image;
}

std::vector<std::uint8_t> Encode(const std::vector<Pixel32>& pixels, std::int32_t width,
                                 std::int32_t height) {
  std::vector<std::uint8_t> bytes;
  VectorByteSink sink(bytes);
  EXPECT_EQ(WritePngFile(sink, pixels, width, height), 0);
  return bytes;
}

TEST(PngFileTest, PixelsComeBackExactlyWithAlphaOnlyWhenNeeded) {
  struct Case {
    std::int32_t width;
    std::int32_t height;
    std::vector<Pixel32> pixels;
    int color_type;
  };
  // The first two cases have a top byte of 0 in every pixel and expect colour type 2. The third
  // mixes top bytes of 0xFF, 0x80 and 0x01 and expects type 6, so the alpha channel is only
  // written when some pixel needs it.
  const Case cases[] = {
      {1, 1, {0x00FF8001}, 2},
      {3, 2, {0x00102030, 0x00405060, 0x00708090, 0x00A0B0C0, 0x00D0E0F0, 0x00FFFFFF}, 2},
      // Transparent, half-transparent and opaque pixels keep their colours.
      {2, 2, {0xFF123456, 0x80FEDCBA, 0x00000000, 0x01FFFFFF}, 6},
  };
  for (const Case& test : cases) {
    const Decoded image = Decode(Encode(test.pixels, test.width, test.height));
    // Exactly the three chunks header, data and end, with no others between or after them.
    EXPECT_EQ(image.chunks, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    EXPECT_EQ(image.width, test.width);
    EXPECT_EQ(image.height, test.height);
    EXPECT_EQ(image.color_type, test.color_type);
    EXPECT_EQ(image.pixels, test.pixels);
  }
}

TEST(PngFileTest, BoardSizedTitleRoundTripsAndCompresses) {
  constexpr std::int32_t kWidth = 720;
  constexpr std::int32_t kHeight = 576;
  // A 720 x 576 field of one colour with a 500 x 60 band cycling through 64 shades. The file must
  // come in under 414720 bytes, one per pixel, which the repetitive data should easily allow.
  std::vector<Pixel32> pixels(static_cast<std::size_t>(kWidth) * kHeight, 0x00203050);
  for (std::int32_t y = 200; y < 260; ++y) {
    for (std::int32_t x = 100; x < 600; ++x) {
      pixels[static_cast<std::size_t>(y) * kWidth + x] =
          0x00FFFFFF - static_cast<Pixel32>((x * 7 + y * 3) % 64);
    }
  }
  const std::vector<std::uint8_t> file = Encode(pixels, kWidth, kHeight);
  EXPECT_LT(file.size(), pixels.size());  // well under a byte a pixel
  EXPECT_EQ(Decode(file).pixels, pixels);
}

// Each call is refused with kBadParameter before any byte reaches the sink: zero width, negative
// height, and a 3 x 2 size against only 4 pixels.
TEST(PngFileTest, SizesThatCannotBeWrittenAreRefused) {
  std::vector<std::uint8_t> bytes;
  VectorByteSink sink(bytes);
  const std::vector<Pixel32> four(4);
  EXPECT_EQ(WritePngFile(sink, four, 0, 4), Errors::kBadParameter);
  EXPECT_EQ(WritePngFile(sink, four, 2, -2), Errors::kBadParameter);
  EXPECT_EQ(WritePngFile(sink, four, 3, 2), Errors::kBadParameter);
  EXPECT_TRUE(bytes.empty());
}

// The existing "old" content must be replaced by a file that decodes to the new pixels. A path
// through a folder that does not exist must give a non-zero result.
TEST(PngFileTest, FileIsReplacedOnlyByACompleteOne) {
  const testing::ScratchFolder folder("captrix-png-file");
  const std::filesystem::path path = folder / "out.png";
  std::ofstream(path) << "old";
  const std::vector<Pixel32> pixels{0x00010203, 0x00040506};
  EXPECT_EQ(WritePngFile(path, pixels, 2, 1), 0);
  EXPECT_EQ(Decode(testing::FileBytes(path)).pixels, pixels);
  EXPECT_NE(WritePngFile(folder / "absent" / "out.png", pixels, 2, 1), 0);
}

}  // namespace
}  // namespace captrix
