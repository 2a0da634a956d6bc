// Writing a board-sized title image (720 x 576, with alpha) through the
// image export component: JPEG through Qt, PNG, Targa and Bitmap through
// the program's own writers, each to a file through the atomic save; and
// PNG through Qt's plugin, as batch runs wrote it before, for comparison. A
// batch of titles spends this on every export; its goal is 20 ms a title
// with the PNG encode included. The atomic save's flush to the disk is
// part of every file export; the encode alone is measured in memory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "document/files/images/bitmap_file.h"
#include "document/files/images/image_file_io.h"
#include "document/files/images/png_file.h"
#include "document/files/images/targa_file.h"
#include "shell/images/qt_image_exporter.h"

namespace captrix::bench {
namespace {

constexpr std::int32_t kWidth = 720;
constexpr std::int32_t kHeight = 576;

// A title-like image: clear around an opaque band of smooth colour with
// soft edges.
std::vector<std::uint32_t> TitlePixels() {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight, 0);
  for (std::int32_t y = 200; y < 376; ++y) {
    const auto alpha = static_cast<std::uint32_t>(y < 216    ? (y - 200) * 16
                                                  : y >= 360 ? (376 - y) * 16
                                                             : 255);
    for (std::int32_t x = 40; x < 680; ++x) {
      const auto red = static_cast<std::uint32_t>(x * 255 / kWidth);
      const auto green = static_cast<std::uint32_t>(y * 255 / kHeight);
      pixels[static_cast<std::size_t>(y) * kWidth + x] =
          (std::min<std::uint32_t>(alpha, 255) << 24) | (red << 16) | (green << 8) | 0x40;
    }
  }
  return pixels;
}

void BM_ExportTitle(benchmark::State& state, const char* extension) {
  const std::vector<std::uint32_t> pixels = TitlePixels();
  QtImageExporter exporter;
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() /
      ("captrix-image-export-bench-" + std::to_string(::getpid()) + extension);
  for (auto _ : state) {
    if (Failed(exporter.Write(path.string(), pixels, kWidth, kHeight, nullptr))) {
      state.SkipWithError("the export failed");
      break;
    }
  }
  std::error_code error;
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path, error));
  std::filesystem::remove(path, error);
}
BENCHMARK_CAPTURE(BM_ExportTitle, png, ".png")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportTitle, jpeg, ".jpg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportTitle, targa, ".tga")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportTitle, bitmap, ".bmp")->Unit(benchmark::kMillisecond);

// The program's own writers into memory: the encode without the file save.
void BM_EncodeTitleInMemory(benchmark::State& state, ImageWriter writer) {
  std::vector<Pixel32> pixels = TitlePixels();
  for (Pixel32& pixel : pixels) {
    pixel ^= 0xFF000000u;  // alpha to transparency
  }
  std::vector<std::uint8_t> bytes;
  for (auto _ : state) {
    bytes.clear();
    VectorByteSink sink(bytes);
    const int code = writer(sink, pixels, kWidth, kHeight);
    benchmark::DoNotOptimize(code);
  }
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK_CAPTURE(BM_EncodeTitleInMemory, targa, &WriteTgaFile)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EncodeTitleInMemory, bitmap, &WriteBmpFile)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EncodeTitleInMemory, png, &WritePngFile)->Unit(benchmark::kMillisecond);

// PNG as batch runs wrote it before their own writer: Qt's plugin, libpng
// and zlib at their default level and adaptive filters.
void BM_EncodeTitlePngWithQt(benchmark::State& state) {
  const std::vector<std::uint32_t> pixels = TitlePixels();
  QImage image(kWidth, kHeight, QImage::Format_ARGB32);
  for (std::int32_t row = 0; row < kHeight; ++row) {
    std::copy_n(pixels.data() + static_cast<std::size_t>(kHeight - 1 - row) * kWidth, kWidth,
                reinterpret_cast<std::uint32_t*>(image.scanLine(row)));
  }
  QByteArray bytes;
  for (auto _ : state) {
    bytes.clear();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    benchmark::DoNotOptimize(writer.write(image));
  }
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_EncodeTitlePngWithQt)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace captrix::bench
