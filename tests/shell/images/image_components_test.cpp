// The image components offscreen: the formats they offer, the files the
// export component writes, its options dialog and the options kept in the
// settings, and the files the import component reads.
#include <QImage>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "document/files/images/bitmap_file.h"
#include "document/files/images/targa_file.h"
#include "engine/core/errors.h"
#include "engine/support/setting.h"
#include "platform/qt/qt_settings_store.h"
#include "platform/storage/compound_storage.h"
#include "shell/images/export_options_dialog.h"
#include "shell/images/export_settings.h"
#include "shell/images/image_import_component.h"
#include "shell/images/image_write_error.h"
#include "shell/images/qt_image_exporter.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/named_pipe.h"

namespace captrix {
namespace {

// An exporter whose options dialog answers `quality`, or Cancel when none.
QtImageExporter ExporterAnswering(std::optional<int> quality, int* shown_quality = nullptr) {
  // Builds an exporter whose options-dialog callback stands in for the person. The callback is
  // handed the values read from the export settings, and its answer decides what EditExportFormats
  // stores. Passing `shown_quality` lets a test see which quality the dialog was offered, for
  // example the stored 42 after a restart or the default after garbage bytes.
  return QtImageExporter(
      [quality, shown_quality](
          QWidget*, const ExportOptionValues& values) -> std::optional<ExportOptionValues> {
        if (shown_quality != nullptr) {
          *shown_quality = values.quality;
        }
        // No answer plays Cancel, and the tests rely on Cancel leaving the stored setting
        // untouched.
        if (!quality) {
          return std::nullopt;
        }
        // Starting from the offered values keeps every other option as it was and changes only the
        // quality.
        ExportOptionValues answer = values;
        answer.quality = *quality;
        return answer;
      });
}

// True only when the setting holds bytes and those bytes open as a compound file. An absent or
// empty setting is false before any parse is tried.
bool IsStoredCompoundFile() {
  const std::vector<std::uint8_t> stored = ReadSetting(kExportSettingsSetting);
  std::unique_ptr<CompoundFile> file;
  return !stored.empty() && !Failed(CompoundFile::OpenBytes(stored, file));
}

// A 3x2 image, rows bottom-up, straight colour with alpha.
const std::vector<std::uint32_t> kPixels = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF,
                                            0x80FFFFFF, 0x00000000, 0xFF102030};

}  // namespace

class ImageComponentsTest : public QObject {
  Q_OBJECT

 private slots:
  // Each test starts with a new MemorySettingsStore and cleanup destroys it, so one test's stored
  // options never reach the next. jpegQualitySurvivesARestart drops it early to use a file-backed
  // store instead.
  void init() { store_ = std::make_unique<testing::MemorySettingsStore>(); }
  void cleanup() { store_.reset(); }

  // With nothing stored, answering OK must create the setting, and its bytes must parse as a
  // compound file.
  void withNoStoredValueOkLeavesACompoundFile() {
    QtImageExporter exporter = ExporterAnswering(70);
    QVERIFY(!IsSettingStored(kExportSettingsSetting));
    EditExportFormats(&exporter, nullptr);
    QVERIFY(IsStoredCompoundFile());
  }

  // Cancel is checked twice. With nothing stored it creates nothing, and once a save has stored
  // bytes, a later Cancel leaves them byte for byte the same.
  void cancelStoresNothing() {
    QtImageExporter exporter = ExporterAnswering(std::nullopt);
    EditExportFormats(&exporter, nullptr);
    QVERIFY(!IsSettingStored(kExportSettingsSetting));

    QtImageExporter saver = ExporterAnswering(70);
    EditExportFormats(&saver, nullptr);
    const std::vector<std::uint8_t> before = ReadSetting(kExportSettingsSetting);
    EditExportFormats(&exporter, nullptr);
    QCOMPARE(ReadSetting(kExportSettingsSetting), before);
  }

