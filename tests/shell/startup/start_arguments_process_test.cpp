// The program started with Qt's own options and chosen platforms, with no
// display, as cron, ssh or a console start it: a batch run among Qt's
// options runs, offscreen when its platform has no display, and writes the
// image a plain run writes; a window start without a display, and a
// platform whose plug-in is missing, end with one line and status 1.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <memory>
#include <system_error>

#include "tests/support/program_run.h"

namespace captrix {

class StartArgumentsProcessTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    runtime_ = testing::MakeRuntimeFolder();
    config_ = std::make_unique<QTemporaryDir>();
    work_ = std::make_unique<QTemporaryDir>();
    QVERIFY(runtime_->isValid() && config_->isValid() && work_->isValid());
    QVERIFY(QFile::copy(QStringLiteral(CAPTRIX_REGION_FIXTURE), Path("title.rgn")));
    Write("names.txt", "Title Evening news\n");
    Write("job.txt", "title.rgn @names.txt out.png\n");
  }

  void cleanup() {
    work_.reset();
    config_.reset();
    runtime_.reset();
  }

  void startsWithoutADisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");  // NAME=value
    QTest::addColumn<int>("exit_code");
    QTest::addColumn<QByteArray>("errors");  // with the image a plain run writes when empty
    const QByteArray no_display =
        "captrix: no display found (set DISPLAY, or QT_QPA_PLATFORM=offscreen to run without "
        "one)\n";
    QTest::newRow("--platform offscreen")
        << QStringList{"--platform", "offscreen", "@job.txt"} << QStringList{} << 0 << QByteArray();
    QTest::newRow("-platform=offscreen")
        << QStringList{"-platform=offscreen", "@job.txt"} << QStringList{} << 0 << QByteArray();
    QTest::newRow("-style Fusion")
        << QStringList{"-style", "Fusion", "@job.txt"} << QStringList{} << 0 << QByteArray();
    QTest::newRow("-reverse") << QStringList{"-reverse", "@job.txt"} << QStringList{} << 0
                              << QByteArray();
    QTest::newRow("the batch before -style=Fusion")
        << QStringList{"@job.txt", "-style=Fusion"} << QStringList{} << 0 << QByteArray();
    QTest::newRow("QT_QPA_PLATFORM=xcb")
        << QStringList{"@job.txt"} << QStringList{"QT_QPA_PLATFORM=xcb"} << 0 << QByteArray();
    QTest::newRow("QT_QPA_PLATFORM=wayland")
        << QStringList{"-reverse", "@job.txt"} << QStringList{"QT_QPA_PLATFORM=wayland"} << 0
        << QByteArray();
    QTest::newRow("-platform xcb, DISPLAY gone")
        << QStringList{"-platform", "xcb", "@job.txt"} << QStringList{"DISPLAY=:59999"} << 0
        << QByteArray();
    QTest::newRow("window, QT_QPA_PLATFORM=xcb")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM=xcb"} << 1 << no_display;
    QTest::newRow("window, QT_QPA_PLATFORM=wayland, -reverse")
        << QStringList{"-reverse"} << QStringList{"QT_QPA_PLATFORM=wayland"} << 1 << no_display;
    QTest::newRow("window with a file, -platform=xcb")
        << QStringList{"-platform=xcb", "title.rgn"} << QStringList{} << 1 << no_display;
    QTest::newRow("a platform not installed")
        << QStringList{"-platform", "nosuch", "@job.txt"} << QStringList{} << 1
        << QByteArray(
               "captrix: the display platform cannot start: Could not find the Qt "
               "platform plugin \"nosuch\"\n");
  }

  void startsWithoutADisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(int, exit_code);
    QFETCH(QByteArray, errors);
    if (plain_.isEmpty()) {
      plain_ = PlainRunImage();
    }
    QVERIFY(!plain_.isEmpty());

    QProcessEnvironment variables = WithoutDisplay();
    for (const QString& variable : environment) {
      variables.insert(variable.section('=', 0, 0), variable.section('=', 1));
    }
    const Result run = Run(QStringLiteral(CAPTRIX_EXECUTABLE), arguments, variables);
    QCOMPARE(run.errors, errors);
    QCOMPARE(run.exit_code, exit_code);
    if (exit_code == 0) {
      QCOMPARE(FileBytes(Path("out.png")), plain_);
    } else {
      QVERIFY(!QFile::exists(Path("out.png")));
    }
  }

  // A copy of the program whose qt.conf names an empty plug-in folder:
  // the platform it needs is missing, named on one line.
  void aMissingPlatformPluginIsNamed() {
    const QString folder = Path("without-plugins");
    QVERIFY(QDir().mkpath(folder) && QDir().mkpath(Path("no-plugins")));
    const QString program = folder + "/captrix";
    // A hard link (or a copy): the program finds qt.conf beside its own
    // file, which a symbolic link would not move.
    std::error_code linked;
    std::filesystem::create_hard_link(CAPTRIX_EXECUTABLE, program.toStdString(), linked);
    QVERIFY(!linked || QFile::copy(QStringLiteral(CAPTRIX_EXECUTABLE), program));
    Write("without-plugins/qt.conf", "[Paths]\nPlugins = " + Path("no-plugins").toUtf8() + "\n");
    const QByteArray missing =
        "captrix: the display platform cannot start: Could not find the Qt platform plugin "
        "\"offscreen\"\n";
    QProcessEnvironment offscreen = WithoutDisplay();
    offscreen.insert("QT_QPA_PLATFORM", "offscreen");
    for (const QStringList& arguments : {QStringList{"@job.txt"}, QStringList{}}) {
      const Result run = Run(program, arguments, offscreen);
      QCOMPARE(run.errors, missing);
      QCOMPARE(run.exit_code, 1);
    }
  }

 private:
  using Result = testing::ProgramRun;

  QString Path(const QString& name) const { return QDir(work_->path()).filePath(name); }

  void Write(const QString& name, const QByteArray& text) const {
    QFile file(Path(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
  }

  static QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // An environment with no display in it: the folders of the test's own
  // and the sanitizers' options, nothing else.
  QProcessEnvironment WithoutDisplay() const {
    const QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
    QProcessEnvironment environment;
    for (const QString& name : system.keys()) {
      if (name.endsWith("SAN_OPTIONS")) {
        environment.insert(name, system.value(name));
      }
    }
    environment.insert("HOME", work_->path());
    environment.insert("XDG_RUNTIME_DIR", runtime_->path());
    environment.insert("XDG_CONFIG_HOME", config_->path());
    return environment;
  }

  // The image of the batch run offscreen, with nothing else given.
  QByteArray PlainRunImage() {
    QProcessEnvironment offscreen = WithoutDisplay();
    offscreen.insert("QT_QPA_PLATFORM", "offscreen");
    const Result run = Run(QStringLiteral(CAPTRIX_EXECUTABLE), {"@job.txt"}, offscreen);
    const QByteArray image = run.exit_code == 0 ? FileBytes(Path("out.png")) : QByteArray();
    QFile::remove(Path("out.png"));
    return image;
  }

  Result Run(const QString& program, const QStringList& arguments,
             const QProcessEnvironment& environment) const {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(work_->path());
    process.start(program, arguments);
    return testing::EndedRun(process,
                             process.waitForStarted(10000) && process.waitForFinished(60000));
  }

  std::unique_ptr<QTemporaryDir> runtime_;
  std::unique_ptr<QTemporaryDir> config_;
  std::unique_ptr<QTemporaryDir> work_;
  // The image of a plain run, made once.
  QByteArray plain_;
};

}  // namespace captrix

QTEST_MAIN(captrix::StartArgumentsProcessTest)
#include "start_arguments_process_test.moc"
