/*
 * Renders a region window's image and delivers it to a file or to the clipboard. RenderExportImage
 * allocates the buffer, renders into it through a RegionRenderer, and converts it to straight
 * colour or alpha. WriteRegionImage adds the export settings and the exporter, and turns each
 * failure into an Errors code. The file and batch wrappers and the commands show failures through
 * ShowExportError. The RAII guards keep the wait cursor and the hidden text caret only for the
 * scope that needs them.
 */
#include "editor/export/region_image_export.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <memory>
#include <new>

#include "document/export/straight_color.h"
#include "document/files/images/image_filters.h"
#include "document/manager/object_manager.h"
#include "editor/canvas/region_window.h"
#include "editor/export/clipboard_bitmap.h"
#include "engine/core/errors.h"
#include "engine/support/messages.h"
#include "engine/support/path_parts.h"
#include "engine/support/resource_strings.h"
#include "platform/services/image_exporter.h"
#include "resources/string_ids.h"
#include "shell/dialogs/file_dialogs.h"
#include "shell/dialogs/file_families.h"
#include "shell/images/export_settings.h"
#include "shell/images/image_write_error.h"

namespace captrix {
namespace {

// Shows a failed export: the byte count of a failed allocation, the file
// name otherwise.
void ShowExportError(int code, std::string_view caption, const std::string& path,
                     std::int32_t width, std::int32_t height) {
  if (code == Errors::kOutOfMemory) {
    // The product is taken in 64 bits: 40000 x 20000 x 4 is 3.2 billion bytes, which is beyond
    // 32-bit range.
    ShowErrorMessage(code, caption, std::int64_t{width} * height * 4);
  } else {
    ShowErrorMessage(code, caption, path);
  }
}

// The wait cursor for as long as it lives.
class WaitCursor {
 public:
  WaitCursor() { Ui().SetWaitCursor(true); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
  ~WaitCursor() { Ui().SetWaitCursor(false); }
};

// Hides the text caret of the window's focused text box while it lives.
class CaretHidden {
 public:
  explicit CaretHidden(TTreeObjectManager& manager) : manager_(manager) {
    manager_.HideTextCaret();
  }
  CaretHidden(const CaretHidden&) = delete;
  CaretHidden& operator=(const CaretHidden&) = delete;
  ~CaretHidden() { manager_.ShowTextCaret(); }

