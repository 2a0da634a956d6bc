#include "platform/qt/qt_image_importer.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <algorithm>
#include <string>

#include "platform/storage/regular_file.h"

namespace captrix {
namespace {

class QtImportedImage final : public ImportedImage {
 public:
  explicit QtImportedImage(QImage image) : image_(std::move(image)) {}

  HResult GetSize(std::int32_t& width, std::int32_t& height) override {
    width = image_.width();
    height = image_.height();
    return hr::kOk;
  }

  HResult CopyPixels(std::span<std::uint32_t> pixels) override {
    const auto width = static_cast<std::size_t>(image_.width());
    const auto height = static_cast<std::size_t>(image_.height());
    if (pixels.size() != width * height) {
      return hr::kInvalidParameter;
    }
    for (std::size_t row = 0; row < height; ++row) {
      const auto* line =
          reinterpret_cast<const std::uint32_t*>(image_.constScanLine(static_cast<int>(row)));
      std::copy_n(line, width,
                  pixels.begin() + static_cast<std::ptrdiff_t>((height - 1 - row) * width));
    }
    return hr::kOk;
  }

 private:
  QImage image_;  // Format_ARGB32: 0xAARRGGBB words
};

}  // namespace

HResult QtImageImporter::Open(std::string_view file_name, int image_index,
                              std::unique_ptr<ImportedImage>& image) {
  image.reset();
  const std::string path(file_name);
  const FileHolder file = OpenRegularFile(path);
  if (file == nullptr) {
    return hr::kFileNotFound;
  }
  // Named, so that the reader still takes the format from the extension.
  QFile device(QString::fromStdString(path));
  if (!device.open(file.get(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
    return hr::kFileNotFound;
  }
  QImageReader reader(&device);
  reader.setAllocationLimit(kAllocationLimitMiB);
  if (image_index > 0 && !reader.jumpToImage(image_index)) {
    return hr::kInvalidParameter;
  }
  QImage read = reader.read();
  if (read.isNull()) {
    return reader.error() == QImageReader::FileNotFoundError ? hr::kFileNotFound : hr::kFail;
  }
  image = std::make_unique<QtImportedImage>(read.convertToFormat(QImage::Format_ARGB32));
  return hr::kOk;
}

HResult QtImageImporter::GetFilterList(std::string& filters) {
  filters.clear();
  std::string all;
  std::string each;
  for (const QByteArray& format : QImageReader::supportedImageFormats()) {
    const std::string pattern = "*." + format.toLower().toStdString();
    all += (all.empty() ? "" : ";") + pattern;
    each += format.toUpper().toStdString() + " image (" + pattern + ")|" + pattern + "|";
  }
  if (all.empty()) {
    return hr::kFail;
  }
  filters = "All supported images|" + all + "|" + each;
  return hr::kOk;
}

}  // namespace captrix
