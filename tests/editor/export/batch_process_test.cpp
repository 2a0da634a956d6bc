// The program run on a batch file from the command line, offscreen, as a
// newsroom runs it: the title template filled from a substitution list and
// from a text file, exported as PNG, Windows Bitmap and Targa; a long run
// against one-line runs of its lines; failed lines, failed writes and job
// files that cannot run; UTF-8 texts; a run beside a running instance;
// standard error holding the run's own reports only.
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLibraryInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

#include "bench/title_template.h"
#include "document/collection/clip_collection.h"
#include "document/files/collection/collection_file.h"
#include "document/files/images/targa_file.h"
#include "document/files/region/region_file.h"
#include "document/region/region_model.h"
#include "document/text/page_object.h"
#include "document/tree/graphic_object_node.h"
#include "engine/core/class_records.h"
#include "engine/core/worker_pool.h"
#include "engine/effects/effect_kind_registry.h"
#include "engine/effects/effect_list.h"
#include "engine/masks/font.h"
#include "engine/support/resource_strings.h"
#include "platform/base/utf8.h"
#include "platform/fonts/code_page.h"
#include "platform/fonts/letter_composition.h"
#include "resources/string_table.h"
#include "shell/startup/single_instance.h"
#include "tests/document/files/older/older_fixtures.h"
#include "tests/document/render/render_scenes.h"
#include "tests/document/text/widening_effects.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/named_pipe.h"
#include "tests/support/program_run.h"

namespace captrix {
namespace {

namespace fs = std::filesystem;

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage ReadArgb(const QString& path) {
  return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

QImage TargaAsArgb(const QString& path);

// Whether the process `pid` has a handler of its own for SIGTERM.
bool CatchesTermination(pid_t pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) {
    return false;
  }
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("SigCgt:")) {
      return ((line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1) != 0;
    }
  }
  return false;
}

// Whether the child `pid` has ended (it stays ours, unreaped, until its
// QProcess sees it end).
bool HasEnded(pid_t pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) {
    return true;
  }
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("State:")) {
      return line.mid(6).trimmed().startsWith('Z');
    }
  }
  return false;
}