  // Bytes that do not open as a compound file count as no settings. The dialog is offered the
  // default quality, and OK replaces the bytes with a valid compound file holding the answered 33.
  void garbageBytesAreReplaced() {
    const std::vector<std::uint8_t> garbage = {'n', 'o', 't', ' ', 'O', 'L', 'E'};
    WriteSetting(kExportSettingsSetting, garbage);
    int shown = 0;
    QtImageExporter exporter = ExporterAnswering(33, &shown);
    EditExportFormats(&exporter, nullptr);
    QCOMPARE(shown, ExportOptionValues::kDefaultQuality);
    QVERIFY(IsStoredCompoundFile());
    std::unique_ptr<ExportSettingsStorage> storage;
    QCOMPARE(OpenExportSettingsStorage(storage), hr::kOk);
    QCOMPARE(ReadExportOptionValues(storage.get()).quality, 33);
  }

  // The in-memory store is dropped so that only the ini file carries the setting from the first
  // store to the second.
  void jpegQualitySurvivesARestart() {
    store_.reset();
    QTemporaryDir folder;
    const QString ini = folder.filePath(QStringLiteral("settings.ini"));
    {
      // The inner scope destroys the first store after Sync has written the ini. Uninstalling it
      // first leaves no destroyed store installed.
      QtSettingsStore store(ini);
      InstallSettingsStore(&store);
      QtImageExporter exporter = ExporterAnswering(42);
      EditExportFormats(&exporter, nullptr);
      store.Sync();
      InstallSettingsStore(nullptr);
    }
    // A second store on the same file plays the restarted program. The dialog is cancelled, so the
    // test only observes that it was offered 42.
    QtSettingsStore store(ini);
    InstallSettingsStore(&store);
    int shown = 0;
    QtImageExporter exporter = ExporterAnswering(std::nullopt, &shown);
    EditExportFormats(&exporter, nullptr);
    InstallSettingsStore(nullptr);
    QCOMPARE(shown, 42);
  }

  // A stored quality of 101 is out of range and reads as the default. A null storage also reads as
  // the default, while saving a null storage fails.
  void qualityOutOfRangeReadsAsTheDefault() {
    std::unique_ptr<ExportSettingsStorage> storage;
    QCOMPARE(OpenExportSettingsStorage(storage), hr::kOk);
    const std::uint8_t too_good[4] = {101, 0, 0, 0};
    QCOMPARE(storage->WriteOption("JPEG Quality", too_good), hr::kOk);
    QCOMPARE(ReadExportOptionValues(storage.get()).quality, ExportOptionValues::kDefaultQuality);
    QCOMPARE(ReadExportOptionValues(nullptr).quality, ExportOptionValues::kDefaultQuality);
    QCOMPARE(SaveExportSettingsStorage(nullptr), hr::kFail);
  }

  // The spin box is found by its object name, so renaming it breaks this test. Typing 120 does not
  // pass through: the dialog answers kMaxQuality.
  void theOptionsDialogAnswersItsQuality() {
    ExportOptionsDialog dialog(nullptr, ExportOptionValues{55});
    auto* quality = dialog.findChild<QSpinBox*>(QStringLiteral("quality"));
    QVERIFY(quality != nullptr);
    QCOMPARE(quality->value(), 55);
    quality->setValue(120);
    QCOMPARE(dialog.Values().quality, ExportOptionValues::kMaxQuality);
  }

  // The filter list is a run of pipe-separated description and pattern pairs. Targa and Windows
  // Bitmap must come first, PNG and JPG must appear, and no second bitmap entry labelled BMP image
  // may appear.
  void filtersListTargaAndBitmapFirst() {
    QtImageExporter exporter;
    std::string filters;
    QCOMPARE(exporter.GetFilterList(filters), hr::kOk);
    QVERIFY(filters.starts_with("Targa (*.tga)|*.tga|Windows Bitmap (*.bmp)|*.bmp|"));
    QVERIFY(filters.find("PNG image (*.png)|*.png|") != std::string::npos);
    QVERIFY(filters.find("JPG image (*.jpg;*.jpeg)|*.jpg;*.jpeg|") != std::string::npos);
    QCOMPARE(filters.find("|BMP image"), std::string::npos);
  }

