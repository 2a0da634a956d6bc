/*
 * Opens images for import, sending .tga and .bmp names (extension compared without ASCII case) to
 * the program's own readers and every other name to the Qt importer. A file read by its own reader
 * is held whole in a FileImportedImage, which reports its size and converts its pixels on
 * CopyPixels. The readers' error codes become results through ResultOfReadCode.
 */
#include "shell/images/image_import_component.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "document/files/images/bitmap_file.h"
#include "document/files/images/targa_file.h"
#include "engine/core/errors.h"
#include "platform/base/ascii.h"

namespace captrix {
namespace {

// An image read by the program's own readers.
class FileImportedImage final : public ImportedImage {
 public:
  explicit FileImportedImage(FileImage image) : image_(std::move(image)) {}

  HResult GetSize(std::int32_t& width, std::int32_t& height) override {
    width = image_.width;
    height = image_.height;
    return hr::kOk;
  }

  HResult CopyPixels(std::span<std::uint32_t> pixels) override {
    // The caller's buffer must hold exactly width × height pixels; a buffer of any other size gets
    // no partial copy.
    if (pixels.size() != image_.pixels.size()) {
      return hr::kInvalidParameter;
    }
    // Both run bottom-up; transparency t is alpha 255 - t.
    std::transform(image_.pixels.begin(), image_.pixels.end(), pixels.begin(),
                   [](Pixel32 pixel) { return pixel ^ 0xFF000000u; });
    return hr::kOk;
  }

 private:
  FileImage image_;
};

HResult ResultOfReadCode(int code) {
  switch (code) {
    case 0:
      return hr::kOk;
    case Errors::kCannotOpenFile:
      return hr::kFileNotFound;
    case Errors::kOutOfMemory:
      return hr::kOutOfMemory;
    // Every other reader code becomes the general kFail.
    default:
      return hr::kFail;
  }
}

}  // namespace

HResult ImageImportComponent::Open(std::string_view file_name, int image_index,
                                   std::unique_ptr<ImportedImage>& image) {
  image.reset();
  const std::filesystem::path path(std::u8string(file_name.begin(), file_name.end()));
  const std::string extension = path.extension().string();
  const bool targa = EqualIgnoringAsciiCase(extension, ".tga");
  if (!targa && !EqualIgnoringAsciiCase(extension, ".bmp")) {
    return qt_.Open(file_name, image_index, image);
  }
  // A negative index is not refused here and reads the file's one image, like 0.
  if (image_index > 0) {
    return hr::kInvalidParameter;  // one image a file
  }
  FileImage read;
  const int code = targa ? ReadTgaFile(path, read) : ReadBmpFile(path, read);
  // On failure `image` stays reset, so the caller gets null together with the failing result.
  if (code == 0) {
    image = std::make_unique<FileImportedImage>(std::move(read));
  }
  return ResultOfReadCode(code);
}

HResult ImageImportComponent::GetFilterList(std::string& filters) {
  return qt_.GetFilterList(filters);
}

}  // namespace captrix
