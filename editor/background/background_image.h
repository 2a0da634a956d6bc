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

  // Reads the image file at `path` through the installed image importer.
  // 0 on success; otherwise the Errors code (kImageImportLibraryMissing
  // without an importer, kCannotOpenFile for a file that cannot be opened
  // or read, kOutOfMemory) and the image is kept as it was.
  int Load(const std::string& path);
  // Resamples the image to `width` x `height`; 0, or Errors::kOutOfMemory
  // with the image kept.
  int Resample(std::int32_t width, std::int32_t height);

 private:
  std::vector<Pixel32> pixels_;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
};

// `name` itself when it is absolute, else `name` in the folder of the
// region file `region_file` (kept as it is when the region has no file).
std::string ResolveBackgroundPath(const std::string& name, const std::string& region_file);

}  // namespace captrix