// Waits, looking every millisecond, until the child `pid` catches
// SIGTERM or has ended (a quick run may end between two looks of a
// slower wait); false after `limit`.
bool WaitUntilCatchingOrEnded(pid_t pid, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!CatchesTermination(pid) && !HasEnded(pid)) {
    if (std::chrono::steady_clock::now() > until) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Waits, busily, for the first step of the program run as `pid`: the
// moment the termination signals are held off (SigBlk), which comes
// before any of its start-up's own work, catching them (SigCgt) among it.
// False when they are caught first, or the process ends, or ten seconds
// pass.
bool AwaitFirstStep(pid_t pid) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  const QString path = QStringLiteral("/proc/%1/status").arg(pid);
  const auto has_termination = [](const QByteArray& line, const char* field) {
    const qsizetype length = static_cast<qsizetype>(std::strlen(field));
    return line.startsWith(field) &&
           ((line.mid(length).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1) != 0;
  };
  while (std::chrono::steady_clock::now() < deadline) {
    QFile status(path);
    if (!status.open(QIODevice::ReadOnly)) {
      return false;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
      if (has_termination(line, "SigBlk:")) {
        return true;
      }
      if (has_termination(line, "SigCgt:")) {
        return false;
      }
    }
  }
  return false;
}

// An exported image of any of the three types, as ARGB.
QImage ReadAny(const QString& path) {
  return path.endsWith(".tga") ? TargaAsArgb(path) : ReadArgb(path);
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
    threads_ = 0;
    box_notes_ = false;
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
          "title.rgn @names.txt styled.png styles.efc 0\n");
    QVERIFY(QFile::copy(QStringLiteral(CAPTRIX_COLLECTION_FIXTURE), Path("styles.efc")));
    QDir(work_->path()).mkdir("out");
    const RunResult run = Run("@job.txt");
    QCOMPARE(run.exit_code, 0);
    QVERIFY2(!run.errors.contains("job.txt:"), run.errors.constData());

    QVERIFY(MatchesGoldenFile(Path("names.png"), "batch_names"));
    QVERIFY(MatchesGoldenFile(Path("out/text.png"), "batch_text"));
    // Style 0 of the collection, a red letter, went onto the filled text.
    QVERIFY(MatchesGoldenFile(Path("styled.png"), "batch_styled"));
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

  // The collection holds two styles: a number not below that count, of
  // whatever size, or a negative one names no style. Its line is reported
  // once, as the line gives the number, writes no image and fails; the
  // lines beside it run.
  void aStyleNumberBeyondTheCollectionFailsItsLine() {
    WriteTemplates();
    Write("names.txt", "Title Evening news\n");
    Write("text.txt", "Sport");
    QVERIFY(QFile::copy(QStringLiteral(CAPTRIX_COLLECTION_FIXTURE), Path("styles.efc")));
    const char* const kNumbers[] = {"2",  "99",          "2147483647",           "2147483648",
                                    "-1", "-2147483649", "99999999999999999999", "+7"};
    std::string job = "title.rgn @names.txt plain.png styles.efc 1\n";
    QByteArray expected;
    const QByteArray job_path = Path("job.txt").toUtf8();
    const QByteArray collection = Path("styles.efc").toUtf8();
    int line = 1;
    for (const char* number : kNumbers) {
      job += "title.rgn @names.txt names" + std::string(number) + ".png styles.efc " + number +
             "\n" + "title.rgn text.txt text" + number + ".png styles.efc " + number + "\n";
      for (int i = 0; i < 2; ++i) {
        expected += job_path + ':' + QByteArray::number(++line) + ": collection '" + collection +
                    "' has no style " + number + '\n';
      }
    }
    Write("job.txt", job);
    const RunResult run = Run("@job.txt");
    QCOMPARE(run.exit_code, 1);
    QCOMPARE(run.errors, expected);
    QCOMPARE(ReadArgb(Path("plain.png")).size(), QSize(720, 576));
    for (const char* number : kNumbers) {
      QVERIFY2(!QFile::exists(Path(QStringLiteral("names%1.png").arg(number))), number);
      QVERIFY2(!QFile::exists(Path(QStringLiteral("text%1.png").arg(number))), number);
    }
  }

  // Batch files, substitution lists and text files as any editor writes
  // them (a byte-order mark or none, CR LF or LF line ends, a final line
  // end or none) give the same report and the same image files, byte for
  // byte, as the plain ones; a style the collection lacks fails its line
  // in each.
  void handedInFilesReadAsMeantWhateverTheirEditor() {
    WriteTemplates();
    QVERIFY(QFile::copy(QStringLiteral(CAPTRIX_COLLECTION_FIXTURE), Path("styles.efc")));
    const auto as_handed = [](std::vector<std::string> lines, bool mark, bool crlf,
                              bool final_end) {
      std::string text = mark ? "\xEF\xBB\xBF" : "";
      for (std::size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (i + 1 < lines.size() || final_end) {
          text += crlf ? "\r\n" : "\n";
        }
      }
      return text;
    };
    const char* const kImages[] = {"names.png", "text.png", "styled.png"};
    QByteArray plain[3];
    for (int variant = 0; variant < 8; ++variant) {
      const bool mark = (variant & 1) != 0;
      const bool crlf = (variant & 2) != 0;
      const bool final_end = (variant & 4) == 0;
      const QString label =
          QStringLiteral("mark %1, CR LF %2, final line end %3").arg(mark).arg(crlf).arg(final_end);
      Write("names.txt", as_handed({"Title Evening news", "Other x"}, mark, crlf, final_end));
      Write("text.txt", as_handed({"Sport"}, mark, crlf, final_end));
      Write("job.txt", as_handed({"title.rgn @names.txt names.png", "title.rgn text.txt text.png",
                                  "title.rgn @names.txt styled.png styles.efc 1",
                                  "title.rgn @names.txt none.png styles.efc 9"},
                                 mark, crlf, final_end));
      for (const char* image : kImages) {
        QFile::remove(Path(image));
      }
      const RunResult run = Run("@job.txt");
      QVERIFY2(run.exit_code == 1, qPrintable(label));
      QCOMPARE(run.errors, Path("job.txt").toUtf8() + ":4: collection '" +
                               Path("styles.efc").toUtf8() + "' has no style 9\n");
      QVERIFY2(!QFile::exists(Path("none.png")), qPrintable(label));
      for (int i = 0; i < 3; ++i) {
        const QByteArray bytes = FileBytes(Path(kImages[i]));
        if (variant == 0) {
          plain[i] = bytes;
          QVERIFY2(!bytes.isEmpty(), kImages[i]);
        } else {
          QVERIFY2(bytes == plain[i], qPrintable(label + ": " + kImages[i]));
        }
      }
    }
    // The list's pair applied: another title gives another image.
    Write("names.txt", "Title Other news\n");
    Write("job.txt", "title.rgn @names.txt names.png\n");
    QCOMPARE(Run("@job.txt").exit_code, 0);
    QVERIFY(FileBytes(Path("names.png")) != plain[0]);
  }

  // Batch files, lists and text files in UTF-16 (as Windows Notepad saves
  // "Unicode": little or big endian with a byte-order mark, little endian
  // without one) or with old Mac line ends (CR alone) run as their UTF-8
  // LF form does: the same report, the same image files byte for byte.
  void utf16AndCarriageReturnTextsReadAsMeant() {
    WriteTemplates();
    QVERIFY(QFile::copy(QStringLiteral(CAPTRIX_COLLECTION_FIXTURE), Path("styles.efc")));
    enum class Form { kUtf8, kUtf16Little, kUtf16Big, kUtf16LittleUnmarked, kCr, kCrMarked };
    const auto as_handed = [](const std::vector<std::string>& lines, Form form) {
      const bool cr = form == Form::kCr || form == Form::kCrMarked;
      std::string text;
      for (const std::string& line : lines) {
        text += (text.empty() ? "" : cr ? "\r" : "\r\n") + line;
      }
      if (form == Form::kUtf8) {
        return text + "\n";
      }
      if (form == Form::kCr || form == Form::kCrMarked) {
        return (form == Form::kCrMarked ? "\xEF\xBB\xBF" : "") + text;
      }
      const bool big = form == Form::kUtf16Big;
      std::string bytes = form == Form::kUtf16Little ? "\xFF\xFE" : big ? "\xFE\xFF" : "";
      for (const char16_t unit : QString::fromStdString(text).toStdU16String()) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += big ? std::string{high, low} : std::string{low, high};
      }
      return bytes;
    };
    const struct {
      Form form;
      const char* label;
    } forms[] = {
        {Form::kUtf8, "UTF-8, LF"},
        {Form::kUtf16Little, "UTF-16 LE with a mark"},
        {Form::kUtf16Big, "UTF-16 BE with a mark"},
        {Form::kUtf16LittleUnmarked, "UTF-16 LE without a mark"},
        {Form::kCr, "CR alone"},
        {Form::kCrMarked, "CR alone after a UTF-8 mark"},
    };
    const char* const kImages[] = {"names.png", "text.png", "styled.png"};
    QByteArray plain[3];
    for (const auto& test : forms) {
      // Cyrillic letters the font's code page holds, and a second line in
      // each file.
      Write("names.txt",
            as_handed({"Other x", "Title \xD0\x9D\xD0\xBE\xD0\xB2\xD0\xBE\xD1\x81\xD1\x82\xD0\xB8"},
                      test.form));
      Write("text.txt", as_handed({"Sport \xD0\x96", "Line two"}, test.form));
      Write("job.txt", as_handed({"title.rgn @names.txt names.png", "title.rgn text.txt text.png",
                                  "title.rgn @names.txt styled.png styles.efc 1",
                                  "title.rgn @names.txt none.png styles.efc 9"},
                                 test.form));
      for (const char* image : kImages) {
        QFile::remove(Path(image));
      }
      const RunResult run = Run("@job.txt");
      QVERIFY2(run.exit_code == 1, test.label);
      QVERIFY2(run.errors == Path("job.txt").toUtf8() + ":4: collection '" +
                                 Path("styles.efc").toUtf8() + "' has no style 9\n",
               qPrintable(QString(test.label) + ": " + run.errors));
      QVERIFY2(!QFile::exists(Path("none.png")), test.label);
      for (int i = 0; i < 3; ++i) {
        const QByteArray bytes = FileBytes(Path(kImages[i]));
        if (test.form == Form::kUtf8) {
          plain[i] = bytes;
          QVERIFY2(!bytes.isEmpty(), kImages[i]);
        } else {
          QVERIFY2(bytes == plain[i], qPrintable(QString(test.label) + ": " + kImages[i]));
        }
      }
    }
    // The text file's two lines make a title of two lines: taller than one.
    Write("text.txt", "Sport \xD0\x96");
    Write("job.txt", "title.rgn text.txt one.png\n");
    QCOMPARE(Run("@job.txt").exit_code, 0);
    QVERIFY(FileBytes(Path("one.png")) != plain[1]);
  }

  // A list names a box in any script, in each form an editor writes it
  // (UTF-8 with a mark or none, or decomposed, each letter a base letter and
  // its marks; UTF-16 either way round, little endian also without a mark,
  // the bytes of the names' code page) and in any case: the
  // box so named in the code page of the person's locale takes its text, as
  // its name in that code page does.
  void aListNamesABoxInAnyScriptEncodingAndCase() {
    const struct {
      const char* locale;
      int code_page;
      std::string cases[3];  // as named, upper, lower
    } scripts[] = {
        {"C.UTF-8",
         1251,
         {"\u0413\u043E\u0440\u043E\u0434", "\u0413\u041E\u0420\u041E\u0414",
          "\u0433\u043E\u0440\u043E\u0434"}},
        {"el_GR.UTF-8",
         1253,
         {"\u0391\u03B8\u03AE\u03BD\u03B1", "\u0391\u0398\u0389\u039D\u0391",
          "\u03B1\u03B8\u03AE\u03BD\u03B1"}},
    };
    enum class Form {
      kUtf8,
      kUtf8Decomposed,
      kUtf8Marked,
      kUtf16Little,
      kUtf16LittleUnmarked,
      kUtf16Big,
      kCodePage
    };
    const Form forms[] = {Form::kUtf8,        Form::kUtf8Decomposed, Form::kUtf8Marked,
                          Form::kUtf16Little, Form::kUtf16Big,       Form::kUtf16LittleUnmarked,
                          Form::kCodePage};
    const auto as_handed = [](const std::string& line, Form form, int code_page) {
      switch (form) {
        case Form::kUtf8:
          return line;
        case Form::kUtf8Marked:
          return "\xEF\xBB\xBF" + line;
        case Form::kUtf8Decomposed: {
          // Each letter as its base letter and combining marks.
          std::string decomposed;
          for (std::size_t i = 0; i < line.size();) {
            for (const char32_t part : DecomposeLetter(NextUtf8(line, i))) {
              AppendUtf8(decomposed, part);
            }
          }
          return decomposed;
        }
        case Form::kCodePage:
          return Utf8ToCodePage(code_page, line);
        case Form::kUtf16Little:
        case Form::kUtf16LittleUnmarked:
        case Form::kUtf16Big:
          break;
      }
      const bool big = form == Form::kUtf16Big;
      std::string bytes = big ? "\xFE\xFF" : form == Form::kUtf16LittleUnmarked ? "" : "\xFF\xFE";
      for (const char16_t unit : QString::fromStdString(line).toStdU16String()) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += big ? std::string{high, low} : std::string{low, high};
      }
      return bytes;
    };
    for (const auto& script : scripts) {
      WriteNamedTemplate("named.rgn", Utf8ToCodePage(script.code_page, script.cases[0]));
      std::string job;
      std::vector<QString> images;
      for (int c = 0; c < 3; ++c) {
        for (const Form form : forms) {
          const std::string number = std::to_string(images.size());
          Write("list" + number + ".txt",
                as_handed(script.cases[c] + " Words\r\nOther x\r\n", form, script.code_page));
          job += "named.rgn @list" + number + ".txt image" + number + ".png\n";
          images.push_back(Path(QString::fromStdString("image" + number + ".png")));
        }
      }
      // A name one letter short names no box.
      Write("short.txt", script.cases[0].substr(0, script.cases[0].size() - 2) + " Words\n");
      job += "named.rgn @short.txt short.png\n";
      Write("job.txt", job);
      QProcessEnvironment environment = Environment();
      environment.insert("LC_ALL", script.locale);
      const RunResult run = Run({"@job.txt"}, environment);
      QCOMPARE(run.exit_code, 1);
      QCOMPARE(run.errors, Path("job.txt").toUtf8() + ':' + QByteArray::number(images.size() + 1) +
                               ": 'short.txt' names no text box of 'named.rgn'\n");
      const QByteArray first = FileBytes(images[0]);
      QVERIFY2(!first.isEmpty(), script.locale);
      for (const QString& image : images) {
        QVERIFY2(FileBytes(image) == first, qPrintable(image));
      }
      // The list's text went in: the template's own text gives another image.
      Write("list.txt", "Other x\n" + script.cases[0] + " Other words\n");
      Write("job.txt", "named.rgn @list.txt other.png\n");
      QCOMPARE(Run({"@job.txt"}, environment).exit_code, 0);
      QVERIFY(FileBytes(Path("other.png")) != first);
    }
  }

  // A line that cannot run as it says fails with its own words, once,
  // writes no image and fails the run; the lines beside it run. Lists
  // that fill some boxes of a template, or all, are right.
  void aLineThatCannotRunAsItSaysFailsWithItsCause() {
    WriteTemplates();
    WriteKindsTemplate();
    QVERIFY(QFile::copy(QStringLiteral(CAPTRIX_COLLECTION_FIXTURE), Path("styles.efc")));
    Write("names.txt", "Title Evening news\n");
    Write("text.txt", "Sport");
    Write("both.txt", "Title News\r\nText Body\r\n");
    Write("mistyped.txt", "Titel Evening news\n");
    Write("csv.txt", "Title,Evening news\n");
    Write("indented.txt", "  Title Evening news\n");
    Write("empty.txt", "");
    Write("mark.txt", "\xEF\xBB\xBF");
    Write("long.txt", "Title x\n" + std::string(1100, 'y') + "\n");
    Write("nul.txt", std::string("Title Eve\0ning news\n", 20));
    Write("nul_text.txt", std::string("One\nSp\0ort", 10));
    // The minus sign twice, which no script holds: one note for the line,
    // its look-alike written. A face has none: its line fails.
    Write("unheld.txt", "Title 5\xE2\x88\x92 \xE2\x88\x92\xE2\x80\xAF\n");
    Write("face.txt", "Title 5\xE2\x88\x92 \xF0\x9F\x98\x80\n");
    QVERIFY(QDir(work_->path()).mkdir("folder.png"));
    QVERIFY(QDir(work_->path()).mkdir("folder.rgn"));
    QVERIFY(QDir(work_->path()).mkdir("folder.txt"));
    const testing::NamedPipe pipe(Path("pipe.png").toStdString());
    QVERIFY(pipe.Made());
    const QByteArray folder = work_->path().toUtf8() + '/';
    const struct {
      std::string line;
      QByteArray report;  // after "job.txt:N: "; empty when the line runs
      const char* image;
    } cases[] = {
        // Style tokens that are not wholly a decimal integer.
        {"title.rgn @names.txt s1.png styles.efc 0x", "style '0x' is not a number", "s1.png"},
        {"title.rgn @names.txt s2.png styles.efc 0abc", "style '0abc' is not a number", "s2.png"},
        {"title.rgn @names.txt s3.png styles.efc 0.5", "style '0.5' is not a number", "s3.png"},
        {"title.rgn @names.txt s4.png styles.efc 0e0", "style '0e0' is not a number", "s4.png"},
        {"title.rgn text.txt s5.png styles.efc \xEF\xBC\x90",
         "style '\xEF\xBC\x90' is not a number", "s5.png"},
        {"title.rgn @names.txt s6.png styles.efc x", "style 'x' is not a number", "s6.png"},
        {"title.rgn @names.txt s7.png styles.efc 0", "", "s7.png"},
        // Lists that fill no text box, some, all.
        {"title.rgn @mistyped.txt l1.png", "'mistyped.txt' names no text box of 'title.rgn'",
         "l1.png"},
        {"title.rgn @csv.txt l2.png", "'csv.txt' names no text box of 'title.rgn'", "l2.png"},
        {"title.rgn @indented.txt l3.png", "'indented.txt' names no text box of 'title.rgn'",
         "l3.png"},
        {"title.rgn @empty.txt l4.png", "'empty.txt' names no text box of 'title.rgn'", "l4.png"},
        {"kinds.rgn @mark.txt l5.png", "'mark.txt' names no text box of 'kinds.rgn'", "l5.png"},
        {"title.rgn @both.txt l6.png", "", "l6.png"},
        {"kinds.rgn @both.txt l7.png", "", "l7.png"},
        // Images the line cannot have.
        {"title.rgn @names.txt i1.xyz",
         "cannot write image '" + folder +
             "i1.xyz': '.xyz' is not an image type the program writes",
         "i1.xyz"},
        {"title.rgn @names.txt i2",
         "cannot write image '" + folder + "i2': its name has no image type extension", "i2"},
        {"title.rgn @names.txt folder.png",
         "cannot write image '" + folder + "folder.png': it is a folder", nullptr},
        {"title.rgn @names.txt pipe.png",
         "cannot write image '" + folder + "pipe.png': it is not a regular file", nullptr},
        // Inputs that exist but cannot be read, or stop short.
        {"folder.rgn @names.txt r1.png",
         "cannot open region '" + folder + "folder.rgn': it is a folder", "r1.png"},
        {"title.rgn @folder.txt r2.png",
         "cannot read substitution list '" + folder + "folder.txt': it is a folder", "r2.png"},
        {"title.rgn folder.txt r3.png",
         "cannot load text '" + folder + "folder.txt': it is a folder", "r3.png"},
        {"title.rgn @long.txt r4.png",
         "cannot read substitution list '" + folder + "long.txt': line 2 cut at 1023 characters",
         "r4.png"},
        {"title.rgn @nul.txt r5.png",
         "cannot read substitution list '" + folder +
             "nul.txt': line 1 cut at 9 characters by a NUL byte",
         "r5.png"},
        {"title.rgn nul_text.txt r6.png",
         "cannot load text '" + folder + "nul_text.txt': line 2 cut at 2 characters by a NUL byte",
         "r6.png"},
        {std::string("title.rgn @names.txt r7.png\0 styles.efc 9", 41),
         "line cut at 27 characters by a NUL byte", "r7.png"},
    };
    std::string job;
    QByteArray expected;
    int number = 0;
    for (const auto& test : cases) {
      job += test.line + "\n";
      ++number;
      if (!test.report.isEmpty()) {
        expected +=
            Path("job.txt").toUtf8() + ':' + QByteArray::number(number) + ": " + test.report + '\n';
      }
    }
    // The letters no script holds: each with its look-alike noted once for
    // their line (a space by its name), the image written; a letter like
    // none fails its line.
    job += "title.rgn @unheld.txt u1.png\n";
    expected += Path("unheld.txt").toUtf8() +
                ":1: written as look-alikes: '\xE2\x88\x92' (U+2212) as '-', U+202F NARROW "
                "NO-BREAK SPACE as U+00A0 NO-BREAK SPACE\n";
    job += "title.rgn @face.txt u2.png\n";
    expected +=
        Path("face.txt").toUtf8() + ":1: written as look-alikes: '\xE2\x88\x92' (U+2212) as '-'\n";
    expected += Path("job.txt").toUtf8() + ':' + QByteArray::number(number + 2) + ": " +
                Path("face.txt").toUtf8() +
                ":1: '\xF0\x9F\x98\x80' (U+1F600) is in no script a font can hold, and like no "
                "letter one can\n";
    Write("job.txt", job);
    const RunResult run = Run("@job.txt");
    QCOMPARE(run.exit_code, 1);
    const QList<QByteArray> reports = run.errors.split('\n');
    const QList<QByteArray> expected_reports = expected.split('\n');
    for (qsizetype i = 0; i < std::max(reports.size(), expected_reports.size()); ++i) {
      QCOMPARE(reports.value(i), expected_reports.value(i));
    }
    for (const auto& test : cases) {
      if (test.image != nullptr) {
        const bool made = test.report.isEmpty();
        QVERIFY2(QFileInfo(Path(test.image)).isFile() == made, test.image);
      }
    }
    QVERIFY(QFileInfo(Path("folder.png")).isDir());
    QVERIFY(!pipe.ReaderWaited());
    QVERIFY(QFile::exists(Path("u1.png")));
    // A list that fills some boxes of a template fills them as a list of
    // those boxes alone does.
    Write("title_only.txt", "Title News\n");
    Write("job.txt", "title.rgn @title_only.txt title_only.png\n");
    QCOMPARE(Run("@job.txt").exit_code, 0);
    QCOMPARE(FileBytes(Path("l6.png")), FileBytes(Path("title_only.png")));
  }

  // A template's pictures named by relative names, as templates made by
  // other tools or edited by hand hold them, are found beside it however
  // the job is started: from a folder holding other pictures of those
  // names, from the root as cron does, or from the template's own folder.
  // A missing one is named in the folder looked in, resolved.
  void relativePicturesAreFoundBesideTheTemplateFromAnyFolder() {
    QVERIFY(QDir(work_->path()).mkpath("tpl/rel"));
    QVERIFY(QDir(work_->path()).mkpath("rel"));
    QVERIFY(QDir(work_->path()).mkpath("batch"));
    WritePicturesTemplate("tpl/", "absolute.rgn", false);
    WritePicturesTemplate("tpl/", "pictures.rgn", true);
    QImage other(11, 7, QImage::Format_RGB32);
    other.fill(Qt::red);
    QVERIFY(other.save(Path("rel/tex.png")));
    Write("names.txt", "Title Evening news\n");
    Write("job.txt",
          "tpl/absolute.rgn @names.txt absolute.png\n"
          "tpl/pictures.rgn @names.txt relative.png\n");
    const QImage expected = [this] {
      const RunResult run = Run("@" + Path("job.txt"));
      return run.exit_code == 0 ? ReadArgb(Path("absolute.png")) : QImage();
    }();
    QVERIFY(!expected.isNull());
    for (const QString& started_in : {work_->path(), QStringLiteral("/"), Path("tpl")}) {
      QVERIFY(QFile::remove(Path("relative.png")));
      working_directory_ = started_in;
      const RunResult run = Run("@" + Path("job.txt"));
      QVERIFY2(run.exit_code == 0 && run.errors.isEmpty(),
               qPrintable(started_in + ": " + QString::fromUtf8(run.errors)));
      QVERIFY2(ReadArgb(Path("relative.png")) == expected, qPrintable(started_in));
    }
    working_directory_.clear();

    // Reports name the folder looked in, resolved.
    QVERIFY(QFile::remove(Path("tpl/paper.png")));
    QVERIFY(QFile::remove(Path("tpl/rel/tex.png")));
    Write("batch/job.txt", "../tpl/pictures.rgn @../names.txt ../missing.png\n");
    const RunResult run = Run("@" + Path("batch/job.txt"));
    QCOMPARE(run.exit_code, 1);
    const QByteArray tpl = Path("tpl/").toUtf8();
    QCOMPARE(run.errors, Path("batch/job.txt").toUtf8() + ":1: cannot read background image '" +
                             tpl + "paper.png': it does not exist: Can not open file '" + tpl +
                             "paper.png'; cannot read texture '" + tpl +
                             "rel/tex.png' of 'Title', 'Panel': it does not exist: Bad file '" +
                             tpl + "rel/tex.png'\n" + Path("batch/job.txt").toUtf8() +
                             ": no line could be run\n");
  }

  // A line's limits count letters, whatever bytes they take; a token past
  // its limit is said to be cut, and where, and its line writes nothing;
  // every report is UTF-8.
  void limitsCountLettersAndACutIsSaidAsACut() {
    WriteTemplates();
    Write("names.txt", "Title Evening news\n");
    std::string e_acute;
    for (int i = 0; i < 22; ++i) {
      e_acute += "\xC3\xA9";
    }
    const std::string letters_line = "title.rgn @names.txt " + e_acute + ".png";
    // 47 letters before the blanks that fill the line up.
    const std::string longest = letters_line + std::string(1023 - 47, ' ');
    std::string cyrillic;
    for (int i = 0; i < 282; ++i) {
      cyrillic += "\xD0\x96";
    }
    Write("job.txt", longest + "\n" + longest + " \n" + "title.rgn @names.txt " + cyrillic +
                         ".png\n" + "title.rgn @names.txt " + std::string(520, 'x') + ".png\n");
    const RunResult run = Run("@job.txt");
    QCOMPARE(run.exit_code, 1);
    const QByteArray job = Path("job.txt").toUtf8();
    QCOMPARE(run.errors, job + ":2: line longer than 1023 characters\n" + job +
                             ":3: cannot write image '" + work_->path().toUtf8() + '/' +
                             QByteArray::fromStdString(cyrillic) + ".png': name too long\n" + job +
                             ":4: token 3, the image, is cut at 511 characters: '" +
                             QByteArray(511, 'x') + "'\n");
    QVERIFY(IsValidUtf8(run.errors.toStdString()));
    QVERIFY(!ReadArgb(Path(QString::fromStdString(e_acute + ".png"))).isNull());
    QCOMPARE(QDir(work_->path()).entryList({"*.png"}).size(), 1);
  }

  // A list line whose name is that of no text box of the template is noted
  // (a spreadsheet of one row per title, say); the line runs.
  void listLinesNamingNoBoxAreNoted() {
    box_notes_ = true;
    WriteTemplates();
    Write("names.txt", "Title points song\nItaly 12 Volare\nNorway 3 Fairytale\n");
    Write("job.txt", "title.rgn @names.txt out.png\n");
    const RunResult run = Run("@job.txt");
    QCOMPARE(run.exit_code, 0);
    const QByteArray list = Path("names.txt").toUtf8();
    QCOMPARE(run.errors, list + ":2: 'Italy' names no text box of 'title.rgn'\n" + list +
                             ":3: 'Norway' names no text box of 'title.rgn'\n");
    QVERIFY(!ReadArgb(Path("out.png")).isNull());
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

  // Twenty lines of two templates in mixed order, filled from lists and
  // text files, some styled, written as PNG, Targa and Bitmap while the
  // next title renders: each image equals the one a run of its line alone
  // writes.
  void imagesOfALongRunEqualThoseOfOneLineRuns() {
    WriteTemplates();
    QVERIFY(bench::WriteTitleTemplate(Path("dark.rgn").toStdString(), 0x00101010));
    QVERIFY(QFile::copy(QStringLiteral(CAPTRIX_COLLECTION_FIXTURE), Path("styles.efc")));
    const std::vector<std::string> lines = MixedJobLines(
        20, [](int i) { return i % 3 == 1 ? "dark.rgn" : "title.rgn"; }, "out");
    std::string job;
    for (const std::string& line : lines) {
      job += line + "\n";
    }
    Write("job.txt", job);
    const RunResult run = Run("@job.txt");
    QCOMPARE(run.exit_code, 0);
    QVERIFY2(!run.errors.contains("job.txt:"), run.errors.constData());
    QDir(work_->path()).mkdir("alone");
    for (int i = 0; i < 20; ++i) {
      const QString image = QString::fromStdString("out" + std::to_string(i) + kExtensions[i % 3]);
      QVERIFY(QFile::rename(Path(image), Path("alone/batch-" + image)));
    }
    for (int i = 0; i < 20; ++i) {
      Write("one.txt", lines[static_cast<std::size_t>(i)] + "\n");
      const RunResult one = Run("@one.txt");
      QCOMPARE(one.exit_code, 0);
      const QString image = QString::fromStdString("out" + std::to_string(i) + kExtensions[i % 3]);
      const QImage alone = ReadAny(Path(image));
      QVERIFY2(!alone.isNull(), qPrintable(image));
      QVERIFY2(alone == ReadAny(Path("alone/batch-" + image)), qPrintable(image));
    }
  }

  // A write that fails in the middle of a run is reported with its line,
  // in order, and fails the run; every other line's file is whole.
  void aFailedWriteInTheMiddleIsReportedWithItsLine() {
    WriteTemplates();
    Write("names.txt", "Title Evening news\n");
    // A read-only folder stops no one running as root; a folder that is a
    // file stops everyone.
    Write("blocked", "not a folder");
    std::string job;
    for (int i = 1; i <= 9; ++i) {
      const std::string image = i == 5 ? "blocked/five.png" : "out" + std::to_string(i) + ".png";
      job += "title.rgn @names.txt " + image + "\n";
    }
    Write("job.txt", job);
    const RunResult run = Run("@job.txt");
    QVERIFY(run.exit_code != 0);
    QVERIFY2(run.errors.contains("job.txt:5: cannot write image"), run.errors.constData());
    QVERIFY2(run.errors.contains("blocked' is not a folder"), run.errors.constData());
    QCOMPARE(run.errors.count('\n'), 1);
    const QImage first = ReadArgb(Path("out1.png"));
    QCOMPARE(first.size(), QSize(720, 576));
    for (int i = 2; i <= 9; ++i) {
      if (i != 5) {
        QCOMPARE(ReadArgb(Path(QString("out%1.png").arg(i))), first);
      }
    }
  }

  // A line that cannot give the image it asks for fails with a report that
  // says which file and why, and writes no image: a picture its template
  // needs that is missing, no image or may not be read (the background, or
  // the texture of the objects named), an image its folder refuses, a
  // template that is no region. A line that gives more than a line holds
  // runs, and says what it ignored. Each case is a run of its own. Files
  // that may not be read or written are tried as the user nobody where the
  // tests run as root, who reads and writes every file; a read-only file
  // system and a full disk are file systems mounted for the run alone.
  void everyLineThatCannotGiveItsImageSaysWhy() {
    enum class As { kThisUser, kOrdinaryUser, kReadOnlyMount, kFullMount };
    const QByteArray kForm = "a line is: template, text file or @list, image [collection style]";
    const QByteArray kNotARegion =
        "It is not a document of this kind, neither as this program writes it nor in an older "
        "format.";
    const struct {
      const char* name;
      std::function<void()> setup;
      std::string line;
      As as;
      int exit_code;
      QByteArray report;  // "JOB" stands for the batch file, "WORK/" for its folder
      const char* image;  // written, or none
    } cases[] = {
        {"missing background", [this] { QVERIFY(QFile::remove(Path("paper.png"))); },
         "pictures.rgn @names.txt out.png", As::kThisUser, 1,
         "JOB:1: cannot read background image 'WORK/paper.png': it does not exist: Can not open "
         "file 'WORK/paper.png'\n",
         nullptr},
        {"missing texture", [this] { QVERIFY(QFile::remove(Path("tex.png"))); },
         "pictures.rgn @names.txt out.png", As::kThisUser, 1,
         "JOB:1: cannot read texture 'WORK/tex.png' of 'Title', 'Panel': it does not exist: Bad "
         "file 'WORK/tex.png'\n",
         nullptr},
        {"background that is not an image", [this] { Write("paper.png", "not a picture\n"); },
         "pictures.rgn text.txt out.png", As::kThisUser, 1,
         "JOB:1: cannot read background image 'WORK/paper.png': it is not an image: Can not "
         "open file 'WORK/paper.png'\n",
         nullptr},
        {"texture that is not an image", [this] { Write("tex.png", ""); },
         "pictures.rgn @names.txt out.png", As::kThisUser, 1,
         "JOB:1: cannot read texture 'WORK/tex.png' of 'Title', 'Panel': it is not an image: Bad "
         "file 'WORK/tex.png'\n",
         nullptr},
        {"background that may not be read",
         [this] { QVERIFY(QFile::setPermissions(Path("paper.png"), {})); },
         "pictures.rgn @names.txt out.png", As::kOrdinaryUser, 1,
         "JOB:1: cannot read background image 'WORK/paper.png': permission denied: Can not open "
         "file 'WORK/paper.png'\n",
         nullptr},
        {"texture that may not be read",
         [this] { QVERIFY(QFile::setPermissions(Path("tex.png"), {})); },
         "pictures.rgn @names.txt out.png", As::kOrdinaryUser, 1,
         "JOB:1: cannot read texture 'WORK/tex.png' of 'Title', 'Panel': permission denied: Bad "
         "file 'WORK/tex.png'\n",
         nullptr},
        {"the pictures as they should be", [] {}, "pictures.rgn @names.txt out.png", As::kThisUser,
         0, "", "out.png"},
        // Each failure of a line in its own words, nothing glued to it.
        {"a letter like none and a missing background",
         [this] {
           QVERIFY(QFile::remove(Path("paper.png")));
           Write("names.txt", "Title \xF0\x9F\x98\x80 news\n");
         },
         "pictures.rgn @names.txt out.png", As::kThisUser, 1,
         "JOB:1: WORK/names.txt:1: '\xF0\x9F\x98\x80' (U+1F600) is in no script a font can hold, "
         "and like no letter one can; cannot read background image 'WORK/paper.png': it does not "
         "exist: Can not open file 'WORK/paper.png'\n",
         nullptr},
        {"missing background and texture",
         [this] {
           QVERIFY(QFile::remove(Path("paper.png")));
           QVERIFY(QFile::remove(Path("tex.png")));
         },
         "pictures.rgn @names.txt out.png", As::kThisUser, 1,
         "JOB:1: cannot read background image 'WORK/paper.png': it does not exist: Can not open "
         "file 'WORK/paper.png'; cannot read texture 'WORK/tex.png' of 'Title', 'Panel': it does "
         "not exist: Bad file 'WORK/tex.png'\n",
         nullptr},
        // The true reason, from the system or the image library.
        {"background that is a loop of symbolic links",
         [this] {
           QVERIFY(QFile::remove(Path("paper.png")));
           fs::create_symlink("paper.png", Path("paper.png").toStdString());
         },
         "pictures.rgn @names.txt out.png", As::kThisUser, 1,
         "JOB:1: cannot read background image 'WORK/paper.png': too many levels of symbolic links: "
         "Can not open file 'WORK/paper.png'\n",
         nullptr},
        {"texture that is a loop of symbolic links",
         [this] {
           QVERIFY(QFile::remove(Path("tex.png")));
           fs::create_symlink("tex.png", Path("tex.png").toStdString());
         },
         "pictures.rgn @names.txt out.png", As::kThisUser, 1,
         "JOB:1: cannot read texture 'WORK/tex.png' of 'Title', 'Panel': too many levels of "
         "symbolic links: Bad file 'WORK/tex.png'\n",
         nullptr},
        {"template whose name is too long", [] {},
         std::string(296, 'n') + ".rgn @names.txt out.png", As::kThisUser, 1,
         "JOB:1: cannot open region 'WORK/" + QByteArray(296, 'n') + ".rgn': name too long\n",
         nullptr},
        {"background cut halfway", [this] { WriteCutPicture("paper.png"); },
         "pictures.rgn @names.txt out.png", As::kThisUser, 1,
         "JOB:1: cannot read background image 'WORK/paper.png': it is a damaged image (libpng "
         "error: Read Error): Can not open file 'WORK/paper.png'\n",
         nullptr},
        {"texture cut halfway", [this] { WriteCutPicture("tex.png"); },
         "pictures.rgn @names.txt out.png", As::kThisUser, 1,
         "JOB:1: cannot read texture 'WORK/tex.png' of 'Title', 'Panel': it is a damaged image "
         "(libpng error: Read Error): Bad file 'WORK/tex.png'\n",
         nullptr},
        {"read-only output folder",
         [this] {
           QVERIFY(QDir(work_->path()).mkdir("out"));
           QVERIFY(QFile::setPermissions(Path("out"),
                                         QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                             QFileDevice::ReadOther | QFileDevice::ExeOther));
         },
         "title.rgn @names.txt out/out.png", As::kOrdinaryUser, 1,
         "JOB:1: cannot write image 'WORK/out/out.png': permission denied: Can not write file "
         "'WORK/out/out.png'\n",
         nullptr},
        {"output folder on a read-only file system",
         [this] { QVERIFY(QDir(work_->path()).mkdir("out")); }, "title.rgn @names.txt out/out.png",
         As::kReadOnlyMount, 1,
         "JOB:1: cannot write image 'WORK/out/out.png': read-only file system: Can not write file "
         "'WORK/out/out.png'\n",
         nullptr},
        {"output folder on a full disk", [this] { QVERIFY(QDir(work_->path()).mkdir("out")); },
         "title.rgn @names.txt out/out.png", As::kFullMount, 1,
         "JOB:1: cannot write image 'WORK/out/out.png': disk full: Can not write file "
         "'WORK/out/out.png'\n",
         nullptr},
        {"text file named as a region", [this] { Write("text.rgn", "Title Evening news\n"); },
         "text.rgn @names.txt out.png", As::kThisUser, 1,
         "JOB:1: cannot open region 'WORK/text.rgn': Bad file 'WORK/text.rgn' " + kNotARegion +
             "\n",
         nullptr},
        {"PNG named as a region",
         [this] { QVERIFY(QFile::copy(Path("paper.png"), Path("picture.rgn"))); },
         "picture.rgn @names.txt out.png", As::kThisUser, 1,
         "JOB:1: cannot open region 'WORK/picture.rgn': Bad file 'WORK/picture.rgn' " +
             kNotARegion + "\n",
         nullptr},
        {"line of six tokens", [] {}, "title.rgn @names.txt out.png styles.efc 0 e1", As::kThisUser,
         0,
         "JOB:1: ignored after the fifth token: 'e1' (" + kForm +
             "; a name holding blanks goes in double quotes)\n",
         "out.png"},
        {"line of nine tokens", [] {}, "title.rgn @names.txt out.png styles.efc 0 e1 e2 e3 e4",
         As::kThisUser, 0,
         "JOB:1: ignored after the fifth token: 'e1', 'e2', 'e3', 'e4' (" + kForm +
             "; a name holding blanks goes in double quotes)\n",
         "out.png"},
    };
    const bool mounts = CanMountForARun();
    QStringList left_out;
    for (const auto& test : cases) {
      if (!mounts && (test.as == As::kReadOnlyMount || test.as == As::kFullMount)) {
        left_out += test.name;
        continue;
      }
      ClearWork();
      WriteTemplates();
      WritePicturesTemplate();
      QVERIFY(QFile::copy(QStringLiteral(CAPTRIX_COLLECTION_FIXTURE), Path("styles.efc")));
      Write("names.txt", "Title Evening news\n");
      Write("text.txt", "Sport");
      test.setup();
      Write("job.txt", test.line + "\n");
      RunResult run;
      switch (test.as) {
        case As::kThisUser:
          run = Run("@job.txt");
          break;
        case As::kOrdinaryUser:
          run = RunAsAnOrdinaryUser("@job.txt");
          break;
        case As::kReadOnlyMount:
          run = RunWithOwnFileSystem("out", "ro", "@job.txt");
          break;
        case As::kFullMount:
          run = RunWithOwnFileSystem("out", "size=4k", "@job.txt");
          break;
      }
      // A run of one failed line ends with the run's own word on it.
      const QByteArray expected =
          QByteArray(test.report + (test.exit_code != 0 ? "JOB: no line could be run\n" : ""))
              .replace("JOB", Path("job.txt").toUtf8())
              .replace("WORK/", work_->path().toUtf8() + '/');
      QVERIFY2(run.exit_code == test.exit_code,
               qPrintable(QStringLiteral("%1: exit %2: %3")
                              .arg(test.name)
                              .arg(run.exit_code)
                              .arg(QString::fromUtf8(run.errors))));
      QVERIFY2(
          run.errors == expected,
          qPrintable(QStringLiteral("%1: %2").arg(test.name).arg(QString::fromUtf8(run.errors))));
      if (test.image != nullptr) {
        QVERIFY2(!ReadArgb(Path(test.image)).isNull(), test.name);
      } else {
        QVERIFY2(!QFile::exists(Path("out.png")) && !QFile::exists(Path("out/out.png")), test.name);
      }
    }
    ClearWork();
    if (!left_out.isEmpty()) {
      QSKIP(qPrintable("this system lets no file system be mounted for a run; left out: " +
                       left_out.join(", ")));
    }
  }

  // Job files that cannot run end with a message and a non-zero status.
  void jobFilesThatCannotRunSaySoAndFail() {
    WriteTemplates();
    Write("names.txt", "Title Evening news\n");
    QDir(work_->path()).mkdir("folder.txt");
    Write("empty.txt", "");
    Write("short.txt", "title.rgn names.txt\n\n");
    Write("cut.txt", "title.rgn @names.txt " + std::string(1100, 'x') + ".png\n" +
                         "title.rgn @names.txt fine.png\n");
    const struct {
      const char* job;
      const char* message;
    } cases[] = {
        {"folder.txt", "folder.txt: cannot open the batch file"},
        {"absent.txt", "absent.txt: cannot open the batch file"},
        {"empty.txt", "empty.txt: no line could be run"},
        {"short.txt", "short.txt: no line could be run"},
        {"cut.txt", "cut.txt:1: line longer than 1023 characters"},
    };
    for (const auto& test : cases) {
      const RunResult run = Run(QStringLiteral("@") + test.job);
      QVERIFY2(run.exit_code > 0, test.job);
      QVERIFY2(run.errors.contains(test.message), run.errors.constData());
    }
    QVERIFY2(QFile::exists(Path("fine.png")), "the line after a cut one runs");
  }

  // Named pipes given as the batch file or named by a line (region, list,
  // text file, collection) are refused at once: their lines fail, the
  // others run, and no pipe is waited on.
  void namedPipesAreRefusedAtOnce() {
    WriteTemplates();
    Write("names.txt", "Title Evening news\n");
    std::vector<std::unique_ptr<testing::NamedPipe>> pipes;
    for (const char* name : {"pipe.rgn", "pipe.txt", "pipe.efc", "pipe_job.txt"}) {
      pipes.push_back(std::make_unique<testing::NamedPipe>(Path(name).toStdString()));
      QVERIFY(pipes.back()->Made());
    }
    Write("job.txt",
          "pipe.rgn @names.txt one.png\n"
          "title.rgn @pipe.txt two.png\n"
          "title.rgn pipe.txt three.png\n"
          "title.rgn @names.txt four.png pipe.efc 0\n"
          "title.rgn @names.txt five.png\n");
    const RunResult run = Run("@job.txt");
    QVERIFY2(run.exit_code == 1, run.errors.constData());
    for (const char* line : {"job.txt:1: cannot open region", "job.txt:2: cannot read substitution",
                             "job.txt:3: cannot load text", "job.txt:4: cannot open collection"}) {
      QVERIFY2(run.errors.contains(line), run.errors.constData());
    }
    QVERIFY2(run.errors.contains("cannot open region '" + Path("pipe.rgn").toUtf8() +
                                 "': it is not a regular file\n"),
             run.errors.constData());
    QVERIFY(!QFile::exists(Path("one.png")));
    QVERIFY(QFile::exists(Path("five.png")));
    const RunResult piped = Run("@pipe_job.txt");
    QCOMPARE(piped.exit_code, 1);
    QVERIFY2(piped.errors.contains("pipe_job.txt: cannot open the batch file"),
             piped.errors.constData());
    for (const auto& pipe : pipes) {
      QVERIFY2(!pipe->ReaderWaited(), pipe->Path().c_str());
    }
  }

  // SIGTERM, SIGINT or SIGHUP end a long run promptly with 128 + the
  // signal's number; each image written is whole, and no temporary file
  // is left behind.
  void aTerminationSignalEndsARunPromptlyWithWholeImages() {
    WriteTemplates();
    Write("names.txt", "Title Evening news\n");
    constexpr int kLines = 200;
    std::string job;
    for (int i = 0; i < kLines; ++i) {
      job += "title.rgn @names.txt out" + std::to_string(i) + ".png\n";
    }
    Write("job.txt", job);
    for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
      QDir folder(work_->path());
      for (const QString& image : folder.entryList({"out*.png"}, QDir::Files)) {
        QVERIFY(folder.remove(image));
      }
      QProcess process;
      Start(process, "@job.txt");
      QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(Path("out0.png")), 60000);
      ::kill(static_cast<pid_t>(process.processId()), signal_number);
      QVERIFY(process.waitForFinished(30000));
      QCOMPARE(process.exitStatus(), QProcess::NormalExit);
      QCOMPARE(process.exitCode(), 128 + signal_number);
      QVERIFY(process.readAllStandardError().contains("job.txt: run stopped by signal " +
                                                      QByteArray::number(signal_number)));
      const QStringList images = folder.entryList({"out*.png"}, QDir::Files);
      QVERIFY2(images.size() < kLines, "the run stopped before its end");
      const QImage first = ReadArgb(Path("out0.png"));
      QCOMPARE(first.size(), QSize(720, 576));
      for (const QString& image : images) {
        QVERIFY2(ReadArgb(Path(image)) == first, qPrintable(image));
      }
      const QStringList left = folder.entryList({".captrix-*"}, QDir::Files | QDir::Hidden);
      QVERIFY2(left.isEmpty(), qPrintable(left.join(", ")));
    }
  }

  // Two signals a millisecond apart, either first, at moments spread over
  // a whole run from its start to its end: the one the program takes first
  // ends the run with 128 + its number and the line that says so, alone on
  // standard error; no line is reported failed for it, every image written
  // is whole, and no temporary file stays. That signal is the first sent,
  // or, for two the program had not taken yet when the second came, the
  // lower-numbered: what the README promises. A run the signals came too
  // late for ended by itself, whole.
  void twoSignalsAtAnyMomentEndTheRunWithItsReport() {
    WriteTemplates();
    Write("names.txt", "Title Evening news\n");
    constexpr int kLines = 2;
    std::string job;
    for (int i = 0; i < kLines; ++i) {
      job += "title.rgn @names.txt out" + std::to_string(i) + ".png\n";
    }
    Write("job.txt", job);
    QElapsedTimer whole;
    whole.start();
    QCOMPARE(Run("@job.txt").exit_code, 0);
    const qint64 run_ms = whole.elapsed();
    const QByteArray image = FileBytes(Path("out0.png"));
    QVERIFY(!image.isEmpty());
    const auto stopped = [this](int signal_number) {
      return Path("job.txt").toUtf8() + ": run stopped by signal " +
             QByteArray::number(signal_number) + "\n";
    };
    QDir folder(work_->path());
    constexpr std::pair<int, int> kPairs[] = {
        {SIGHUP, SIGTERM}, {SIGTERM, SIGHUP}, {SIGINT, SIGTERM}, {SIGTERM, SIGINT}};
    constexpr int kRuns = 16;
    for (int run = 0; run < kRuns; ++run) {
      for (const QString& out : folder.entryList({"out*.png"}, QDir::Files)) {
        QVERIFY(folder.remove(out));
      }
      const QString label = QStringLiteral("run %1").arg(run);
      QProcess process;
      Start(process, "@job.txt");
      QVERIFY(process.waitForStarted(10000));
      const auto pid = static_cast<pid_t>(process.processId());
      // From the moment the program catches the signals (before that the
      // system ends it), unless it has ended already ...
      QVERIFY2(WaitUntilCatchingOrEnded(pid, std::chrono::seconds(20)), qPrintable(label));
      // ... the moment is what the run varies; the last runs signal as it
      // ends.
      std::this_thread::sleep_for(std::chrono::milliseconds(run_ms * run / (kRuns - 3)));
      const auto [first, second] = kPairs[run % std::size(kPairs)];
      ::kill(pid, first);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      ::kill(pid, second);
      QVERIFY2(process.waitForFinished(60000), qPrintable(label));
      QVERIFY2(process.exitStatus() == QProcess::NormalExit, qPrintable(label));
      const QByteArray errors = process.readAllStandardError();
      const QStringList images = folder.entryList({"out*.png"}, QDir::Files);
      if (process.exitCode() == 0) {
        QVERIFY2(errors.isEmpty(), qPrintable(label + ": " + errors));
        QVERIFY2(images.size() == kLines, qPrintable(label));
      } else {
        const int taken = process.exitCode() - 128;
        QVERIFY2(taken == first || taken == std::min(first, second),
                 qPrintable(label + QStringLiteral(": exit %1").arg(process.exitCode())));
        QVERIFY2(errors == stopped(taken), qPrintable(label + ": " + errors));
      }
      for (const QString& out : images) {
        QVERIFY2(FileBytes(Path(out)) == image, qPrintable(label + ": " + out));
      }
      const QStringList left = folder.entryList({".captrix-*"}, QDir::Files | QDir::Hidden);
      QVERIFY2(left.isEmpty(), qPrintable(label + ": " + left.join(", ")));
    }
  }

  // A signal from the very start of a batch run ends it with its report:
  // from the program's first step on (the signals are held off from then,
  // before its libraries' constructors run, until the start-up catches
  // them) SIGTERM, SIGINT and SIGHUP at 0, 5 and 20 ms after that step each
  // end the run with 128 + N and the report line alone. Only the system's
  // loader (and a sanitizer's own start) comes before that step.
  void aSignalFromTheVeryStartIsReported() {
    WriteTemplates();
    Write("names.txt", "Title Evening news\n");
    std::string job;
    for (int i = 0; i < 20; ++i) {
      job += "title.rgn @names.txt out" + std::to_string(i) + ".png\n";
    }
    Write("job.txt", job);
    constexpr int kMoments[] = {0, 5, 20};
    constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
    int count = 0;
    for (const int ms : kMoments) {
      for (const int signal_number : kSignals) {
        const QString label =
            QStringLiteral("signal %1, %2 ms after the first step").arg(signal_number).arg(ms);
        // A busy machine may keep the test from looking while the signals
        // are held (a few milliseconds in a release build): such a start is
        // ended and made again, a few times at most.
        std::unique_ptr<QProcess> started;
        pid_t pid = 0;
        for (int attempt = 0; attempt < 8 && started == nullptr; ++attempt) {
          auto process = std::make_unique<QProcess>();
          Start(*process, "@job.txt");
          QVERIFY2(process->waitForStarted(10000), qPrintable(label));
          pid = static_cast<pid_t>(process->processId());
          if (AwaitFirstStep(pid)) {
            started = std::move(process);
          } else {
            process->kill();
            process->waitForFinished(60000);
          }
        }
        QVERIFY2(started != nullptr, qPrintable(label + ": the signals were never held"));
        QProcess& process = *started;
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        ::kill(pid, signal_number);
        QVERIFY2(process.waitForFinished(60000), qPrintable(label));
        QVERIFY2(process.exitStatus() == QProcess::NormalExit, qPrintable(label));
        QVERIFY2(process.exitCode() == 128 + signal_number,
                 qPrintable(label + QStringLiteral(": exit %1").arg(process.exitCode())));
        const QByteArray errors = process.readAllStandardError();
        QVERIFY2(errors == Path("job.txt").toUtf8() + ": run stopped by signal " +
                               QByteArray::number(signal_number) + "\n",
                 qPrintable(label + ": " + errors));
        ++count;
      }
    }
    QCOMPARE(count, 9);
  }

  // A batch run takes no part in single instance: it leaves no lock file
  // in the runtime folder. Its templates, however the lines named them,
  // are no files the person opened: it makes no settings folder.
  void aBatchRunLeavesNoLockFileNorSettings() {
    WriteTemplates();
    Write("names.txt", "Title Evening news\n");
    QVERIFY(QDir(work_->path()).mkdir("batch"));
    Write("batch/job.txt", "../title.rgn @../names.txt one.png\n" +
                               Path("title.rgn").toStdString() +
                               " @../names.txt two.png\n\"../my title.rgn\" @../names.txt "
                               "three.png\n./../title.rgn @../names.txt four.png\n");
    const RunResult run = Run("@batch/job.txt");
    QVERIFY2(run.exit_code == 0, run.errors.constData());
    const QStringList runtime =
        QDir(runtime_->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QVERIFY2(runtime.isEmpty(), qPrintable(runtime.join(", ")));
    const QStringList config =
        QDir(config_->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QVERIFY2(config.isEmpty(), qPrintable(config.join(", ")));
  }

  // A batch run reads the person's settings and writes none: the settings
  // file and the recent files are the same, byte for byte, after a run of
  // twelve templates, and nothing joins them in their folder. Run by a user
  // without HOME it makes no settings folder at the file system's root.
  void aBatchRunLeavesThePersonsSettingsAlone() {
    WriteTemplates();
    Write("names.txt", "Title Evening news\n");
    std::string job;
    for (int i = 0; i < 12; ++i) {
      const QString name = QStringLiteral("t%1.rgn").arg(i);
      QVERIFY(QFile::copy(Path("title.rgn"), Path(name)));
      job += name.toStdString() + " @names.txt out" + std::to_string(i) + ".png\n";
    }
    Write("job.txt", job);
    const QDir settings(config_->path() + "/Marvont-Zub");
    QVERIFY(settings.mkpath("."));
    const QByteArray recent =
        "[Recent File List]\nFile1=/home/person/news.rgn\nFile2=/home/person/sport.rgn\n";
    const QByteArray stored = "[Settings]\nOwn\\Choice=sz:kept\n";
    const auto write_file = [](const QString& path, const QByteArray& bytes) {
      QFile file(path);
      return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    QVERIFY(write_file(settings.filePath("CAPTRIX.INI"), recent));
    QVERIFY(write_file(settings.filePath("Captrix.conf"), stored));
    const QStringList before =
        settings.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const RunResult run = Run("@job.txt");
    QVERIFY2(run.exit_code == 0, run.errors.constData());
    QVERIFY(QFile::exists(Path("out11.png")));
    QCOMPARE(FileBytes(settings.filePath("CAPTRIX.INI")), recent);
    QCOMPARE(FileBytes(settings.filePath("Captrix.conf")), stored);
    QCOMPARE(settings.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);

    // No HOME, nor a config folder of the person's own: Qt's choice would
    // be the root's.
    const QString root_settings = QStringLiteral("/.config/Marvont-Zub");
    const bool there_before = QFileInfo::exists(root_settings);
    QProcessEnvironment environment = Environment();
    environment.remove("HOME");
    environment.remove("XDG_CONFIG_HOME");
    QFile::remove(Path("out0.png"));
    const RunResult homeless = Run({"@job.txt"}, environment);
    const bool made = !there_before && QFileInfo::exists(root_settings);
    if (made) {
      QDir(root_settings).removeRecursively();
    }
    QVERIFY2(homeless.exit_code == 0, homeless.errors.constData());
    QCOMPARE(homeless.errors, QByteArray());
    QVERIFY(QFile::exists(Path("out0.png")));
    QVERIFY2(!made, "a settings folder was made at the root");
  }

  // Lines that read what an earlier line writes (a template's background
  // or texture picture, a substitution list, the template itself) read it
  // written, with one render thread or eight: the run's exit status, the
  // lines it reports failed and every image, byte for byte, are those of
  // its lines run one at a time, in order. Lines between them share no
  // file and run beside them.
  void linesThatBuildOnEachOtherSeeEachOthersWork() {
    const struct {
      const char* name;
      std::vector<std::string> lines;
    } cases[] = {
        {"background",
         {"title.rgn text.txt paper.png", "kinds.rgn @names.txt deep1.png",
          "title.rgn @names.txt free.png", "kinds.rgn @names.txt deep2.png",
          "kinds.rgn @names.txt deep3.png"}},
        {"texture",
         {"kinds.rgn @names.txt before.png", "title.rgn text.txt weave.png",
          "kinds.rgn @names.txt deep1.png", "title.rgn @names.txt free.png",
          "kinds.rgn @names.txt deep2.png"}},
        {"list",
         {"title.rgn @names.txt list.png", "title.rgn @list.png deep1.png",
          "title.rgn @names.txt free.png", "kinds.rgn @list.png deep2.png"}},
        {"template",
         {"title.rgn @names.txt template.png", "template.png @names.txt deep1.png",
          "title.rgn @names.txt free.png"}},
        {"template written twice",
         {"title.rgn @names.txt free.png", "title.rgn @names.txt template.png",
          "title.rgn text.txt template.png", "template.png @names.txt deep1.png"}},
    };
    struct Outcome {
      int exit_code = -1;
      QList<int> failed;  // line numbers
      QList<QByteArray> images;
    };
    for (const auto& test : cases) {
      const auto images = [&test, this] {
        QList<QByteArray> bytes;
        for (const std::string& line : test.lines) {
          bytes.push_back(
              FileBytes(Path(QString::fromStdString(line.substr(line.rfind(' ') + 1)))));
        }
        return bytes;
      };
      // One line at a time, in order, each a run of its own.
      WriteDependentFixtures();
      Outcome alone;
      alone.exit_code = 0;
      for (std::size_t i = 0; i < test.lines.size(); ++i) {
        Write("one.txt", test.lines[i] + "\n");
        const RunResult one = Run("@one.txt");
        if (one.exit_code != 0) {
          alone.exit_code = 1;
          alone.failed.push_back(static_cast<int>(i) + 1);
        }
      }
      alone.images = images();
      for (const int threads : {1, 8}) {
        const QString label = QStringLiteral("%1, %2 threads").arg(test.name).arg(threads);
        WriteDependentFixtures();
        std::string job;
        for (const std::string& line : test.lines) {
          job += line + "\n";
        }
        Write("job.txt", job);
        threads_ = threads;
        const RunResult run = Run("@job.txt");
        threads_ = 0;
        Outcome batch;
        batch.exit_code = run.exit_code;
        const QByteArray prefix = Path("job.txt").toUtf8() + ':';
        for (const QByteArray& report : run.errors.split('\n')) {
          if (report.startsWith(prefix)) {
            batch.failed.push_back(report.mid(prefix.size()).split(':').front().toInt());
          }
        }
        batch.images = images();
        QVERIFY2(batch.exit_code == alone.exit_code, qPrintable(label + ": " + run.errors));
        QVERIFY2(batch.failed == alone.failed, qPrintable(label + ": " + run.errors));
        for (qsizetype i = 0; i < alone.images.size(); ++i) {
          QVERIFY2(batch.images[i] == alone.images[i],
                   qPrintable(label + ": " +
                              QString::fromStdString(test.lines[static_cast<std::size_t>(i)])));
        }
      }
    }
  }

  // Files that several lines write, one after another, and lines between
  // them read (a template's background and texture pictures, a
  // substitution list): each reading line reads them as the last writing
  // line before it wrote them, with one render thread, two or eight, run
  // after run. Every image, the reports and the exit status are those of
  // the lines run one at a time, in order.
  void aFileRewrittenByManyLinesIsReadAsTheLastOfThemWroteItWithOneThread() {
    RunRewritingChain(1);
  }
  void aFileRewrittenByManyLinesIsReadAsTheLastOfThemWroteItWithTwoThreads() {
    RunRewritingChain(2);
  }
  void aFileRewrittenByManyLinesIsReadAsTheLastOfThemWroteItWithEightThreads() {
    RunRewritingChain(8);
  }

  // A text file of more rows than its box holds: the box keeps its height,
  // so the image shows the rows that fit (the same image as a text of just
  // those rows), and the line notes how many text lines are not shown. A
  // note fails nothing.
  void textBelowItsBoxIsNoted() {
    WriteTemplates();
    constexpr int kMostRows = 12;
    std::string job;
    for (int rows = 1; rows <= kMostRows; ++rows) {
      std::string text = "Line";
      for (int i = 1; i < rows; ++i) {
        text += "\nLine";
      }
      const std::string number = std::to_string(rows);
      Write("rows" + number + ".txt", text);
      job += "title.rgn rows" + number + ".txt rows" + number + ".png\n";
    }
    Write("job.txt", job);
    const RunResult run = Run("@job.txt");
    QCOMPARE(run.exit_code, 0);
    int held = 0;  // the rows the box holds
    for (int rows = 1; rows <= kMostRows; ++rows) {
      const QByteArray file = Path(QStringLiteral("rows%1.txt").arg(rows)).toUtf8();
      if (!run.errors.contains(file + ':')) {
        QVERIFY2(held == rows - 1, run.errors.constData());
        held = rows;
        continue;
      }
      const int hidden = rows - held;
      QVERIFY2(run.errors.contains(file + ": " + QByteArray::number(hidden) + " text line" +
                                   (hidden == 1 ? " is" : "s are") +
                                   " not shown: below the bottom of the text box\n"),
               run.errors.constData());
      QVERIFY2(ReadArgb(Path(QStringLiteral("rows%1.png").arg(rows))) ==
                   ReadArgb(Path(QStringLiteral("rows%1.png").arg(held))),
               qPrintable(QStringLiteral("%1 rows").arg(rows)));
    }
    QVERIFY2(held >= 1 && held < kMostRows, run.errors.constData());
    QCOMPARE(run.errors.count('\n'), kMostRows - held);
  }

  // What cannot be run says what is wrong with it: a damaged UTF-16 list
  // (an odd byte count, a lone half of a surrogate pair, a pair cut at the
  // end) where; a text in an encoding the program does not read (UTF-16
  // big endian without its mark, UTF-32) which; an image in a folder that
  // does not exist, that folder; a line of one or two tokens what it lacks
  // (it is skipped, and fails nothing by itself).
  void messagesSayWhatIsWrong() {
    WriteTemplates();
    Write("names.txt", "Title Evening news\n");
    const auto utf16 = [](std::u16string_view text, bool big) {
      std::string bytes;
      for (const char16_t unit : text) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += big ? std::string{high, low} : std::string{low, high};
      }
      return bytes;
    };
    const auto utf32 = [](std::u32string_view text, bool big) {
      std::string bytes;
      for (const char32_t c : text) {
        for (int i = 0; i < 4; ++i) {
          bytes += static_cast<char>(c >> (8 * (big ? 3 - i : i)));
        }
      }
      return bytes;
    };
    const std::string kUnread =
        ", which the program does not read (save it as UTF-8, or as UTF-16 with a "
        "byte-order mark)";
    const struct {
      const char* list;
      std::string bytes;
      std::string why;
    } lists[] = {
        {"odd.txt", "\xFF\xFE" + utf16(u"Other x\r\nTitle News", false) + "!",
         "it is damaged UTF-16 text: line 2, character 11 is half a character"},
        {"lone.txt", "\xFF\xFE" + utf16(u"Other x\r\nTitle N\xDC00ws", false),
         "it is damaged UTF-16 text: line 2, character 8 is half a character"},
        {"cut.txt", "\xFE\xFF" + utf16(u"Title News\xD83D", true),
         "it is damaged UTF-16 text: line 1, character 11 is half a character"},
        {"big.txt", utf16(u"Title News\r\n", true),
         "it is big-endian UTF-16 text with no byte-order mark" + kUnread},
        {"utf32.txt", utf32(U"\xFEFFTitle News\n", false), "it is UTF-32 text" + kUnread},
        {"utf32big.txt", utf32(U"\xFEFFTitle News\n", true), "it is UTF-32 text" + kUnread},
        {"utf32bare.txt", utf32(U"Title News\n", false), "it is UTF-32 text" + kUnread},
    };
    std::string job = "title.rgn @names.txt fine.png\n";
    QByteArray expected;
    const QByteArray name = Path("job.txt").toUtf8();
    int line = 1;
    for (const auto& test : lists) {
      Write(test.list, test.bytes);
      job += "title.rgn @" + std::string(test.list) + " out" + std::to_string(++line) + ".png\n";
      expected += name + ':' + QByteArray::number(line) + ": cannot read substitution list '" +
                  Path(test.list).toUtf8() + "': " + QByteArray::fromStdString(test.why) + '\n';
    }
    // A damaged text file says so as a list does.
    Write("damaged_text.txt", "\xFF\xFE" + utf16(u"Sport\r\nNe\xD800ws", false));
    job += "title.rgn damaged_text.txt text.png\n";
    expected += name + ':' + QByteArray::number(++line) + ": cannot load text '" +
                Path("damaged_text.txt").toUtf8() +
                "': it is damaged UTF-16 text: line 2, character 3 is half a character\n";
    job += "title.rgn @names.txt nowhere/out.png\n";
    expected += name + ':' + QByteArray::number(++line) + ": cannot write image '" +
                Path("nowhere/out.png").toUtf8() + "': its folder '" + Path("nowhere").toUtf8() +
                "' does not exist\n";
    const QByteArray kLineIs =
        " (a line is: template, text file or @list, image [collection style])\n";
    job += "title.rgn @names.txt\n";
    expected += name + ':' + QByteArray::number(++line) +
                ": line skipped: it names no image to write" + kLineIs;
    job += "title.rgn\n\n";
    expected += name + ':' + QByteArray::number(++line) +
                ": line skipped: it names no text file or substitution list, nor the image to "
                "write" +
                kLineIs;
    Write("job.txt", job);
    const RunResult run = Run("@job.txt");
    QCOMPARE(run.exit_code, 1);
    QCOMPARE(run.errors, expected);
    QVERIFY(QFile::exists(Path("fine.png")));

    // Lines that lack something fail nothing by themselves; with no other
    // line, no line could be run.
    Write("job.txt", "title.rgn @names.txt fine.png\ntitle.rgn names.txt\n");
    RunResult skipped = Run("@job.txt");
    QCOMPARE(skipped.exit_code, 0);
    QCOMPARE(skipped.errors, name + ":2: line skipped: it names no image to write" + kLineIs);
    Write("job.txt", "title.rgn names.txt\n");
    skipped = Run("@job.txt");
    QCOMPARE(skipped.exit_code, 1);
    QCOMPARE(skipped.errors, name + ":1: line skipped: it names no image to write" + kLineIs +
                                 name + ": no line could be run\n");

    // A batch file in an encoding the program does not read says which.
    for (const bool big : {false, true}) {
      Write("job.txt", utf32(U"title.rgn @names.txt fine.png\n", big));
      const RunResult run32 = Run("@job.txt");
      QCOMPARE(run32.exit_code, 1);
      QCOMPARE(run32.errors, name + ": cannot read the batch file: it is UTF-32 text" +
                                 QByteArray::fromStdString(kUnread) + "\n");
    }
    // A damaged line of a UTF-16 batch file fails that line; the lines
    // around it run.
    Write("job.txt", "\xFF\xFE" + utf16(u"title.rgn @names.txt fine.png\r\n"
                                        u"title.rgn @names.txt da\xDC00maged.png\r\n"
                                        u"title.rgn @names.txt after.png\r\n",
                                        false));
    QFile::remove(Path("fine.png"));
    const RunResult damaged = Run("@job.txt");
    QCOMPARE(damaged.exit_code, 1);
    QCOMPARE(damaged.errors, name +
                                 ":2: the batch file is damaged UTF-16 text: character 24 is "
                                 "half a character\n");
    QVERIFY(QFile::exists(Path("fine.png")));
    QVERIFY(QFile::exists(Path("after.png")));
    Write("job.txt", utf16(u"title.rgn @names.txt fine.png\n", true));
    const RunResult run16 = Run("@job.txt");
    QCOMPARE(run16.exit_code, 1);
    QCOMPARE(run16.errors, name +
                               ": cannot read the batch file: it is big-endian UTF-16 text with "
                               "no byte-order mark" +
                               QByteArray::fromStdString(kUnread) + "\n");
  }

  // UTF-8 lists and text files reach the font's code page: Cyrillic comes
  // out as the same letters given as code page bytes, and a letter no
  // script holds (the minus sign) is reported with its line and written
  // as its look-alike '-'.
  void utf8TextsGoIntoTheFontsCodePage() {
    WriteTemplates();
    Write("utf8.txt",
          "Other x\nTitle Zo\xE2\x88\x92 \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\n");
    Write("cp1251.txt", "Title Zo- \xCF\xF0\xE8\xE2\xE5\xF2\n");
    Write("utf8_text.txt", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82");
    Write("cp1251_text.txt", "\xCF\xF0\xE8\xE2\xE5\xF2");
    Write("job.txt",
          "title.rgn @utf8.txt utf8.png\n"
          "title.rgn @cp1251.txt cp1251.png\n"
          "title.rgn utf8_text.txt utf8_text.png\n"
          "title.rgn cp1251_text.txt cp1251_text.png\n");
    const RunResult run = Run("@job.txt");
    QCOMPARE(run.exit_code, 0);
    QCOMPARE(run.errors, Path("utf8.txt").toUtf8() +
                             ":2: written as look-alikes: '\xE2\x88\x92' (U+2212) as '-'\n");
    QVERIFY(MatchesGoldenFile(Path("utf8.png"), "batch_utf8"));
    QCOMPARE(ReadArgb(Path("utf8.png")), ReadArgb(Path("cp1251.png")));
    QCOMPARE(ReadArgb(Path("utf8_text.png")), ReadArgb(Path("cp1251_text.png")));
  }

  // Each letter is drawn as it was read, in a batch as at the screen: tone
  // marks sit on their letters (the image of "ữa" spans the columns of
  // "ưa", with a style that widens each cell too, from a list or a text
  // file); Romanian's comma below and fullwidth forms are their
  // look-alikes, letters that draw nothing are left out, and a letter the
  // face has no glyph for is drawn as its empty box, each noted with its
  // file's line; the run goes on (exit 0). A list text past its limit,
  // counted in letters as read (a decomposed letter is one), fails its
  // line.
  void lettersAreDrawnAsReadAndWhatBecameOfThemIsNoted() {
    WriteLetterTemplate("vietnamese.rgn", 163, false);
    WriteLetterTemplate("widened.rgn", 163, true);
    WriteLetterTemplate("western.rgn", 0, false);
    WriteLetterTemplate("japanese.rgn", 128, false);
    const auto times = [](std::string_view letter, int count) {
      std::string text;
      for (int i = 0; i < count; ++i) {
        text += letter;
      }
      return text;
    };
    Write("horn_tilde.txt",
          "Title \xE1\xBB\xAF"
          "a\n");
    Write("horn.txt",
          "Title \xC6\xB0"
          "a\n");
    Write("horn_tilde_text.txt",
          "\xE1\xBB\xAF"
          "a");
    Write("horn_text.txt",
          "\xC6\xB0"
          "a");
    Write("romanian.txt",
          "Title Constan\xC8\x9B"
          "a\n");
    Write("cedilla.txt",
          "Title Constan\xC5\xA3"
          "a\n");
    Write("fullwidth.txt", "Title \xEF\xBC\xA1\xEF\xBC\xA2\xEF\xBC\x91\n");
    Write("ascii.txt", "Title AB1\n");
    Write("invisible.txt",
          "Title Donau\xC2\xAD"
          "dampf\xE2\x80\x8B\n");
    Write("visible.txt", "Title Donaudampf\n");
    Write("japanese.txt", "Title \xEF\xBC\xA1\xEF\xBC\xA2\n");
    Write("decomposed.txt", "Title " + times("e\xCC\x82\xCC\x83", 100) + "END\n");
    Write("composed.txt", "Title " + times("\xE1\xBB\x85", 100) + "END\n");
    Write("limit.txt", "Title " + times("\xD0\x96", 254) + "END\n");
    Write("job.txt",
          "vietnamese.rgn @horn_tilde.txt vi1.png\n"
          "vietnamese.rgn @horn.txt vi2.png\n"
          "widened.rgn @horn_tilde.txt vi3.png\n"
          "widened.rgn @horn.txt vi4.png\n"
          "vietnamese.rgn horn_tilde_text.txt vi5.png\n"
          "vietnamese.rgn horn_text.txt vi6.png\n"
          "western.rgn @romanian.txt ro1.png\n"
          "western.rgn @cedilla.txt ro2.png\n"
          "western.rgn @fullwidth.txt fw1.png\n"
          "western.rgn @ascii.txt fw2.png\n"
          "western.rgn @invisible.txt inv1.png\n"
          "western.rgn @visible.txt inv2.png\n"
          "japanese.rgn @japanese.txt jp.png\n"
          "vietnamese.rgn @decomposed.txt dec1.png\n"
          "vietnamese.rgn @composed.txt dec2.png\n"
          "vietnamese.rgn @limit.txt limit.png\n");
    const RunResult run = Run("@job.txt");
    QCOMPARE(run.exit_code, 1);
    const QByteArray expected =
        Path("romanian.txt").toUtf8() +
        ":1: written as look-alikes: '\xC8\x9B' (U+021B) as '\xC5\xA3'\n" +
        Path("fullwidth.txt").toUtf8() +
        ":1: written as look-alikes: '\xEF\xBC\xA1' (U+FF21) as 'A', '\xEF\xBC\xA2' "
        "(U+FF22) as 'B', '\xEF\xBC\x91' (U+FF11) as '1'\n" +
        Path("invisible.txt").toUtf8() +
        ":1: left out, as they draw nothing in a title: U+00AD SOFT HYPHEN, U+200B "
        "ZERO WIDTH SPACE\n" +
        Path("japanese.txt").toUtf8() +
        ":1: no glyph in 'DejaVu Sans' for '\xEF\xBC\xA1' (U+FF21), '\xEF\xBC\xA2' "
        "(U+FF22): drawn as empty boxes\n" +
        // The 103 letters wrap past the box's bottom, decomposed or not, in
        // lines of the face's own height: its glyph of ễ fits them.
        Path("decomposed.txt").toUtf8() +
        ": 6 text lines are not shown: below the bottom of the text box\n" +
        Path("composed.txt").toUtf8() +
        ": 6 text lines are not shown: below the bottom of the text box\n" +
        Path("job.txt").toUtf8() + ":16: cannot read substitution list '" +
        Path("limit.txt").toUtf8() + "': line 1: its text is cut at 256 characters\n";
    QVERIFY2(run.errors == expected, run.errors.constData());
    // The tone mark on its letter, with the cells as they are and widened.
    const auto columns = [this](const char* image) {
      const QImage drawn = ReadArgb(Path(image));
      const QRgb background = drawn.pixel(0, 0);
      int first = drawn.width();
      int last = -1;
      for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
          if (drawn.pixel(x, y) != background) {
            first = std::min(first, x);
            last = std::max(last, x);
          }
        }
      }
      return std::pair(first, last);
    };
    QVERIFY(columns("vi1.png").second > columns("vi1.png").first);
    QCOMPARE(columns("vi1.png"), columns("vi2.png"));
    QCOMPARE(columns("vi3.png"), columns("vi4.png"));
    QVERIFY(columns("vi3.png") != columns("vi1.png"));
    // A text file's line fits the region to its text.
    QCOMPARE(columns("vi5.png"), columns("vi6.png"));
    QVERIFY(ReadArgb(Path("vi1.png")) != ReadArgb(Path("vi2.png")));
    // Look-alikes and letters left out draw as the letters written.
    QCOMPARE(ReadArgb(Path("ro1.png")), ReadArgb(Path("ro2.png")));
    QCOMPARE(ReadArgb(Path("fw1.png")), ReadArgb(Path("fw2.png")));
    QCOMPARE(ReadArgb(Path("inv1.png")), ReadArgb(Path("inv2.png")));
    QCOMPARE(ReadArgb(Path("dec1.png")), ReadArgb(Path("dec2.png")));
    QVERIFY(QFile::exists(Path("jp.png")));
    QVERIFY(!QFile::exists(Path("limit.png")));
  }

  // Marks stacked over capitals and circumflexes stay in their box in a
  // batch image: with the box at the region's top, the image's top row
  // holds no ink, plain or with an outline around each letter.
  void marksOverCapitalsStayInsideABoxAtTheRegionsTop() {
    WriteLetterTemplate("top.rgn", 163, false, 0);
    WriteLetterTemplate("top_widened.rgn", 163, true, 0);
    Write("capitals.txt",
          "Title \xE1\xBA\xAE\xE1\xBA\xB4\xE1\xBB\x90 \xE1\xBA\xBF \xE1\xBA\xA5 "
          "\xE1\xBB\x9F\n");  // ẮẴỐ ế ấ ở
    Write("job.txt",
          "top.rgn @capitals.txt top.png\n"
          "top_widened.rgn @capitals.txt top_widened.png\n");
    const RunResult run = Run("@job.txt");
    QCOMPARE(run.exit_code, 0);
    QCOMPARE(run.errors, QByteArray());
    for (const char* image : {"top.png", "top_widened.png"}) {
      const QImage drawn = ReadArgb(Path(image));
      const QRgb background = qRgba(0, 0, 0, 255);
      int first = drawn.height();
      for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
          if (drawn.pixel(x, y) != background) {
            first = std::min(first, y);
          }
        }
      }
      QVERIFY2(first > 0 && first < drawn.height(), image);
    }
  }

  // A board of city names in four scripts, styled by a line with a style
  // whose font is of one script: the style's face, size and effects go onto
  // every letter and each letter stays itself, in a script that holds it.
  // The image equals the same board made by hand, each name typed in the
  // style's face in its own script; no letter is reported.
  void aStyleKeepsTheLettersOfABoardInEveryScript() {
    WriteTemplates();
    QVERIFY(QFile::copy(QStringLiteral(CAPTRIX_COLLECTION_FIXTURE), Path("styles.efc")));
    struct City {
      const char* name;
      std::uint8_t charset;
    };
    const City cities[] = {{"Αθήνα", 161}, {"Москва", 204}, {"Łódź", 238},
                           {"Київ", 204},  {"Zürich", 0},   {"İzmir", 162}};
    std::string board;
    for (const City& city : cities) {
      board += (board.empty() ? "" : " ") + std::string(city.name);
    }
    Write("cities.txt", "Title " + board + "\n");
    Write("other.txt", "Other x\n");
    {
      // The same board by hand: each name in the style's face, size and
      // effects, in the script chosen for it.
      testing::MemorySettingsStore settings;
      {
        // The collection's first style in a Western font.
        ClipCollection collection;
        QVERIFY(
            OpenCollectionFile(collection, nullptr, Path("styles.efc").toStdString()).Succeeded());
        QVERIFY(collection.Clip(0) != nullptr && collection.Clip(0)->Sample() != nullptr);
        auto& sample = static_cast<TPageObject&>(*collection.Clip(0)->Sample());
        DefaultTextFont western = DescribeFont(*sample.CurrentFont());
        western.font.lfCharSet = 0;
        const FontRef font = TLFont::Acquire(western.font, western.slant, western.width_scale,
                                             western.kerning_scale);
        QVERIFY(font != nullptr);
        sample.SetSelectionFont(font.get());
        QVERIFY(SaveCollectionFile(collection, Path("western.efc").toStdString()).Succeeded());
      }
      ClipCollection collection;
      QVERIFY(
          OpenCollectionFile(collection, nullptr, Path("western.efc").toStdString()).Succeeded());
      auto& sample = static_cast<TPageObject&>(*collection.Clip(0)->Sample());
      const DefaultTextFont style = DescribeFont(*sample.CurrentFont());
      QCOMPARE(int{style.font.lfCharSet}, 0);
      RegionModel region(720, 576);
      QVERIFY(OpenRegionFile(region, nullptr, Path("title.rgn").toStdString()).Succeeded());
      TTreeGObject* node = AsObjectNode(region.Objects().Root()->FirstChild());
      QVERIFY(node != nullptr);
      auto& box = static_cast<TPageObject&>(*node->Object());
      TLParagraph& paragraph = *box.Page().Paragraphs().First();
      paragraph.SplitOff(0);
      std::vector<FontRef> fonts;
      const auto font_in = [&](std::uint8_t charset) {
        LOGFONTA font = style.font;
        font.lfCharSet = charset;
        fonts.push_back(TLFont::Acquire(font, style.slant, style.width_scale, style.kerning_scale));
        return fonts.back().get();
      };
      TLNEffectList* effects = sample.CurrentEffectList();
      std::int32_t at = 0;
      for (const City& city : cities) {
        if (at > 0) {
          paragraph.InsertSymbols(TLSymbol::kSpace, 1, font_in(style.font.lfCharSet), effects, at++,
                                  100000);
        }
        const std::string name = city.name;
        for (std::size_t i = 0; i < name.size();) {
          const char32_t letter = NextUtf8(name, i);
          const std::optional<std::uint16_t> code =
              UnicodeToCode(CodePageOfCharset(city.charset), letter);
          QVERIFY2(code.has_value(), city.name);
          paragraph.InsertSymbols(*code, 1, font_in(city.charset), effects, at++, 100000);
        }
      }
      paragraph.SetFont(paragraph.SymbolAtIndex(0)->Font());
      paragraph.SetEffects(effects);
      box.Page().Layout(box.Page().layout_width);
      // A box off the title for the hand line's list to fill, so that the
      // line changes a text box and the board stays as made.
      GObjectRef other = box.Clone();
      other->MoveTo(region.Width() + 100, region.Height() + 100);
      region.Objects().AddNode(
          region.Objects().Root(),
          std::make_unique<TTreePageObject>("Other", std::move(other), nullptr, tree_flag::kState1),
          true);
      QVERIFY(SaveRegionFile(region, Path("hand.rgn").toStdString()).Succeeded());
    }
    Write("job.txt",
          "title.rgn @cities.txt styled.png western.efc 0\n"
          "hand.rgn @other.txt hand.png\n"
          "title.rgn @cities.txt unstyled.png\n");
    const RunResult run = Run("@job.txt");
    QCOMPARE(run.exit_code, 0);
    QCOMPARE(run.errors, QByteArray());
    QCOMPARE(ReadArgb(Path("styled.png")), ReadArgb(Path("hand.png")));
    QVERIFY(ReadArgb(Path("styled.png")) != ReadArgb(Path("unstyled.png")));
  }

  // Standard error holds the run's own reports only: nothing of Qt's for
  // the windows a run makes without a display, nothing of the compound-file
  // library's about a damaged region, whose line is reported failed.
  void standardErrorHoldsTheRunsOwnReportsOnly() {
    WriteTemplates();
    Write("names.txt", "Title Evening news\n");
    Write("job.txt", "title.rgn @names.txt names.png\n");
    const RunResult good = Run("@job.txt");
    QCOMPARE(good.exit_code, 0);
    QCOMPARE(good.errors, QByteArray());

    // A header whose small-stream cutoff is 0: the library finds the file
    // invalid and its allocation chains broken, and says so on its own.
    QByteArray damaged = FileBytes(Path("title.rgn"));
    QVERIFY(damaged.size() > 0x3C);
    damaged.replace(0x38, 4, QByteArray(4, '\0'));
    QFile file(Path("damaged.rgn"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(damaged), damaged.size());
    file.close();
    Write("job.txt", "damaged.rgn @names.txt damaged.png\ntitle.rgn @names.txt names.png\n");
    const RunResult bad = Run("@job.txt");
    QCOMPARE(bad.exit_code, 1);
    const QByteArray region = Path("damaged.rgn").toUtf8();
    // One report for the failed line, with its number and the words of
    // the message the open showed.
    QCOMPARE(bad.errors, Path("job.txt").toUtf8() + ":1: cannot open region '" + region +
                             "': Can not read file '" + region +
                             "' The file is damaged: the parts a document file is made of "
                             "cannot be found in it.\n");
  }

  // Standard error holds exactly one report for each line that failed,
  // with its number, the words of the program's message folded in.
  void eachFailedLineIsReportedOnceWithItsNumber() {
    WriteTemplates();
    Write("names.txt", "Title Evening news\n");
    Write("blocked", "not a folder");
    Write("job.txt",
          "title.rgn @names.txt one.png\n"
          "missing.rgn @names.txt two.png\n"
          "title.rgn @names.txt blocked/three.png\n"
          "title.rgn @names.txt four.unknown\n");
    const RunResult run = Run("@job.txt");
    QCOMPARE(run.exit_code, 1);
    const QByteArray job = Path("job.txt").toUtf8();
    const QList<QByteArray> reports = run.errors.trimmed().split('\n');
    QCOMPARE(reports.size(), 3);
    const struct {
      int line;
      QByteArray failure;
      QByteArray message;
    } expected[] = {
        {2, "cannot open region '" + Path("missing.rgn").toUtf8() + "'", "Can not open file"},
        {3, "cannot write image '" + Path("blocked/three.png").toUtf8() + "'",
         "'" + Path("blocked").toUtf8() + "' is not a folder"},
        {4, "cannot write image '" + Path("four.unknown").toUtf8() + "'",
         "'.unknown' is not an image type the program writes"},
    };
    for (qsizetype i = 0; i < reports.size(); ++i) {
      const QByteArray& report = reports[i];
      QVERIFY2(report.startsWith(job + ':' + QByteArray::number(expected[i].line) + ": " +
                                 expected[i].failure + ": "),
               report.constData());
      QVERIFY2(report.contains(expected[i].message), report.constData());
    }
    QVERIFY(QFile::exists(Path("one.png")));
  }

  // From cron, ssh or a console there is no display: a batch run runs
  // without one by itself, with nothing but its own reports on standard
  // error; a start of the window says there is none and fails.
  void aBatchRunNeedsNoDisplay() {
    WriteTemplates();
    Write("names.txt", "Title Evening news\n");
    Write("job.txt", "title.rgn @names.txt names.png\n");
    for (const QString& display : {QString(), QStringLiteral(":59999")}) {
      QProcessEnvironment environment;
      environment.insert("HOME", work_->path());
      environment.insert("XDG_RUNTIME_DIR", runtime_->path());
      if (!display.isEmpty()) {
        environment.insert("DISPLAY", display);
      }
      QFile::remove(Path("names.png"));
      const RunResult batch = Run({"@job.txt"}, environment);
      QVERIFY2(batch.exit_code == 0, qPrintable(display + ": " + batch.errors));
      QCOMPARE(batch.errors, QByteArray());
      QCOMPARE(ReadArgb(Path("names.png")).size(), QSize(720, 576));

      const RunResult window = Run({}, environment);
      QCOMPARE(window.exit_code, 1);
      QVERIFY2(window.errors.contains("no display found"), window.errors.constData());
    }
  }

  // Without Qt's image-format plug-ins (the program installed without
  // them) a format they write says its library is missing; the program's
  // own formats are written still.
  void aFormatWhoseLibraryIsMissingSaysSo() {
    WriteTemplates();
    Write("names.txt", "Title Evening news\n");
    Write("job.txt",
          "title.rgn @names.txt out.tif\n"
          "title.rgn @names.txt out.webp\n"
          "title.rgn @names.txt out.png\n");
    // The program beside a qt.conf that finds no plug-ins but the
    // platform's.
    const QString folder = Path("without-plugins");
    QVERIFY(QDir().mkpath(folder));
    const QString program = folder + "/captrix";
    // A hard link (or a copy): the program finds qt.conf beside its own
    // file, which a symbolic link would not move.
    std::error_code linked;
    fs::create_hard_link(CAPTRIX_EXECUTABLE, program.toStdString(), linked);
    QVERIFY(!linked || QFile::copy(QStringLiteral(CAPTRIX_EXECUTABLE), program));
    Write("without-plugins/qt.conf",
          "[Paths]\nPlugins = " + Path("no-plugins").toStdString() + "\n");
    QProcessEnvironment environment = Environment();
    environment.insert("QT_QPA_PLATFORM_PLUGIN_PATH",
                       QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms");
    const RunResult run = Run({"@job.txt"}, environment, false, program);
    QCOMPARE(run.exit_code, 1);
    const QByteArray job = Path("job.txt").toUtf8();
    QCOMPARE(run.errors, job + ":1: cannot write image '" + Path("out.tif").toUtf8() +
                             "': Image export library not found\n" + job +
                             ":2: cannot write image '" + Path("out.webp").toUtf8() +
                             "': Image export library not found\n");
    QVERIFY(!QFile::exists(Path("out.tif")) && !QFile::exists(Path("out.webp")));
    QCOMPARE(ReadArgb(Path("out.png")).size(), QSize(720, 576));
  }

  // A run ended by a signal leaves the settings' files whole: no lock file
  // of a write cut short stays in the settings folder, wherever the run
  // was when the signal came.
  void aSignalledRunLeavesNoSettingsLockFile() {
    WriteTemplates();
    Write("names.txt", "Title Evening news\n");
    // Each line opens the other template, which would write the
    // recent-files list again and again were a run to keep it.
    std::string job;
    for (int i = 0; i < 200; ++i) {
      job += (i % 2 == 0 ? "title.rgn" : "\"my title.rgn\"") + std::string(" @names.txt out") +
             std::to_string(i) + ".png\n";
    }
    Write("job.txt", job);
    const QDir settings(config_->path() + "/Marvont-Zub");
    constexpr int kRuns = 12;
    constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
    for (int run = 0; run < kRuns; ++run) {
      QDir work(work_->path());
      for (const QString& image : work.entryList({"out*.png"}, QDir::Files)) {
        QVERIFY(work.remove(image));
      }
      const int signal_number = kSignals[run % 3];
      QProcess process;
      Start(process, "@job.txt");
      // A later moment each run.
      QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(Path(QString("out%1.png").arg(run))), 60000);
      ::kill(static_cast<pid_t>(process.processId()), signal_number);
      QVERIFY(process.waitForFinished(30000));
      QCOMPARE(process.exitCode(), 128 + signal_number);
      const QStringList left = settings.entryList({"*.lock"}, QDir::Files | QDir::Hidden);
      QVERIFY2(left.isEmpty(), qPrintable(QString("run %1 left %2").arg(run).arg(left.join(' '))));
    }
  }

  // A batch run beside a running instance runs itself, the same as alone,
  // and hands nothing to that instance.
  void aBatchRunsTheSameWhileAnInstanceRuns() {
    WriteTemplates();
    Write("names.txt", "Title Evening news\n");
    Write("job.txt", "title.rgn @names.txt names.png\nmissing.rgn @names.txt x.png\n");
    const RunResult alone = Run("@job.txt");
    QVERIFY(QFile::rename(Path("names.png"), Path("alone.png")));
    QFile::setPermissions(runtime_->path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    int handed = 0;
    InstanceServer running(
        {[&handed](const std::string&) { ++handed; }, [&handed] { ++handed; }, {}, {}});
    QVERIFY(running.Listen(QDir(runtime_->path()).filePath("TCaptrixMainWindow")));
    const RunResult beside = Run("@job.txt", true);
    QCOMPARE(beside.exit_code, alone.exit_code);
    QVERIFY(beside.exit_code != 0);
    QCOMPARE(beside.errors, alone.errors);
    QCOMPARE(ReadArgb(Path("names.png")), ReadArgb(Path("alone.png")));
    QCOMPARE(handed, 0);
  }

  // A title, then the same template with a style applied, rendering at
  // once: the style's effect lists use the title's font, and each image is
  // still its own line's alone, run after run, whatever the thread count.
  void aTitleIsItsOwnBesideAStyledLineOfItsTemplate() {
    QVERIFY(QFile::copy(QStringLiteral(CAPTRIX_INSTALL_FIXTURE), Path("title.rgn")));
    QVERIFY(QFile::copy(QStringLiteral(CAPTRIX_COLLECTION_FIXTURE), Path("two_styles.efc")));
    Write("names.txt", "Title \xD0\x9D\xD0\xBE\xD0\xB2\xD0\xBE\xD1\x81\xD1\x82\xD0\xB8\n");
    const std::string lines[] = {"title.rgn @names.txt first.png\n",
                                 "title.rgn @names.txt second.png two_styles.efc 0\n"};
    const QString images[] = {"first.png", "second.png"};
    QImage alone[2];
    for (int i = 0; i < 2; ++i) {
      Write("one.txt", lines[i]);
      const RunResult run = Run("@one.txt");
      QVERIFY2(run.exit_code == 0, run.errors.constData());
      alone[i] = ReadArgb(Path(images[i]));
      QVERIFY(!alone[i].isNull());
      QVERIFY(QFile::remove(Path(images[i])));
    }
    QVERIFY2(alone[0] != alone[1], "the style changes the title");
    Write("job.txt", lines[0] + lines[1]);
    for (const int threads : {1, 2, 3, 8}) {
      threads_ = threads;
      for (int repeat = 0; repeat < 3; ++repeat) {
        const RunResult run = Run("@job.txt");
        QVERIFY2(run.exit_code == 0, run.errors.constData());
        for (int i = 0; i < 2; ++i) {
          QVERIFY2(ReadArgb(Path(images[i])) == alone[i],
                   qPrintable(
                       QString("%1, %2 threads, run %3").arg(images[i]).arg(threads).arg(repeat)));
        }
      }
    }
    threads_ = 0;
  }

  // Older regions whose paragraph indents and spacing are as large as a
  // stored word holds (page margins and box edges too), each text box filled
  // from a text file (and fitted to it) and from a list: the lines run and
  // export, and the sanitizers see nothing to report.
  void olderRegionsWithHugeIndentsRunWithoutFault() {
    constexpr std::uint32_t kMax = 0x7FFFFFFF;
    constexpr std::uint32_t kMin = 0x80000000;
    constexpr std::uint32_t kMinusOne = 0xFFFFFFFF;
    const struct {
      std::initializer_list<std::uint32_t> margins, indents, spacing, box;
      std::uint32_t alignment;
    } regions[] = {
        {{1, 2, 3, 4}, {kMax, kMax, kMax}, {kMax, kMax, kMax}, {20, 30, 220, 130}, 1},
        {{1, 2, 3, 4}, {kMax, kMax, kMax}, {kMax, kMax, kMax}, {kMinusOne, 30, 220, 130}, 0},
        {{100, 0, kMax, kMax}, {100, kMin, 100}, {0, kMax, kMin}, {kMinusOne, 0, kMax, kMax}, 1},
        {{kMinusOne, 100, kMinusOne, kMax},
         {kMax, kMin, 100},
         {0, kMinusOne, kMax},
         {100, kMax, 100, 100},
         3},
    };
    std::string job;
    int number = 0;
    for (const auto& r : regions) {
      const testing::RecordBytes page =
          testing::RecordBytes()
              .Ints(5102, r.margins)
              .Block(3201, testing::RecordBytes()
                               .Int(3202, 1)
                               .Int(3203, 2)
                               .Int(3204, r.alignment)
                               .Ints(3205, r.indents)
                               .Ints(3206, r.spacing)
                               .Block(3401, testing::WideRun(1, 2, u"Hi")));
      const testing::RecordBytes objects = testing::ObjectListItem(
          {testing::ObjectItem(1, 1, r.box, 9301, testing::TextBoxClass(page))},
          testing::GroupNode(
              "Root", 1, testing::RecordBytes().Block(10301, testing::ObjectNode("Title", 1, 1))));
      const testing::RecordBytes region = testing::OlderFile(
          testing::FixtureFonts(), testing::FixtureLists(), testing::FixtureSymbols(),
          testing::RegionBlock(
              "huge.rgn", {10, 20, 330, 260},
              testing::FixtureRegionData(testing::RecordBytes().Block(10000, objects))));
      const std::string name = "huge" + std::to_string(number++);
      Write(name + ".rgn",
            std::string(reinterpret_cast<const char*>(region.bytes().data()), region.size()));
      job += name + ".rgn text.txt " + name + "_text.png\n" + name + ".rgn @names.txt " + name +
             "_names.png\n";
    }
    Write("text.txt", "One line\nTwo lines of text, longer than the box is wide\n\nthree\n");
    Write("names.txt", "Title Evening news\n");
    // The regions show the background image back.tga, beside them.
    const std::vector<Pixel32> back(6, 0x00806040);
    QCOMPARE(WriteTgaFile(Path("back.tga").toStdString(), back, 3, 2), 0);
    Write("job.txt", job);
    const RunResult run = Run("@job.txt");
    QVERIFY2(run.exit_code == 0, run.errors.constData());
    QVERIFY2(!run.errors.contains("runtime error") && !run.errors.contains("Sanitizer"),
             run.errors.constData());
    // Fitted to such text, a region takes the largest size there is: the
    // image is only looked at for being a PNG file.
    for (int i = 0; i < number; ++i) {
      for (const char* source : {"_text.png", "_names.png"}) {
        const QString image = QString("huge%1%2").arg(i).arg(source);
        QVERIFY2(FileBytes(Path(image)).startsWith("\x89PNG"), qPrintable(image));
      }
    }
  }

  // A run of titles of the title template and of a region with every
  // effect kind, textures and a background image, filled from lists and
  // text files, some styled, with render pools of 1, 2, 3 and 8 threads:
  // every file the same, byte for byte.
  void everyImageOfARunIsTheSameForEveryThreadCount() {
    WriteTemplates();
    WriteKindsTemplate();
    QVERIFY(QFile::copy(QStringLiteral(CAPTRIX_COLLECTION_FIXTURE), Path("styles.efc")));
    const std::vector<std::string> lines = MixedJobLines(
        12, [](int i) { return i % 2 == 0 ? "kinds.rgn" : "title.rgn"; }, "OUT/out");
    const int kThreads[] = {1, 2, 3, 8};
    for (const int threads : kThreads) {
      const std::string out = "out" + std::to_string(threads);
      QVERIFY(QDir(work_->path()).mkpath(QString::fromStdString(out)));
      std::string job;
      for (std::string line : lines) {
        job += line.replace(line.find("OUT/"), 3, out) + "\n";
      }
      Write("job.txt", job);
      threads_ = threads;
      const RunResult run = Run("@job.txt");
      QCOMPARE(run.exit_code, 0);
      QVERIFY2(!run.errors.contains("job.txt:"), run.errors.constData());
    }
    threads_ = 0;
    for (int i = 0; i < 12; ++i) {
      const QString image = QString("out%1").arg(i) + kExtensions[i % 3];
      const QByteArray serial = FileBytes(Path("out1/" + image));
      QVERIFY2(!serial.isEmpty(), qPrintable(image));
      for (const int threads : kThreads) {
        QVERIFY2(FileBytes(Path(QString("out%1/").arg(threads) + image)) == serial,
                 qPrintable(QString("%1 with %2 threads").arg(image).arg(threads)));
      }
    }
  }

 private:
  using RunResult = testing::ProgramRun;

  QString Path(const QString& name) const { return QDir(work_->path()).filePath(name); }

  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(Path(QString::fromStdString(name)).toStdString(), std::ios::binary) << text;
  }

  static constexpr const char* kExtensions[] = {".png", ".tga", ".bmp"};

  // `count` job lines over the templates `region(i)` names, filled from
  // lists and, every fourth, from a text file, every fifth styled, each
  // writing `image` + its number as PNG, Targa and Bitmap in turn.
  std::vector<std::string> MixedJobLines(int count, const std::function<std::string(int)>& region,
                                         const std::string& image) const {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
      const std::string number = std::to_string(i);
      const std::string file = image + number + kExtensions[i % 3];
      std::string line;
      if (i % 4 == 3) {
        Write("text" + number + ".txt", "Line " + number);
        line = region(i) + " text" + number + ".txt " + file;
      } else {
        Write("names" + number + ".txt", "Title News item " + number + "\n");
        line = region(i) + " @names" + number + ".txt " + file;
      }
      if (i % 5 == 2) {
        line += " styles.efc 0";
      }
      lines.push_back(line);
    }
    return lines;
  }

  // The chain of lines rewriting files: ten runs of it with `threads`
  // render threads against its lines run one at a time.
  void RunRewritingChain(int threads) {
    // kinds.rgn reads paper.png as its background and weave.png as a
    // texture.
    const std::vector<std::string> lines = {
        "title.rgn @chain1.txt paper.png", "kinds.rgn @chain2.txt out2.png",
        "title.rgn @chain3.txt paper.png", "kinds.rgn @chain4.txt out4.png",
        "title.rgn @chain5.txt weave.png", "kinds.rgn @chain6.txt out6.png",
        "title.rgn @chain7.txt weave.png", "kinds.rgn @chain8.txt out8.png",
        "title.rgn @chain9.txt paper.png", "kinds.rgn @chain10.txt out10.png",
        "title.rgn @chain11.txt list.png", "title.rgn @chain12.txt list.png",
        "title.rgn @list.png out13.png",
    };
    const auto write_fixtures = [this] {
      WriteDependentFixtures();
      // Titles of different widths: each writing line's picture differs.
      for (int i = 1; i <= 12; ++i) {
        Write("chain" + std::to_string(i) + ".txt",
              "Title Chain " + std::string(static_cast<std::size_t>(i), 'W') + "\n");
      }
    };
    const auto outcome = [this, &lines](const RunResult& run, const QString& job) {
      ChainOutcome result;
      result.exit_code = run.exit_code;
      // The reports without the folder and the batch file's name, and
      // without the run's closing line, which a run of one failed line has.
      result.reports = QByteArray(run.errors)
                           .replace(Path(job).toUtf8(), "JOB")
                           .replace(work_->path().toUtf8(), "WORK")
                           .replace("JOB: no line could be run\n", "");
      for (const std::string& line : lines) {
        result.images.push_back(
            FileBytes(Path(QString::fromStdString(line.substr(line.rfind(' ') + 1)))));
      }
      return result;
    };
    if (!chain_alone_) {
      // One line at a time, in order, each a run of its own.
      write_fixtures();
      RunResult all;
      all.exit_code = 0;
      for (std::size_t i = 0; i < lines.size(); ++i) {
        Write("one.txt", lines[i] + "\n");
        const RunResult one = Run("@one.txt");
        all.exit_code = std::max(all.exit_code, one.exit_code);
        all.errors += QByteArray(one.errors)
                          .replace(Path("one.txt").toUtf8() + ":1:",
                                   Path("one.txt").toUtf8() + ':' +
                                       QByteArray::number(qsizetype(i) + 1) + ':');
      }
      chain_alone_ = outcome(all, "one.txt");
      // The list line reads the image written over the list, and fails.
      QCOMPARE(chain_alone_->exit_code, 1);
    }
    std::string job;
    for (const std::string& line : lines) {
      job += line + "\n";
    }
    threads_ = threads;
    for (int attempt = 1; attempt <= 10; ++attempt) {
      write_fixtures();
      Write("job.txt", job);
      const RunResult run = Run("@job.txt");
      const ChainOutcome batch = outcome(run, "job.txt");
      const QString label = QStringLiteral("run %1: %2; ").arg(attempt).arg(run.errors.trimmed());
      QVERIFY2(batch.exit_code == chain_alone_->exit_code, qPrintable(label));
      QVERIFY2(batch.reports == chain_alone_->reports, qPrintable(label));
      for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto at = static_cast<qsizetype>(i);
        QVERIFY2(batch.images[at] == chain_alone_->images[at],
                 qPrintable(label + "line " + QString::number(at + 1) + ", " +
                            QString::fromStdString(lines[i])));
      }
    }
  }

  void WriteTemplates() {
    testing::MemorySettingsStore settings;
    QVERIFY(bench::WriteTitleTemplate(Path("title.rgn").toStdString()));
    QVERIFY(QFile::copy(Path("title.rgn"), Path("my title.rgn")));
  }

  // The title template with its text box named `box_name` (bytes of the
  // names' code page).
  void WriteNamedTemplate(const QString& file, const std::string& box_name) {
    testing::MemorySettingsStore settings;
    const bench::TitleScene scene(false);
    QVERIFY(scene.IsReady());
    RegionModel region(bench::kRegion.Width(), bench::kRegion.Height());
    region.SetName(file.toStdString());
    region.SetBackgroundColor(0x00203050);
    TTreeObjectManager& objects = region.Objects();
    objects.AddNode(objects.Root(),
                    std::make_unique<TTreePageObject>(box_name, GObjectRef::Share(&scene.Text()),
                                                      nullptr, tree_flag::kState1),
                    true);
    QVERIFY(SaveRegionFile(region, Path(file).toStdString()).Succeeded());
  }

  // A region of 400 x 100 over opaque black holding one text box, "Title",
  // of DejaVu Sans in `charset`, filled white, from (10, `top`) to
  // (390, `top` + 80); `widening` adds an outline whose reach widens each
  // character's cell.
  void WriteLetterTemplate(const QString& file, std::uint8_t charset, bool widening,
                           std::int32_t top = 10) {
    testing::MemorySettingsStore settings;
    RegionModel region(400, 100);
    region.SetName(file.toStdString());
    region.SetBackgroundColor(0x00000000);
    LOGFONTA request{};
    request.lfHeight = -40;
    request.lfWeight = 400;
    request.lfCharSet = charset;
    std::strcpy(request.lfFaceName, "DejaVu Sans");
    const FontRef font = TLFont::Acquire(request, 0, 100, 100);
    QVERIFY(font != nullptr);
    EffectListRef effects;
    if (widening) {
      effects = testing::CellWideningEffects();
    } else {
      EffectChain chain;
      std::unique_ptr<TLBaseEffect> fill = CreateEffectByKind(effect_kind::kFillColor);
      fill->ColorFunction()->SetColor(0x00FFFFFF);
      chain.InsertAfter(std::move(fill), nullptr);
      effects = TLNEffectList::Intern(std::move(chain));
    }
    GObjectRef object = TGObject::Create(object_type::kTextBox, 10, top, 390, top + 80);
    auto& box = static_cast<TPageObject&>(*object);
    box.SetCurrentFont(font.get());
    box.SetCurrentEffectList(effects.get());
    box.Page().Paragraphs().First()->InsertSymbols('x', 1, font.get(), effects.get(), 0, 380);
    region.Objects().AddNode(
        region.Objects().Root(),
        std::make_unique<TTreePageObject>("Title", std::move(object), nullptr, tree_flag::kState1),
        true);
    QVERIFY(SaveRegionFile(region, Path(file).toStdString()).Succeeded());
  }

  // The files the lines of a dependent run start from: the templates, the
  // texts, a list under an image's name and a template under another, and
  // none of the images.
  void WriteDependentFixtures() {
    for (const QString& file : QDir(work_->path()).entryList(QDir::Files)) {
      QVERIFY(QFile::remove(Path(file)));
    }
    WriteTemplates();
    WriteKindsTemplate();
    Write("names.txt", "Title Evening news\n");
    Write("text.txt", "Deep");
    Write("list.png", "Title Other words\n");
    QVERIFY(QFile::copy(Path("title.rgn"), Path("template.png")));
  }

  // A region of every effect kind, its textures and background image files
  // beside it, its first text box named "Title".
  void WriteKindsTemplate() {
    testing::MemorySettingsStore settings;
    const auto pattern = [](int x, int y) {
      return qRgb((x * 11) & 0xFF, (y * 15) & 0xFF, ((x ^ y) * 7) & 0xFF);
    };
    QImage weave(23, 17, QImage::Format_RGB32);
    QImage paper(37, 29, QImage::Format_RGB32);
    for (QImage* image : {&weave, &paper}) {
      for (int y = 0; y < image->height(); ++y) {
        for (int x = 0; x < image->width(); ++x) {
          image->setPixel(x, y, pattern(x + image->width(), y));
        }
      }
    }
    QVERIFY(weave.save(Path("weave.png")));
    QVERIFY(paper.save(Path("paper.png")));
    const testing::RenderScene scene =
        testing::EveryEffectKindScene(301, 173, {Path("weave.png").toStdString(), false});
    RegionModel region(scene.region.Width(), scene.region.Height());
    region.SetName("kinds.rgn");
    region.SetBackgroundColor(0x80402010);
    region.SetBackgroundImage(Path("paper.png").toStdString(), 0x55000000);
    TTreeObjectManager& objects = region.Objects();
    bool titled = false;
    for (const GObjectRef& object : scene.objects) {
      std::unique_ptr<TTreeGObject> node;
      if (object->IsA(classes::TPageObject)) {
        node = std::make_unique<TTreePageObject>(titled ? "Text" : "Title", object, nullptr,
                                                 tree_flag::kState1);
        titled = true;
      } else {
        node = std::make_unique<TTreeGObject>("Shape", object, nullptr, tree_flag::kState1);
      }
      objects.AddNode(objects.Root(), std::move(node), false);
    }
    QVERIFY(SaveRegionFile(region, Path("kinds.rgn").toStdString()).Succeeded());
  }

  // A template `file` in `folder` (of the work folder) of a text box
  // "Title" and a panel "Panel", both drawn with the texture tex.png, over
  // the background image paper.png (named as beside the template),
  // 160 x 90, the pictures beside it. With `relative_texture` the texture is
  // rel/tex.png beside it, named so, else named by its full path.
  void WritePicturesTemplate(const QString& folder = {}, const QString& file = "pictures.rgn",
                             bool relative_texture = false) {
    const QString texture_name = relative_texture ? "rel/tex.png" : "tex.png";
    testing::MemorySettingsStore settings;
    QImage texture(11, 7, QImage::Format_RGB32);
    QImage paper(13, 5, QImage::Format_RGB32);
    for (QImage* image : {&texture, &paper}) {
      for (int y = 0; y < image->height(); ++y) {
        for (int x = 0; x < image->width(); ++x) {
          image->setPixel(x, y, qRgb((x * 23) & 0xFF, (y * 41) & 0xFF, image == &paper ? 200 : 40));
        }
      }
    }
    QVERIFY(texture.save(Path(folder + texture_name)));
    QVERIFY(paper.save(Path(folder + "paper.png")));
    const testing::SceneTexture tex{
        relative_texture ? texture_name.toStdString() : Path(folder + texture_name).toStdString(),
        false};
    std::vector<std::unique_ptr<TLBaseEffect>> text_effects;
    text_effects.push_back(testing::Textured<TLNTextureEffect>(0x55, tex));
    std::vector<std::unique_ptr<TLBaseEffect>> panel_effects;
    panel_effects.push_back(testing::Textured<TLNTextureEffect>(0x55, tex));
    RegionModel region(160, 90);
    region.SetName("pictures.rgn");
    region.SetBackgroundImage("paper.png", 0x55000000);
    TTreeObjectManager& objects = region.Objects();
    objects.AddNode(objects.Root(),
                    std::make_unique<TTreePageObject>(
                        "Title",
                        testing::SceneText(Rect{10, 5, 150, 50}, "Tx", 30,
                                           testing::ListOf(std::move(text_effects))),
                        nullptr, tree_flag::kState1),
                    true);
    objects.AddNode(objects.Root(),
                    std::make_unique<TTreeGObject>(
                        "Panel",
                        testing::SceneShape(object_type::kRectangle, Rect{10, 60, 150, 85},
                                            testing::ListOf(std::move(panel_effects))),
                        nullptr, tree_flag::kState1),
                    true);
    QVERIFY(SaveRegionFile(region, Path(folder + file).toStdString()).Succeeded());
  }

  // The first half of a PNG picture of 64 x 64 pixels at `name`: its header
  // whole, its pixels cut off.
  void WriteCutPicture(const QString& name) const {
    QImage picture(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        picture.setPixel(x, y, qRgb((x * 37 + y * 11) & 0xFF, (x * y) & 0xFF, (x ^ y) * 3));
      }
    }
    QVERIFY(picture.save(Path(name)));
    const QByteArray whole = FileBytes(Path(name));
    Write(name.toStdString(), whole.left(whole.size() / 2).toStdString());
  }

  // Empties the work folder, whatever its files' modes (links to nothing
  // too), and leaves it open
  // to every user, for the runs as another.
  void ClearWork() {
    QDir work(work_->path());
    for (const QFileInfo& entry : work.entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                     QDir::System | QDir::NoDotAndDotDot)) {
      QFile::setPermissions(entry.filePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner);
      if (entry.isDir() && !entry.isSymLink()) {
        QVERIFY(QDir(entry.filePath()).removeRecursively());
      } else {
        QVERIFY(QFile::remove(entry.filePath()));
      }
    }
    QVERIFY(
        QFile::setPermissions(work_->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                 QFileDevice::WriteOther | QFileDevice::ExeOther));
  }

  // The program run on `argument` by a user the files' modes hold for: as
  // the user nobody where the tests run as root, else as this user.
  RunResult RunAsAnOrdinaryUser(const QString& argument) {
    if (::geteuid() != 0) {
      return Run(argument);
    }
    return Run({"--reuid=65534", "--regid=65534", "--clear-groups", "--",
                QStringLiteral(CAPTRIX_EXECUTABLE), argument},
               Environment(), false, QStringLiteral("setpriv"));
  }

  // The shell command that mounts a file system of its own (tmpfs with
  // `options`) at the work folder's `folder`, for what follows alone.
  static QString MountThenRun() {
    return QStringLiteral("mount -t tmpfs -o \"$1\" captrix-test \"$2\" && shift 2 && exec \"$@\"");
  }

  // The program run on `argument` with a file system of its own, seen by it
  // alone, mounted at `folder` of the work folder (see MountThenRun), in
  // mount and user namespaces of its own.
  RunResult RunWithOwnFileSystem(const QString& folder, const QString& options,
                                 const QString& argument) {
    return Run(
        {"--user", "--map-root-user", "--mount", "--propagation", "private", "sh", "-c",
         MountThenRun(), "sh", options, Path(folder), QStringLiteral(CAPTRIX_EXECUTABLE), argument},
        Environment(), false, QStringLiteral("unshare"));
  }

  // Whether this system lets a run mount a file system of its own.
  bool CanMountForARun() const {
    QProcess probe;
    probe.start("unshare", {"--user", "--map-root-user", "--mount", "--propagation", "private",
                            "sh", "-c", MountThenRun(), "sh", "size=4k", work_->path(), "true"});
    return probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit &&
           probe.exitCode() == 0;
  }

  // The environment the tests run the program in: the test's own, with  // The environment the
  // tests run the program in: the test's own, with folders of its own, offscreen.
  QProcessEnvironment Environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", runtime_->path());
    environment.insert("XDG_CONFIG_HOME", config_->path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    if (threads_ > 0) {
      environment.insert(kThreadCountVariable, QString::number(threads_));
    }
    return environment;
  }

  // Starts `program` (the program by default) with `arguments` in the work
  // folder.
  void Start(QProcess& process, const QStringList& arguments,
             const QProcessEnvironment& environment,
             const QString& program = QStringLiteral(CAPTRIX_EXECUTABLE)) const {
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(working_directory_.isEmpty() ? work_->path() : working_directory_);
    process.start(program, arguments);
  }
  void Start(QProcess& process, const QString& argument) const {
    Start(process, {argument}, Environment());
  }

  // With `serve_events`, the test's own event loop turns while the program
  // runs, so that a server in the test can answer it.
  RunResult Run(const QString& argument, bool serve_events = false) {
    return Run({argument}, Environment(), serve_events);
  }
  RunResult Run(const QStringList& arguments, const QProcessEnvironment& environment,
                bool serve_events = false,
                const QString& program = QStringLiteral(CAPTRIX_EXECUTABLE)) {
    QProcess process;
    Start(process, arguments, environment, program);
    bool finished = false;
    if (process.waitForStarted(10000)) {
      if (serve_events) {
        QElapsedTimer waited;
        waited.start();
        while (process.state() != QProcess::NotRunning && waited.elapsed() < 60000) {
          QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
          process.waitForFinished(10);
        }
        finished = process.state() == QProcess::NotRunning;
      } else {
        finished = process.waitForFinished(60000);
      }
    }
    RunResult result = testing::EndedRun(process, finished);
    if (!box_notes_) {
      result.errors = WithoutBoxNotes(result.errors, arguments);
    }
    return result;
  }

  // `errors` without the notes on list lines whose name is no box of the
  // template (a list serving several templates, as many lists here do),
  // which the tests of those notes keep (`box_notes_`). A line naming the
  // batch file of `arguments` is a report of its own and stays.
  QByteArray WithoutBoxNotes(const QByteArray& errors, const QStringList& arguments) const {
    QByteArray job;
    for (const QString& argument : arguments) {
      if (argument.startsWith('@')) {
        job = (QDir::isAbsolutePath(argument.mid(1)) ? argument.mid(1) : Path(argument.mid(1)))
                  .toUtf8();
      }
    }
    QByteArray kept;
    for (const QByteArray& line : errors.split('\n')) {
      if (!line.isEmpty() && line.contains("' names no text box of '") &&
          (job.isEmpty() || !line.startsWith(job + ':'))) {
        continue;
      }
      kept += line + '\n';
    }
    kept.chop(1);
    return kept;
  }

  std::unique_ptr<QTemporaryDir> runtime_;
  std::unique_ptr<QTemporaryDir> config_;
  std::unique_ptr<QTemporaryDir> work_;
  // The render pool's threads in the program Run starts; 0: as it chooses.
  int threads_ = 0;
  // Where the program Run starts is started; the work folder when empty.
  QString working_directory_;
  // Whether Run keeps the notes on list lines that name no box (see
  // WithoutBoxNotes).
  bool box_notes_ = false;
  // What the chain of lines that rewrite files gives run one line at a
  // time, once known.
  struct ChainOutcome {
    int exit_code = -1;
    QByteArray reports;
    QList<QByteArray> images;
  };
  std::optional<ChainOutcome> chain_alone_;
};

}  // namespace captrix

QTEST_MAIN(captrix::BatchProcessTest)
#include "batch_process_test.moc"
