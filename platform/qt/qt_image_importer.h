#pragma once

#include "platform/services/image_importer.h"

namespace captrix {

// Reads images through Qt's image plugins (PNG, JPEG, BMP, TIFF, WebP,
// Targa with its footer ...). Opening reads the size from the file's
// header; the pixels are decoded as they are copied. Works without a
// display.
class QtImageImporter final : public ImageImporter {
 public:
  // Images needing more memory than this, decoded or as 32-bit pixels, are
  // refused as out of memory.
  static constexpr int kAllocationLimitMiB = 256;

  HResult Open(std::string_view file_name, int image_index,
               std::unique_ptr<ImportedImage>& image) override;
  std::string LibraryWordsOfFailedOpen() const override;
  // "All supported images" with every pattern first, then one entry per
  // format.
  HResult GetFilterList(std::string& filters) override;
};

}  // namespace captrix
