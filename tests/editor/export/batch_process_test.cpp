// The program run on a batch file from the command line, offscreen, as a
// newsroom runs it: the title template filled from a substitution list and
// from a text file, exported as PNG, Windows Bitmap and Targa, and a job
// whose template is missing.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include "bench/title_template.h"
#include "document/files/images/targa_file.h"
#include "engine/core/class_records.h"
#include "engine/support/resource_strings.h"
#include "resources/string_table.h"
#include "tests/support/memory_settings_store.h"

namespace captrix {
namespace {

namespace fs = std::filesystem;

QImage ReadArgb(const QString& path) {
  return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

// Compares an exported image with the reviewed golden of that name; with
// CAPTRIX_UPDATE_GOLDENS=1 the export becomes the golden.
bool MatchesGoldenFile(const QString& exported, const QString& name) {
  const QString golden = QStringLiteral(CAPTRIX_GOLDEN_DIR "/") + name + QStringLiteral(".png");
  if (qEnvironmentVariableIntValue("CAPTRIX_UPDATE_GOLDENS") == 1) {
    // Compressed hard: only the pixels are compared.
    return ReadArgb(exported).save(golden, "PNG", 0);
  }
  const QImage expected = ReadArgb(golden);
  const QImage actual = ReadArgb(exported);
  if (expected.isNull() || actual.isNull()) {
    qWarning("no image in %s or %s", qPrintable(golden), qPrintable(exported));
    return false;
  }
  return expected == actual;
}

// A Targa file read by the program's own reader, as an ARGB image.
QImage TargaAsArgb(const QString& path) {
  FileImage image;
  if (ReadTgaFile(fs::path(path.toStdString()), image) != 0) {
    return {};
  }
  QImage argb(image.width, image.height, QImage::Format_ARGB32);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const Pixel32 pixel = image.pixels[static_cast<std::size_t>(image.height - 1 - y) *
                                             static_cast<std::size_t>(image.width) +
                                         static_cast<std::size_t>(x)];
      argb.setPixel(x, y, ((255 - (pixel >> 24)) << 24) | (pixel & 0x00FFFFFF));
    }
  }
  return argb;
}

}  // namespace

class BatchProcessTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    RegisterClassRecords();
    InstallStringTable(&resources::FindString);
  }

  void init() {
    runtime_ = std::make_unique<QTemporaryDir>();
    config_ = std::make_unique<QTemporaryDir>();
    work_ = std::make_unique<QTemporaryDir>();
    QVERIFY(runtime_->isValid() && config_->isValid() && work_->isValid());
  }

  void cleanup() {
    work_.reset();
    config_.reset();
    runtime_.reset();
  }

  void aBatchFillsTheTemplateAndExportsImagesEqualToTheGoldens() {
    WriteTemplates();
    Write("names.txt", "Title Evening news\n");
    Write("text.txt", "Sport");
    Write("job.txt",
          "title.rgn @names.txt names.png\n"
          "\"my title.rgn\" @names.txt names.bmp\n"
          "title.rgn @names.txt names.tga\n"
          "title.rgn text.txt out/text.png\n"
          "title.rgn @names.txt styled.png styles.efc 0\n"
          "title.rgn @names.txt unstyled.png styles.efc x\n");
    QVERIFY(QFile::copy(QStringLiteral(CAPTRIX_COLLECTION_FIXTURE), Path("styles.efc")));
    QDir(work_->path()).mkdir("out");
    const RunResult run = Run("@job.txt");
    QCOMPARE(run.exit_code, 0);
    QVERIFY2(!run.errors.contains("job.txt:"), run.errors.constData());

    QVERIFY(MatchesGoldenFile(Path("names.png"), "batch_names"));
    QVERIFY(MatchesGoldenFile(Path("out/text.png"), "batch_text"));
    // Style 0 of the collection, a red letter, went onto the filled text; a
    // style number that is not a number applies nothing.
    QVERIFY(MatchesGoldenFile(Path("styled.png"), "batch_styled"));
    QCOMPARE(ReadArgb(Path("unstyled.png")), ReadArgb(Path("names.png")));
    // The Targa file holds the PNG's pixels, alpha and all (read back by the
    // program's own reader); the bitmap its colours.
    const QImage png = ReadArgb(Path("names.png"));
    QCOMPARE(png.size(), QSize(720, 576));
    QCOMPARE(TargaAsArgb(Path("names.tga")), png);
    const QImage bmp = QImage(Path("names.bmp")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(bmp, png.convertToFormat(QImage::Format_RGB32));
    // The text file's line was fitted to its text: narrower than the template.
    const QImage text = ReadArgb(Path("out/text.png"));
    QCOMPARE(text.height(), 576);
    QVERIFY(text.width() < 720);
  }

  void aMissingTemplateFailsItsLineAndTheRunExitsNonZero() {
    WriteTemplates();
    Write("names.txt", "Title Evening news\n");
    Write("job.txt",
          "missing.rgn @names.txt first.png\n"
          "title.rgn @names.txt second.png\n");
    const RunResult run = Run("@job.txt");
    QVERIFY(run.exit_code != 0);
    QVERIFY2(run.errors.contains("job.txt:1: "), run.errors.constData());
    QVERIFY2(run.errors.contains("missing.rgn"), run.errors.constData());
    QVERIFY(!run.errors.contains("job.txt:2: "));
    QVERIFY(!QFile::exists(Path("first.png")));
    QVERIFY2(QFile::exists(Path("second.png")), "the line after the failed one still runs");
  }

 private:
  struct RunResult {
    int exit_code = -1;
    QByteArray errors;
  };

  QString Path(const QString& name) const { return QDir(work_->path()).filePath(name); }

  void Write(const QString& name, const std::string& text) const {
    std::ofstream(Path(name).toStdString(), std::ios::binary) << text;
  }

  void WriteTemplates() {
    testing::MemorySettingsStore settings;
    QVERIFY(bench::WriteTitleTemplate(Path("title.rgn").toStdString()));
    QVERIFY(QFile::copy(Path("title.rgn"), Path("my title.rgn")));
  }

  RunResult Run(const QString& argument) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", runtime_->path());
    environment.insert("XDG_CONFIG_HOME", config_->path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(work_->path());
    process.start(QStringLiteral(CAPTRIX_EXECUTABLE), {argument});
    RunResult result;
    if (!process.waitForStarted(10000) || !process.waitForFinished(60000)) {
      process.kill();
      process.waitForFinished();
      return result;
    }
    result.exit_code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.errors = process.readAllStandardError();
    return result;
  }

  std::unique_ptr<QTemporaryDir> runtime_;
  std::unique_ptr<QTemporaryDir> config_;
  std::unique_ptr<QTemporaryDir> work_;
};

}  // namespace captrix

QTEST_MAIN(captrix::BatchProcessTest)
#include "batch_process_test.moc"
