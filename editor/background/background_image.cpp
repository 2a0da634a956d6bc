#include "editor/background/background_image.h"

#include <filesystem>
#include <memory>
#include <new>

#include "engine/core/errors.h"
#include "engine/raster/resample.h"
#include "platform/services/image_importer.h"

namespace captrix {

void BackgroundImage::Clear() {
  pixels_.clear();
  pixels_.shrink_to_fit();
  width_ = 0;
  height_ = 0;
}

int BackgroundImage::Load(const std::string& path) {
  const std::shared_ptr<ImageImporter> importer = InstalledImageImporter();
  if (!importer) {
    return Errors::kImageImportLibraryMissing;
  }
  std::unique_ptr<ImportedImage> image;
  if (Failed(importer->Open(path, -1, image)) || !image) {
    return Errors::kCannotOpenFile;
  }
  std::int32_t width = 0;
  std::int32_t height = 0;
  if (Failed(image->GetSize(width, height)) || width <= 0 || height <= 0 ||
      std::int64_t{width} * std::int64_t{height} > kMaxPixels) {
    return Errors::kCannotOpenFile;
  }
  std::vector<Pixel32> pixels;
  try {
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  } catch (const std::bad_alloc&) {
    return Errors::kOutOfMemory;
  }
  if (Failed(image->CopyPixels(pixels))) {
    return Errors::kCannotOpenFile;
  }
  // The importer gives opacity; the renderer keeps the transparency left.
  for (Pixel32& pixel : pixels) {
    pixel ^= 0xFF000000U;
  }
  pixels_ = std::move(pixels);
  width_ = width;
  height_ = height;
  return 0;
}

int BackgroundImage::Resample(std::int32_t width, std::int32_t height) {
  if (width == width_ && height == height_) {
    return 0;
  }
  if (width <= 0 || height <= 0 || std::int64_t{width} * std::int64_t{height} > kMaxPixels) {
    return Errors::kOutOfMemory;
  }
  std::vector<Pixel32> scaled;
  try {
    scaled.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  } catch (const std::bad_alloc&) {
    return Errors::kOutOfMemory;
  }
  ResampleRgbaImage(scaled, width, height, pixels_, width_, height_);
  pixels_ = std::move(scaled);
  width_ = width;
  height_ = height;
  return 0;
}

std::string ResolveBackgroundPath(const std::string& name, const std::string& region_file) {
  const std::filesystem::path path(name);
  if (name.empty() || path.is_absolute() || region_file.empty()) {
    return name;
  }
  return (std::filesystem::path(region_file).parent_path() / path).string();
}

}  // namespace captrix