 private:
  TTreeObjectManager& manager_;
};

// A Windows Bitmap file of a clipboard bitmap: its 14-byte file header in
// front.
QByteArray BitmapFileOf(const std::vector<std::uint8_t>& bitmap) {
  constexpr std::uint32_t kFileHeaderSize = 14;
  constexpr std::uint32_t kPixelsOffset = kFileHeaderSize + 40;
  const auto size = static_cast<std::uint32_t>(bitmap.size() + kFileHeaderSize);
  QByteArray file;
  file.reserve(static_cast<qsizetype>(size));
  // The file header is 'BM', the file size, four zero reserved bytes and the pixel offset 54, each
  // number in little-endian order. For example, a 2 x 1 image has a 48-byte bitmap, so the size
  // written is 62.
  file.append('B').append('M');
  for (const std::uint32_t value : {size, std::uint32_t{0}, kPixelsOffset}) {
    for (int shift = 0; shift < 32; shift += 8) {
      file.append(static_cast<char>((value >> shift) & 0xFF));
    }
  }
  file.append(reinterpret_cast<const char*>(bitmap.data()), static_cast<qsizetype>(bitmap.size()));
  return file;
}

}  // namespace

std::vector<Pixel32> RenderExportImage(const RegionRenderer& render, std::int32_t width,
                                       std::int32_t height, ExportPixels pixels) {
  // Checked before allocating, so a zero or negative side never reaches the size computation.
  if (width <= 0 || height <= 0) {
    throw Errors(Errors::kBadParameter);
  }
  std::vector<Pixel32> image;
  try {
    // A count too large to allocate throws bad_alloc or length_error; both become kOutOfMemory, so
    // callers see a single code.
    image.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  } catch (const std::bad_alloc&) {
    throw Errors(Errors::kOutOfMemory);
  } catch (const std::length_error&) {
    throw Errors(Errors::kOutOfMemory);
  }
  RenderForExport(render, image, Rect{0, 0, width, height});
  // kAlpha turns the opacity into the image; otherwise the rendered colours are unpremultiplied.
  if (pixels == ExportPixels::kAlpha) {
    AlphaForExport(image);
  } else {
    UnpremultiplyForExport(image);
  }
  return image;
}

int WriteRegionImage(const RegionRenderer& render, std::int32_t width, std::int32_t height,
                     const std::string& path, ExportPixels pixels, ImageExporter* exporter) {
  if (exporter == nullptr) {
    // Returned before the wait cursor is shown or anything is rendered.
    return Errors::kImageExportLibraryMissing;
  }
  const WaitCursor wait;
  try {
    std::unique_ptr<ExportSettingsStorage> options;
    // The settings are opened before rendering, so a failure there costs no render.
    if (Failed(OpenExportSettingsStorage(options))) {
      return Errors::kFatal;
    }
    const std::vector<Pixel32> image = RenderExportImage(render, width, height, pixels);
    // ImageWriteErrorCode maps the exporter's own result to an Errors code.
    return ImageWriteErrorCode(exporter->Write(path, image, width, height, options.get()));
  } catch (const Errors& error) {
    return error.Code();
  } catch (const std::bad_alloc&) {
    return Errors::kOutOfMemory;
  }
}

RegionRenderer WindowRenderer(TTreeRegionWindow& window) {
  // The lambda holds the window by reference, so the renderer must not outlive the window.
  return
      [&window](std::span<Pixel32> pixels, const Rect& buffer, const Rect& clip,
                std::uint32_t flags) { return window.RenderRegion(pixels, buffer, clip, flags); };
}

bool ExportImageFile(TTreeRegionWindow& window, const std::string& path) {
  const std::shared_ptr<ImageExporter> exporter = InstalledImageExporter();
  const RegionModel& region = window.Region();
  const int code = WriteRegionImage(WindowRenderer(window), region.Width(), region.Height(), path,
                                    ExportPixels::kStraightColor, exporter.get());
  // A failure is shown here under the Export Image caption, and the caller only gets false.
  if (code != 0) {
    ShowExportError(code, LoadResString(ids::kExportImageCaption), path, region.Width(),
                    region.Height());
  }
  return code == 0;
}

std::optional<std::vector<Pixel32>> RenderImageForFile(TTreeRegionWindow& window,
                                                       const std::string& path) {
  const RegionModel& region = window.Region();
  try {
    // Errors are shown here rather than passed on; the caller sees only the empty result.
    return RenderExportImage(WindowRenderer(window), region.Width(), region.Height(),
                             ExportPixels::kStraightColor);
  } catch (const Errors& error) {
    ShowExportError(error.Code(), LoadResString(ids::kExportImageCaption), path, region.Width(),
                    region.Height());
  } catch (const std::bad_alloc&) {
    ShowExportError(Errors::kOutOfMemory, LoadResString(ids::kExportImageCaption), path,
                    region.Width(), region.Height());
  }
  return std::nullopt;
}

void CmExportImage(TTreeRegionWindow& window, ExportPixels pixels) {
  const RegionModel& region = window.Region();
  CmExportImage(window, WindowRenderer(window), region.Width(), region.Height(), pixels);
}

void CmExportImage(TTreeRegionWindow& window, const RegionRenderer& render, std::int32_t width,
                   std::int32_t height, ExportPixels pixels) {
  // Constructed first, so the caret comes back on every return below, a cancelled dialog included.
  const CaretHidden caret(window.ObjectManager());
  const std::shared_ptr<ImageExporter> exporter = InstalledImageExporter();
  const std::optional<std::string> filters = GetExportFilterString();
  // Without an exporter or its filter list, the command does nothing and shows no message.
  if (exporter == nullptr || !filters) {
    return;
  }
  const RegionModel& region = window.Region();
  FileData& images = FileFamilyData(FileFamily::kImages);
  images.SetFilter(*filters);
  // The family is shared by every region: the dialog proposes this region's
  // own name, in the folder and with the filter last chosen, not the last
  // file another region was exported to.
  images.file_name = std::string(PathFileName(region.Name()));
  const std::string caption = LoadResString(ids::kExportImageCaption);
  // On OK the dialog leaves the chosen path in images.file_name, which the write below uses; a
  // cancel ends the command.
  if (!RunFileSaveDialog(images, &window, caption)) {
    return;
  }
  const int code =
      WriteRegionImage(render, width, height, images.file_name, pixels, exporter.get());
  if (code != 0) {
    ShowExportError(code, caption, images.file_name, width, height);
  }
}

void CmCopyImage(TTreeRegionWindow& window) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) {
    return;  // no clipboard: nothing to say
  }
  const RegionModel& region = window.Region();
  const std::int32_t width = region.Width();
  const std::int32_t height = region.Height();
  // Any failure from here on is shown under the Copy Image caption with no path, since no file is
  // involved.
  try {
    const std::vector<Pixel32> image =
        RenderExportImage(WindowRenderer(window), width, height, ExportPixels::kStraightColor);
    const std::vector<std::uint8_t> bitmap = BuildClipboardBitmap(image, width, height);
    // An empty bitmap is reported as out of memory.
    if (bitmap.empty()) {
      throw Errors(Errors::kOutOfMemory);
    }
    auto data = std::make_unique<QMimeData>();
    // The BMP file form goes under image/bmp, and the same pixels go in as a QImage below, so
    // readers of either format get the image.
    data->setData(QStringLiteral("image/bmp"), BitmapFileOf(bitmap));
    // The image of the bitmap itself, rows top-down, 24 bits.
    QImage rgb(width, height, QImage::Format_RGB888);
    for (std::int32_t y = 0; y < height; ++y) {
      uchar* line = rgb.scanLine(y);
      const Pixel32* row =
          image.data() + static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width);
      for (std::int32_t x = 0; x < width; ++x) {
        // RGB888 stores red, green, blue in that order: red comes from bits 16-23 and blue from
        // the lowest byte, the same layout BuildClipboardBitmap reads.
        line[3 * x] = static_cast<uchar>(row[x] >> 16);
        line[3 * x + 1] = static_cast<uchar>(row[x] >> 8);
        line[3 * x + 2] = static_cast<uchar>(row[x]);
      }
    }
    data->setImageData(rgb);
    clipboard->setMimeData(data.release());  // the clipboard owns it now
  } catch (const Errors& error) {
    // The path is empty because the clipboard has no file name; only the out-of-memory message
    // uses the size.
    ShowExportError(error.Code(), LoadResString(ids::kCopyImageCaption), {}, width, height);
  } catch (const std::bad_alloc&) {
    ShowExportError(Errors::kOutOfMemory, LoadResString(ids::kCopyImageCaption), {}, width, height);
  }
}

}  // namespace captrix
