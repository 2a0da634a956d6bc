/*
 * Exports pixels to image files, choosing the writer by the lowercased extension: Targa, Windows
 * Bitmap and PNG go to the program's own encoders, and other formats go to QImageWriter.
 * PrepareWrite fixes the path, format, options and writability on the calling thread and returns a
 * function that may run later on another thread. Write prepares that function and runs it at once.
 * In both cases the file is encoded fully in memory and then replaced through WriteFileAtomically.
 */
#include "shell/images/qt_image_exporter.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QString>
#include <algorithm>
#include <filesystem>
#include <new>
#include <vector>

#include "document/files/images/bitmap_file.h"
#include "document/files/images/image_file_io.h"
#include "document/files/images/png_file.h"
#include "document/files/images/targa_file.h"
#include "engine/core/byte_stream.h"
#include "engine/core/errors.h"
#include "platform/storage/atomic_file.h"
#include "shell/images/export_options_dialog.h"
#include "shell/support/modal_frame.h"

namespace captrix {
namespace {

// Formats written by the program's own code, before Qt's.
constexpr std::string_view kOwnFormatsFilter = "Targa (*.tga)|*.tga|Windows Bitmap (*.bmp)|*.bmp|";

// Second names of formats Qt lists twice, and the formats written above.
bool IsListedElsewhere(const QByteArray& format) {
  // "jpeg" and "tif" are Qt's second names for jpg and tiff, whose entries list both patterns;
  // "bmp" and "tga" are already in kOwnFormatsFilter. "png" is not skipped, so it keeps Qt's entry
  // even though OwnWriterOf writes it.
  return format == "jpeg" || format == "tif" || format == "bmp" || format == "tga";
}

HResult ResultOfErrorCode(int code) {
  switch (code) {
    case 0:
      return hr::kOk;
    case Errors::kOutOfMemory:
      return hr::kOutOfMemory;
    case Errors::kBadParameter:
      return hr::kInvalidParameter;
    default:
      return hr::kWriteFault;
  }
}

std::filesystem::path PathOf(std::string_view file_name) {
  return std::filesystem::path(std::u8string(file_name.begin(), file_name.end()));
}

// Straight 0xAARRGGBB words made engine pixels in place: the transparency
// is 255 - alpha.
std::vector<Pixel32> EnginePixelsOf(std::vector<std::uint32_t> pixels) {
  for (std::uint32_t& pixel : pixels) {
    // Flipping the top byte maps alpha a to 255 - a: for example, opaque 0xFF becomes transparency
    // 0, and a fully clear 0x00 becomes 0xFF.
    pixel ^= 0xFF000000u;
  }
  return pixels;
}

// The program's own writers, of engine pixels.
ImageWriter OwnWriterOf(const QByteArray& format) {
  if (format == "tga") {
    return &WriteTgaFile;
  }
  if (format == "bmp") {
    return &WriteBmpFile;
  }
  if (format == "png") {
    return &WritePngFile;
  }
  return nullptr;
}

// Encodes with the program's own `writer`, then replaces the file through
// the atomic save, whose result tells why a write failed.
HResult WriteOwnFormat(const std::filesystem::path& path, ImageWriter writer,
                       std::span<const Pixel32> pixels, std::int32_t width, std::int32_t height) {
  std::vector<std::uint8_t> bytes;
  VectorByteSink sink(bytes);
  // An encoding failure returns before the file is touched, so an existing file keeps its
  // contents.
  if (const int code = writer(sink, pixels, width, height); code != 0) {
    return ResultOfErrorCode(code);
  }
  return WriteFileAtomically(path, bytes);
}

HResult WriteWithQt(const std::filesystem::path& path, const QByteArray& format,
                    std::span<const std::uint32_t> pixels, std::int32_t width, std::int32_t height,
                    const ExportOptionValues& values) {
  QImage image(width, height, QImage::Format_ARGB32);
  // The sizes are positive here, so a null image is taken as a failed allocation.
  if (image.isNull()) {
    return hr::kOutOfMemory;
  }
  const auto w = static_cast<std::size_t>(width);
  for (std::int32_t row = 0; row < height; ++row) {
    // Rows arrive bottom-up; QImage's run top-down.
    const auto source = pixels.subspan(static_cast<std::size_t>(height - 1 - row) * w, w);
    std::copy(source.begin(), source.end(), reinterpret_cast<std::uint32_t*>(image.scanLine(row)));
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  // Qt reads the quality of a lossless format as its compression level.
  if (format == "jpg" || format == "jpeg" || format == "webp") {
    writer.setQuality(values.quality);
  }
  if (!writer.write(image)) {
    // An unsupported format becomes kComponentNotFound, which ImageWriteErrorCode shows as the
    // missing image library.
    return writer.error() == QImageWriter::UnsupportedFormatError ? hr::kComponentNotFound
                                                                  : hr::kWriteFault;
  }
  const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                           static_cast<std::size_t>(bytes.size()));
  return WriteFileAtomically(path, data);
}

}  // namespace

QtImageExporter::QtImageExporter(OptionsEditor editor) : editor_(std::move(editor)) {
  // An empty editor is replaced with one that runs ExportOptionsDialog modally and returns its
  // values only when the dialog is accepted.
  if (!editor_) {
    editor_ = [](QWidget* owner,
                 const ExportOptionValues& values) -> std::optional<ExportOptionValues> {
      ExportOptionsDialog dialog(owner, values);
      FixModalFrame(dialog);
      if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
      }
      return dialog.Values();
    };
  }
}

