/*
 * Reads an image file into memory through the installed importer and rescales it to new
 * dimensions. Load opens the file, checks the size against kMaxPixels, allocates, copies the
 * pixels and flips their top byte. Resample scales the current pixels into a freshly allocated
 * buffer. Both methods work on a local vector and assign the members only at the end, so any early
 * return leaves the image as it was.
 */
#include "editor/background/background_image.h"

#include <memory>
#include <new>

#include "engine/core/errors.h"
#include "engine/raster/resample.h"
#include "engine/support/same_file.h"
#include "platform/services/image_importer.h"

namespace captrix {

// shrink_to_fit gives the memory back as well; clear alone would keep the capacity.
void BackgroundImage::Clear() {
  pixels_.clear();
  pixels_.shrink_to_fit();
  width_ = 0;
  height_ = 0;
}

namespace {

// Multiplies in 64 bits so large sizes cannot overflow: 65536 x 65536 pixels at 4 bytes each comes
// to 2^34 bytes.
std::int64_t BytesOf(std::int32_t width, std::int32_t height) {
  return std::int64_t{width} * std::int64_t{height} * std::int64_t{sizeof(Pixel32)};
}

}  // namespace

BackgroundImage::Result BackgroundImage::Load(const std::string& path) {
  const std::shared_ptr<ImageImporter> importer = InstalledImageImporter();
  if (!importer) {
    return {Errors::kImageImportLibraryMissing};
  }
  std::unique_ptr<ImportedImage> image;
  const HResult opened = importer->Open(path, -1, image);
  // Out of memory here comes before any size is known, so no byte count is reported.
  if (opened == hr::kOutOfMemory) {
    return {Errors::kOutOfMemory};  // too large for the importer to say how large
  }
  if (Failed(opened) || !image) {
    return {Errors::kCannotOpenFile};
  }
  std::int32_t width = 0;
  std::int32_t height = 0;
  // A size of zero or below counts as an unreadable file, not as an empty image.
  if (Failed(image->GetSize(width, height)) || width <= 0 || height <= 0) {
    return {Errors::kCannotOpenFile};
  }
  const std::int64_t bytes = BytesOf(width, height);
  // Checked before allocating. For example, 8192 x 8192 equals kMaxPixels exactly and passes,
  // while 8193 x 8192 is refused along with its byte count.
  if (std::int64_t{width} * std::int64_t{height} > kMaxPixels) {
    return {Errors::kOutOfMemory, bytes};
  }
  std::vector<Pixel32> pixels;
  // Even under the limit the allocation can fail; bad_alloc is reported as out of memory instead
  // of escaping.
  try {
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  } catch (const std::bad_alloc&) {
    return {Errors::kOutOfMemory, bytes};
  }
  // Only an out-of-memory failure keeps the byte count; any other copy failure reads as an
  // unopenable file.
  if (const HResult copied = image->CopyPixels(pixels); Failed(copied)) {
    return copied == hr::kOutOfMemory ? Result{Errors::kOutOfMemory, bytes}
                                      : Result{Errors::kCannotOpenFile};
  }
  // The importer gives opacity; the renderer keeps the transparency left.
  for (Pixel32& pixel : pixels) {
    // XOR with the top byte turns a fully opaque 0xFF into 0x00, meaning no transparency, and
    // turns 0x00 into 0xFF.
    pixel ^= 0xFF000000U;
  }
  // Reached only after every check has passed, which is what keeps the old image on any failure.
  pixels_ = std::move(pixels);
  width_ = width;
  height_ = height;
  return {};
}

BackgroundImage::Result BackgroundImage::Resample(std::int32_t width, std::int32_t height) {
  // When the size is unchanged, nothing is allocated and success is returned. This also holds for
  // an empty image asked for 0 x 0.
  if (width == width_ && height == height_) {
    return {};
  }
  // Bytes are reported only when both sides are positive; a non-positive side reports 0.
  if (width <= 0 || height <= 0 || std::int64_t{width} * std::int64_t{height} > kMaxPixels) {
    return {Errors::kOutOfMemory, width > 0 && height > 0 ? BytesOf(width, height) : 0};
  }
  std::vector<Pixel32> scaled;
  try {
    scaled.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  } catch (const std::bad_alloc&) {
    return {Errors::kOutOfMemory, BytesOf(width, height)};
  }
  // The old pixels are still the source, so they are replaced only after resampling into the new
  // buffer.
  ResampleRgbaImage(scaled, width, height, pixels_, width_, height_);
  pixels_ = std::move(scaled);
  width_ = width;
  height_ = height;
  return {};
}

std::string ResolveBackgroundPath(const std::string& name, const std::string& region_file) {
  return PlaceBeside(region_file, name);
}

}  // namespace captrix
