#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/result_codes.h"

namespace captrix {

// An image opened by the image importer.
class ImportedImage {
 public:
  virtual ~ImportedImage() = default;
  virtual HResult GetSize(std::int32_t& width, std::int32_t& height) = 0;
  // Copies width x height pixels, rows bottom-up, each 0xAARRGGBB with
  // alpha 255 for opaque. Fails with hr::kOutOfMemory for an image too
  // large to decode, and when `pixels` has another size.
  virtual HResult CopyPixels(std::span<std::uint32_t> pixels) = 0;
  // What the image library said, in its own words, of the failure of the
  // last Open or CopyPixels (libpng's "libpng error: Read Error"); empty
  // when it said nothing.
  virtual std::string LibraryWords() const { return {}; }
};

// Reads background and texture images. The application installs one at
// start-up; without one, image loads fail.
class ImageImporter {
 public:
  virtual ~ImageImporter() = default;
  // Opens the image file `file_name` (UTF-8); `image_index` -1 takes the
  // file's first image.
  virtual HResult Open(std::string_view file_name, int image_index,
                       std::unique_ptr<ImportedImage>& image) = 0;
  // What the image library said, in its own words, of the last Open of
  // the calling thread that failed (see ImportedImage::LibraryWords).
  virtual std::string LibraryWordsOfFailedOpen() const { return {}; }
  // The formats it reads, as a file-dialog filter list: descriptions and
  // patterns in turn, each followed by a bar, the entry of all of them
  // together first. kFail from an importer that offers none.
  virtual HResult GetFilterList(std::string& filters) {
    filters.clear();
    return hr::kFail;
  }
};

// The installed importer (holding it keeps it alive), or null.
std::shared_ptr<ImageImporter> InstalledImageImporter();
void InstallImageImporter(std::shared_ptr<ImageImporter> importer);

}  // namespace captrix
