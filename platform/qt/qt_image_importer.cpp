#include "platform/qt/qt_image_importer.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <algorithm>
#include <memory>
#include <string>

#include "platform/storage/regular_file.h"

namespace captrix {
namespace {

constexpr std::int64_t kAllocationLimitBytes =
    std::int64_t{QtImageImporter::kAllocationLimitMiB} * 1024 * 1024;

// The bytes an image of `size` takes in `format`.
std::int64_t BytesOf(QSize size, QImage::Format format) {
  const int bits = QImage::toPixelFormat(format).bitsPerPixel();
  return std::int64_t{size.width()} * std::int64_t{size.height()} * std::max(bits, 8) / 8;
}

// The open file an image is read from, kept until its pixels are decoded.
// The reader goes before the device, the device before the file.
struct ImageSource {
  FileHolder file;
  QFile device;
  QImageReader reader;
};

// An image whose size is read from the file's header; its pixels are
// decoded when they are copied, so that an image too large for the decoder
// is told apart from a file that cannot be read. A format that tells its
// size only by decoding comes decoded already.
class QtImportedImage final : public ImportedImage {
 public:
  QtImportedImage(std::unique_ptr<ImageSource> source, QSize size)
      : source_(std::move(source)), size_(size) {}
  explicit QtImportedImage(QImage decoded) : decoded_(std::move(decoded)), size_(decoded_.size()) {}

  HResult GetSize(std::int32_t& width, std::int32_t& height) override {
    width = size_.width();
    height = size_.height();
    return hr::kOk;
  }

  HResult CopyPixels(std::span<std::uint32_t> pixels) override {
    // The decoder's own image and the 32-bit copy both have to fit the
    // limit.
    if (source_ != nullptr &&
        (BytesOf(size_, source_->reader.imageFormat()) > kAllocationLimitBytes ||
         BytesOf(size_, QImage::Format_ARGB32) > kAllocationLimitBytes)) {
      return hr::kOutOfMemory;
    }
    const auto width = static_cast<std::size_t>(size_.width());
    const auto height = static_cast<std::size_t>(size_.height());
    if (pixels.size() != width * height) {
      return hr::kInvalidParameter;
    }
    const QImage read = source_ != nullptr ? source_->reader.read() : decoded_;
    if (read.isNull() || read.size() != size_) {
      return hr::kFail;
    }
    const QImage image = read.convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) {
      return hr::kOutOfMemory;
    }
    for (std::size_t row = 0; row < height; ++row) {
      const auto* line =
          reinterpret_cast<const std::uint32_t*>(image.constScanLine(static_cast<int>(row)));
      std::copy_n(line, width,
                  pixels.begin() + static_cast<std::ptrdiff_t>((height - 1 - row) * width));
    }
    return hr::kOk;
  }

 private:
  std::unique_ptr<ImageSource> source_;  // null when decoded already
  QImage decoded_;
  QSize size_;
};

}  // namespace

HResult QtImageImporter::Open(std::string_view file_name, int image_index,
                              std::unique_ptr<ImportedImage>& image) {
  image.reset();
  const std::string path(file_name);
  auto source = std::make_unique<ImageSource>();
  source->file = OpenRegularFile(path);
  if (source->file == nullptr) {
    return hr::kFileNotFound;
  }
  // Named, so that the reader still takes the format from the extension.
  source->device.setFileName(QString::fromStdString(path));
  if (!source->device.open(source->file.get(), QIODevice::ReadOnly,
                           QFileDevice::DontCloseHandle)) {
    return hr::kFileNotFound;
  }
  QImageReader& reader = source->reader;
  reader.setDevice(&source->device);
  reader.setAllocationLimit(kAllocationLimitMiB);
  if (image_index > 0 && !reader.jumpToImage(image_index)) {
    return hr::kInvalidParameter;
  }
  if (const QSize size = reader.size(); size.isValid() && !size.isEmpty()) {
    image = std::make_unique<QtImportedImage>(std::move(source), size);
    return hr::kOk;
  }
  QImage read = reader.read();
  if (read.isNull()) {
    return reader.error() == QImageReader::FileNotFoundError ? hr::kFileNotFound : hr::kFail;
  }
  image = std::make_unique<QtImportedImage>(std::move(read));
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
