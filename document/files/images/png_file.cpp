#include "document/files/images/png_file.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

#include "document/files/images/image_file_io.h"
#include "engine/core/errors.h"

namespace captrix {
namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t kColorTypeRgb = 2;
constexpr std::uint8_t kColorTypeRgba = 6;
// The "up" filter: each byte less the one above it. Titles are mostly flat
// colour and runs of identical rows, which it turns into zeros for the
// compressor, at the cost of one subtraction a byte.
constexpr std::uint8_t kFilterUp = 2;
// libdeflate's levels run 1 (fastest) to 12; 1 and 2 are its greedy
// parsers. Measured on board-sized titles, level 2 is as fast as 1 and
// gives smaller files.
constexpr int kCompressionLevel = 2;
// The largest chunk PNG allows.
constexpr std::size_t kMaxChunkData = 0x7FFFFFFF;

struct CompressorDeleter {
  void operator()(libdeflate_compressor* compressor) const {
    libdeflate_free_compressor(compressor);
  }
};
using Compressor = std::unique_ptr<libdeflate_compressor, CompressorDeleter>;

// One compressor a thread, made once: writers run on several threads at a
// time and its tables take a few hundred kilobytes to set up.
libdeflate_compressor* ThreadCompressor() {
  thread_local const Compressor compressor(libdeflate_alloc_compressor(kCompressionLevel));
  return compressor.get();
}

void AppendBigEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    bytes.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

// Writes one chunk: length, type, data and the CRC of type and data.
bool WriteChunk(ByteSink& sink, std::string_view type, std::span<const std::uint8_t> data) {
  std::vector<std::uint8_t> head;
  AppendBigEndian(head, static_cast<std::uint32_t>(data.size()));
  head.insert(head.end(), type.begin(), type.end());
  std::uint32_t crc = libdeflate_crc32(0, head.data() + 4, type.size());
  if (!data.empty()) {
    // A null buffer would start the CRC afresh.
    crc = libdeflate_crc32(crc, data.data(), data.size());
  }
  std::vector<std::uint8_t> tail;
  AppendBigEndian(tail, crc);
  return sink.Write(head) == head.size() && sink.Write(data) == data.size() &&
         sink.Write(tail) == tail.size();
}

// The rows top-down, each a filter byte and its samples filtered.
std::unique_ptr<std::uint8_t[]> FilteredRows(std::span<const Pixel32> pixels, std::size_t width,
                                             std::size_t height, bool alpha) {
  const std::size_t channels = alpha ? 4 : 3;
  const std::size_t row_bytes = width * channels;
  // Every byte is written below, so the buffer is not cleared first: for a
  // board-sized title that saves a pass over 1.6 MB and its page faults.
  std::unique_ptr<std::uint8_t[]> rows =
      std::make_unique_for_overwrite<std::uint8_t[]>((row_bytes + 1) * height);
  std::vector<std::uint8_t> above(row_bytes, 0);
  std::vector<std::uint8_t> samples(row_bytes);
  for (std::size_t y = 0; y < height; ++y) {
    const Pixel32* source = pixels.data() + (height - 1 - y) * width;
    std::uint8_t* sample = samples.data();
    for (std::size_t x = 0; x < width; ++x) {
      const Pixel32 pixel = source[x];
      sample[0] = static_cast<std::uint8_t>(pixel >> 16);
      sample[1] = static_cast<std::uint8_t>(pixel >> 8);
      sample[2] = static_cast<std::uint8_t>(pixel);
      if (alpha) {
        sample[3] = static_cast<std::uint8_t>(255 - (pixel >> 24));
      }
      sample += channels;
    }
    std::uint8_t* out = rows.get() + y * (row_bytes + 1);
    out[0] = kFilterUp;
    for (std::size_t i = 0; i < row_bytes; ++i) {
      out[1 + i] = static_cast<std::uint8_t>(samples[i] - above[i]);
    }
    above.swap(samples);
  }
  return rows;
}

}  // namespace

int WritePngFile(ByteSink& sink, std::span<const Pixel32> pixels, std::int32_t width,
                 std::int32_t height) {
  if (width <= 0 || height <= 0 ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return Errors::kBadParameter;
  }
  try {
    const bool alpha =
        std::ranges::any_of(pixels, [](Pixel32 pixel) { return (pixel >> 24) != 0; });
    const std::size_t channels = alpha ? 4 : 3;
    const std::size_t rows_size =
        (static_cast<std::size_t>(width) * channels + 1) * static_cast<std::size_t>(height);
    const std::unique_ptr<std::uint8_t[]> rows = FilteredRows(
        pixels, static_cast<std::size_t>(width), static_cast<std::size_t>(height), alpha);
    libdeflate_compressor* compressor = ThreadCompressor();
    if (compressor == nullptr) {
      return Errors::kOutOfMemory;
    }
    // Only the start of the bound is written, and only that is touched.
    const std::size_t bound = libdeflate_zlib_compress_bound(compressor, rows_size);
    const std::unique_ptr<std::uint8_t[]> compressed =
        std::make_unique_for_overwrite<std::uint8_t[]>(bound);
    const std::size_t size =
        libdeflate_zlib_compress(compressor, rows.get(), rows_size, compressed.get(), bound);
    if (size == 0) {
      return Errors::kOutOfMemory;  // the bound was not enough: cannot happen
    }
    std::vector<std::uint8_t> header;
    AppendBigEndian(header, static_cast<std::uint32_t>(width));
    AppendBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, alpha ? kColorTypeRgba : kColorTypeRgb, 0, 0, 0});
    if (sink.Write(kPngSignature) != kPngSignature.size() || !WriteChunk(sink, "IHDR", header)) {
      return Errors::kWriteFailure;
    }
    const std::span<const std::uint8_t> stream(compressed.get(), size);
    for (std::size_t offset = 0; offset < stream.size(); offset += kMaxChunkData) {
      const std::size_t length = std::min(kMaxChunkData, stream.size() - offset);
      if (!WriteChunk(sink, "IDAT", stream.subspan(offset, length))) {
        return Errors::kWriteFailure;
      }
    }
    if (!WriteChunk(sink, "IEND", {})) {
      return Errors::kWriteFailure;
    }
  } catch (const std::bad_alloc&) {
    return Errors::kOutOfMemory;
  } catch (const std::length_error&) {
    return Errors::kOutOfMemory;
  }
  return 0;
}

int WritePngFile(const std::filesystem::path& path, std::span<const Pixel32> pixels,
                 std::int32_t width, std::int32_t height) {
  return WriteImageFile(path, pixels, width, height,
                        [](ByteSink& sink, std::span<const Pixel32> p, std::int32_t w,
                           std::int32_t h) { return WritePngFile(sink, p, w, h); });
}

}  // namespace captrix
