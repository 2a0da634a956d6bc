#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/raster/pixel_buffer.h"

namespace captrix {

// The background image of a region window: pixels with rows bottom-up and
// the transparency left in the top byte, as the renderer composites them.
// User-interface thread only.
class BackgroundImage {
 public:
  // The most pixels an image file may give; larger ones are refused.
  static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 26;

  bool IsEmpty() const { return pixels_.empty(); }
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  std::span<const Pixel32> Pixels() const { return pixels_; }
  void Clear();

  // How a load or a resampling ended: 0 or an Errors code, and for
  // Errors::kOutOfMemory the bytes the image would have taken (0 when not
  // known).
  struct Result {
    int code = 0;
    std::int64_t bytes = 0;
  };
  // Reads the image file at `path` through the installed image importer.
  // Code kImageImportLibraryMissing without an importer, kCannotOpenFile for
  // a file that cannot be opened or read, kOutOfMemory for an image larger
  // than kMaxPixels or than the importer can decode; on a failure the image
  // is kept as it was.
  Result Load(const std::string& path);
  // Resamples the image to `width` x `height`; on a failure
  // (Errors::kOutOfMemory) the image is kept.
  Result Resample(std::int32_t width, std::int32_t height);

 private:
  std::vector<Pixel32> pixels_;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
};

// `name` itself when it is absolute, else `name` in the folder of the
// region file `region_file`, found as the region's textures are (see
// PlaceBeside; kept as it is when the region has no file).
std::string ResolveBackgroundPath(const std::string& name, const std::string& region_file);

}  // namespace captrix