  // Each format is written from the same 3x2 bottom-up pixels and read back by a different reader,
  // to check orientation and alpha.
  void writtenImagesReadBack() {
    QTemporaryDir folder;
    QtImageExporter exporter;
    const std::string png = folder.filePath(QStringLiteral("a.png")).toStdString();
    QCOMPARE(exporter.Write(png, kPixels, 3, 2, nullptr), hr::kOk);
    const QImage image = QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(3, 2));
    // The bottom row comes last in a PNG.
    QCOMPARE(image.pixel(0, 1), 0xFFFF0000u);
    // kPixels[5], the last of the bottom-up list, is the top-right pixel, so it lands at (2, 0).
    // kPixels[3], the first of the top row, sits at (0, 0) with its alpha 0x80 kept.
    QCOMPARE(image.pixel(2, 0), 0xFF102030u);
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0x80);

    FileImage read;
    // The upper-case extension still selects the Targa writer.
    const std::string tga = folder.filePath(QStringLiteral("a.TGA")).toStdString();
    QCOMPARE(exporter.Write(tga, kPixels, 3, 2, nullptr), hr::kOk);
    // ReadTgaFile gives each pixel's top byte as transparency, 255 minus alpha. So 0xFF becomes
    // 0x00, 0x80 becomes 0x7F and the clear 0x00 becomes 0xFF, with rows in the same bottom-up
    // order.
    QCOMPARE(ReadTgaFile(std::filesystem::path(tga), read), 0);
    QCOMPARE(read.pixels, (std::vector<Pixel32>{0x00FF0000, 0x0000FF00, 0x000000FF, 0x7FFFFFFF,
                                                0xFF000000, 0x00102030}));

    const std::string bmp = folder.filePath(QStringLiteral("a.bmp")).toStdString();
    QCOMPARE(exporter.Write(bmp, kPixels, 3, 2, nullptr), hr::kOk);
    // The bitmap reader also reports the opaque first and last pixels with a zero top byte.
    QCOMPARE(ReadBmpFile(std::filesystem::path(bmp), read), 0);
    QCOMPARE(read.pixels[0], Pixel32{0x00FF0000});
    QCOMPARE(read.pixels[5], Pixel32{0x00102030});

    // No codec writes the format: the file is not begun, and the export
    // says its library is missing.
    const std::string unknown = folder.filePath(QStringLiteral("a.nope")).toStdString();
    QCOMPARE(exporter.Write(unknown, kPixels, 3, 2, nullptr), hr::kComponentNotFound);
    QVERIFY(!std::filesystem::exists(unknown));
    QCOMPARE(ImageWriteErrorCode(hr::kComponentNotFound), Errors::kImageExportLibraryMissing);
    // A 2x2 size needs 4 pixels but 6 are given, so the write is refused with kInvalidParameter.
    QCOMPARE(exporter.Write(png, kPixels, 2, 2, nullptr), hr::kInvalidParameter);
  }

  void jpegQualityChangesTheFile() {
    QTemporaryDir folder;
    QtImageExporter exporter;
    // A 64x64 opaque image whose colour changes from pixel to pixel gives the JPEG encoder detail
    // to discard, so the quality shows in the file size.
    std::vector<std::uint32_t> noise(64 * 64);
    for (std::size_t i = 0; i < noise.size(); ++i) {
      noise[i] = 0xFF000000u | static_cast<std::uint32_t>((i * 2654435761u) & 0xFFFFFF);
    }
    std::unique_ptr<ExportSettingsStorage> storage;
    QCOMPARE(OpenExportSettingsStorage(storage), hr::kOk);
    qint64 sizes[2] = {};
    const int qualities[2] = {10, 95};
    for (int i = 0; i < 2; ++i) {
      // The quality is written into the storage before each Write, which is handed that storage as
      // its last argument.
      QCOMPARE(WriteExportOptionValues(*storage, ExportOptionValues{qualities[i]}), hr::kOk);
      const QString path = folder.filePath(QStringLiteral("q%1.jpg").arg(qualities[i]));
      QCOMPARE(exporter.Write(path.toStdString(), noise, 64, 64, storage.get()), hr::kOk);
      sizes[i] = QFileInfo(path).size();
    }
    QVERIFY2(sizes[0] < sizes[1], "a lower quality makes a smaller file");
  }

  // Every format the exporter writes must open in the importer with the same size and pixels. The
  // exception is BMP, which loses alpha, so its expected pixels are forced opaque.
  void theImportComponentReadsWhatTheExportComponentWrites() {
    QTemporaryDir folder;
    QtImageExporter exporter;
    ImageImportComponent importer;
    for (const char* name : {"b.tga", "b.BMP", "b.png"}) {
      const std::string path = folder.filePath(QString::fromLatin1(name)).toStdString();
      QCOMPARE(exporter.Write(path, kPixels, 3, 2, nullptr), hr::kOk);
      std::unique_ptr<ImportedImage> image;
      QCOMPARE(importer.Open(path, -1, image), hr::kOk);
      std::int32_t width = 0;
      std::int32_t height = 0;
      QCOMPARE(image->GetSize(width, height), hr::kOk);
      QCOMPARE(width, 3);
      QCOMPARE(height, 2);
      std::vector<std::uint32_t> pixels(6);
      QCOMPARE(image->CopyPixels(pixels), hr::kOk);
      // Only the bitmap file loses alpha. The upper-case .BMP name must still open through the
      // importer.
      const bool keeps_alpha = std::string_view(name) != "b.BMP";
      for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint32_t expected = keeps_alpha ? kPixels[i] : (kPixels[i] | 0xFF000000u);
        // A clear pixel's colour is not kept by every format.
        if (qAlpha(expected) != 0) {
          QCOMPARE(pixels[i], expected);
        }
      }
    }
    std::unique_ptr<ImportedImage> image;
    QCOMPARE(importer.Open(folder.filePath(QStringLiteral("none.tga")).toStdString(), -1, image),
             hr::kFileNotFound);
    // A file with a .tga name but text contents fails with kFail rather than kFileNotFound, and
    // `image` stays null.
    std::ofstream(folder.filePath(QStringLiteral("bad.tga")).toStdString()) << "not a targa";
    QCOMPARE(importer.Open(folder.filePath(QStringLiteral("bad.tga")).toStdString(), -1, image),
             hr::kFail);
    QCOMPARE(image, nullptr);
    // A named pipe is refused at once, whatever reads its type.
    for (const char* name : {"pipe.tga", "pipe.bmp", "pipe.png"}) {
      const testing::NamedPipe pipe(folder.filePath(QString::fromLatin1(name)).toStdString());
      QVERIFY(pipe.Made());
      // Each pipe gives kFileNotFound, and ReaderWaited shows the open never blocked waiting for a
      // writer.
      QCOMPARE(importer.Open(pipe.Path().string(), -1, image), hr::kFileNotFound);
      QVERIFY2(!pipe.ReaderWaited(), name);
    }
    std::string filters;
    // The importer's filter list starts with one entry covering every supported image.
    QCOMPARE(importer.GetFilterList(filters), hr::kOk);
    QVERIFY(filters.starts_with("All supported images|"));
  }

 private:
  // Owned through a pointer so init can replace it, and cleanup or a single test can destroy it
  // early.
  std::unique_ptr<testing::MemorySettingsStore> store_;
};

}  // namespace captrix

QTEST_MAIN(captrix::ImageComponentsTest)
#include "image_components_test.moc"