HResult QtImageExporter::GetFilterList(std::string& filters) {
  filters = kOwnFormatsFilter;
  for (const QByteArray& format : QImageWriter::supportedImageFormats()) {
    if (IsListedElsewhere(format)) {
      continue;
    }
    const std::string name = format.toStdString();
    std::string patterns = "*." + name;
    if (name == "jpg") {
      patterns += ";*.jpeg";
    } else if (name == "tiff") {
      patterns += ";*.tif";
    }
    // For example, Qt's "jpg" adds "JPG image (*.jpg;*.jpeg)|*.jpg;*.jpeg|"; caption and patterns
    // are separated by '|', and each entry ends with one.
    filters += format.toUpper().toStdString() + " image (" + patterns + ")|" + patterns + "|";
  }
  return hr::kOk;
}

HResult QtImageExporter::Write(std::string_view file_name, std::span<const std::uint32_t> pixels,
                               std::int32_t width, std::int32_t height,
                               const OptionStorage* options) {
  if (width <= 0 || height <= 0 ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return hr::kInvalidParameter;
  }
  try {
    // Copying the span into a vector gives the prepared write pixels it owns, which it may change
    // in place for the own writers.
    return PrepareWrite(file_name, options)({pixels.begin(), pixels.end()}, width, height);
  } catch (const std::bad_alloc&) {
    return hr::kOutOfMemory;
  }
}

ImageExporter::PreparedWrite QtImageExporter::PrepareWrite(std::string_view file_name,
                                                           const OptionStorage* options) {
  std::filesystem::path path = PathOf(file_name);
  // For example, "Out/Photo.JPG" has the extension ".JPG", which becomes "jpg" once the dot is
  // dropped and the text lowercased.
  QByteArray format = QByteArray::fromStdString(path.extension().string()).mid(1).toLower();
  // The options are read now, so later changes to the storage do not affect this write; a null
  // storage gives the defaults.
  const ExportOptionValues values = ReadExportOptionValues(options);
  // Without its image-format plug-in Qt has no writer of the format: the
  // file cannot even be begun.
  const bool writable =
      OwnWriterOf(format) != nullptr || QImageWriter::supportedImageFormats().contains(format);
  // QImage and QImageWriter are reentrant: each write has its own.
  return
      [path = std::move(path), format = std::move(format), values, writable](
          std::vector<std::uint32_t> pixels, std::int32_t width, std::int32_t height) -> HResult {
        if (width <= 0 || height <= 0 ||
            pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
          return hr::kInvalidParameter;
        }
        if (!writable) {
          return hr::kComponentNotFound;
        }
        try {
          if (const ImageWriter writer = OwnWriterOf(format)) {
            // The own writers take engine pixels, so the top bytes are flipped in place before
            // encoding; Qt gets the straight words.
            return WriteOwnFormat(path, writer, EnginePixelsOf(std::move(pixels)), width, height);
          }
          return WriteWithQt(path, format, pixels, width, height, values);
        } catch (const std::bad_alloc&) {
          return hr::kOutOfMemory;
        }
      };
}

HResult QtImageExporter::EditOptions(void* owner, int /*format_index*/, OptionStorage& options) {
  const std::optional<ExportOptionValues> values =
      editor_(static_cast<QWidget*>(owner), ReadExportOptionValues(&options));
  // A cancelled editor returns kFail, which makes EditExportFormats skip saving the storage.
  if (!values) {
    return hr::kFail;
  }
  return WriteExportOptionValues(options, *values);
}

}  // namespace captrix
