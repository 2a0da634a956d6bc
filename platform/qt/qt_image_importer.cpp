#include "platform/qt/qt_image_importer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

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

// What libpng writes of a file it cannot decode ("libpng error: Read
// Error") goes to standard error by its own hand, past Qt's message
// handler: a batch run's standard error would hold more than its reports.
// While this lives, standard error is taken into a file of its own; the
// library's lines become its words, to be said where the failure is
// reported, and whatever else was written meanwhile (by another thread) goes
// out when it ends. One image is read so at a time.
class LibraryWordsTaken {
 public:
  LibraryWordsTaken() : hold_(Lock()) {
    std::fflush(stderr);
    taken_ = ::memfd_create("captrix-image-library", MFD_CLOEXEC);
    saved_ = taken_ < 0 ? -1 : ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved_ < 0 || ::dup2(taken_, STDERR_FILENO) < 0) {
      Close();
    }
  }
  ~LibraryWordsTaken() { Words(); }
  LibraryWordsTaken(const LibraryWordsTaken&) = delete;
  LibraryWordsTaken& operator=(const LibraryWordsTaken&) = delete;

  // Gives standard error back and answers the library's words (its lines
  // joined by "; "), empty when it wrote none.
  std::string Words() {
    if (taken_ < 0) {
      return words_;
    }
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    std::string text;
    char block[4096];
    for (off_t at = 0;;) {
      const ssize_t count = ::pread(taken_, block, sizeof block, at);
      if (count <= 0) {
        break;
      }
      text.append(block, static_cast<std::size_t>(count));
      at += count;
    }
    Close();
    std::string others;
    for (std::size_t start = 0; start < text.size();) {
      std::size_t end = text.find('\n', start);
      end = end == std::string::npos ? text.size() : end + 1;
      const std::string_view line(text.data() + start, end - start);
      if (line.starts_with("libpng ")) {
        std::string_view words = line;
        while (!words.empty() && (words.back() == '\n' || words.back() == '\r')) {
          words.remove_suffix(1);
        }
        words_.append(words_.empty() ? "" : "; ").append(words);
      } else {
        others.append(line);
      }
      start = end;
    }
    for (std::size_t written = 0; written < others.size();) {
      const ssize_t count =
          ::write(STDERR_FILENO, others.data() + written, others.size() - written);
      if (count <= 0) {
        break;
      }
      written += static_cast<std::size_t>(count);
    }
    return words_;
  }

 private:
  static std::mutex& Lock() {
    static std::mutex lock;
    return lock;
  }
  void Close() {
    for (int* fd : {&taken_, &saved_}) {
      if (*fd >= 0) {
        ::close(*fd);
        *fd = -1;
      }
    }
  }

  std::lock_guard<std::mutex> hold_;
  int taken_ = -1;
  int saved_ = -1;
  std::string words_;
};

// The library's words of the last Open of this thread that failed.
thread_local std::string t_failed_open_words;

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
    QImage read = decoded_;
    if (source_ != nullptr) {
      LibraryWordsTaken taken;
      read = source_->reader.read();
      words_ = taken.Words();
    }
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

  std::string LibraryWords() const override { return words_; }

 private:
  std::unique_ptr<ImageSource> source_;  // null when decoded already
  std::string words_;
  QImage decoded_;
  QSize size_;
};

}  // namespace

HResult QtImageImporter::Open(std::string_view file_name, int image_index,
                              std::unique_ptr<ImportedImage>& image) {
  image.reset();
  t_failed_open_words.clear();
  const std::string path(file_name);
  auto source = std::make_unique<ImageSource>();
  source->file = OpenRegularFile(path);
  if (source->file == nullptr) {
    return hr::kFileNotFound;
  }
  // Named, so that the reader still takes the format from the extension.
  source->device.setFileName(QString::fromStdString(path));
  if (!source->device.open(source->file.get(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
    return hr::kFileNotFound;
  }
  QImageReader& reader = source->reader;
  reader.setDevice(&source->device);
  reader.setAllocationLimit(kAllocationLimitMiB);
  if (image_index > 0 && !reader.jumpToImage(image_index)) {
    return hr::kInvalidParameter;
  }
  LibraryWordsTaken taken;
  if (const QSize size = reader.size(); size.isValid() && !size.isEmpty()) {
    image = std::make_unique<QtImportedImage>(std::move(source), size);
    return hr::kOk;
  }
  QImage read = reader.read();
  if (read.isNull()) {
    t_failed_open_words = taken.Words();
    return reader.error() == QImageReader::FileNotFoundError ? hr::kFileNotFound : hr::kFail;
  }
  image = std::make_unique<QtImportedImage>(std::move(read));
  return hr::kOk;
}

std::string QtImageImporter::LibraryWordsOfFailedOpen() const {
  return t_failed_open_words;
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
