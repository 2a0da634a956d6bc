// A texture effect filling a board-size frame: the image tiled, scaled (one
// resampled row per frame row) and placed once, beside a constant colour.
// Times are reported per pixel of the 720 x 576 frame, all of it painted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "bench/effect_bench_support.h"
#include "engine/core/class_records.h"
#include "engine/effects/texture_effects.h"
#include "platform/services/image_importer.h"

namespace captrix {
namespace {

constexpr std::int32_t kImageSize = 256;

// One 256 by 256 image, whatever the name.
class BenchImporter final : public ImageImporter {
 public:
  HResult Open(std::string_view, int, std::unique_ptr<ImportedImage>& image) override {
    image = std::make_unique<Image>();
    return hr::kOk;
  }

 private:
  class Image final : public ImportedImage {
   public:
    HResult GetSize(std::int32_t& width, std::int32_t& height) override {
      width = kImageSize;
      height = kImageSize;
      return hr::kOk;
    }
    HResult CopyPixels(std::span<std::uint32_t> pixels) override {
      for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
      }
      return hr::kOk;
    }
  };
};

// Every pixel of the frame well inside the shape.
const MaskInfo& FrameMask() {
  static const MaskInfo mask = [] {
    RegisterClassRecords();
    InstallImageImporter(std::make_shared<BenchImporter>());
    MaskInfo frame;
    frame.margin = 4;
    frame.left = -364;
    frame.top = -292;
    frame.right = 364;
    frame.bottom = 292;
    const std::size_t cells = std::size_t{728} * 584;
    frame.mask = AllocateMaskCells(cells);
    std::fill_n(frame.mask.get(), cells, std::int16_t{3200});
    return frame;
  }();
  return mask;
}

void TimeEffect(benchmark::State& state, const TLBaseEffect& effect) {
  bench::TimeEffect(state, effect, FrameMask());
}

void BM_Texture(benchmark::State& state, std::uint32_t flags, const char* file) {
  FrameMask();
  TLNTextureEffect effect;
  effect.SetTextureFile(file, true);
  effect.SetTextureFlags(flags);
  TimeEffect(state, effect);
}
BENCHMARK_CAPTURE(BM_Texture, tile_image, 0x55, "image.png")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Texture, tile_built_in, 0x55, "")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Texture, centre_image, 0x22, "image.png")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Texture, scale_image, 0x44, "image.png")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Texture, scale_across_tile_down, 0x54, "image.png")
    ->Unit(benchmark::kMicrosecond);

// The same fill in a constant colour: what compositing alone costs.
void BM_ConstantColour(benchmark::State& state) {
  FrameMask();
  TLNTextureEffect effect;
  effect.SetColorFunction(MakeColorFunction<TLConstColorFunction>(0x00123456));
  TimeEffect(state, effect);
}
BENCHMARK(BM_ConstantColour)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace captrix
