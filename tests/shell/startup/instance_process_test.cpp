// The program as a whole process: the hand-off of a second start, a second
// full instance, many starts at once, and a start and a close as a user
// makes them, offscreen.
#include <signal.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <array>
#include <chrono>
#include <memory>

#include "shell/startup/hand_off_framing.h"
#include "shell/startup/instance_lock.h"
#include "shell/startup/single_instance.h"
#include "tests/support/program_run.h"

namespace captrix {
namespace {

// Whether the process `pid` has its handler of `signal_number` in place:
// from then on the signal is the program's to answer.
bool CatchesSignal(qint64 pid, int signal_number) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) {
    return false;
  }
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("SigCgt:")) {
      bool ok = false;
      const qulonglong caught = line.mid(7).trimmed().toULongLong(&ok, 16);
      return ok && (caught >> (signal_number - 1) & 1) != 0;
    }
  }
  return false;
}

// Whether the process `pid` sleeps in poll, waiting for an answer; true
// too where the kernel does not tell.
bool WaitsInPoll(qint64 pid) {
  QFile wchan(QStringLiteral("/proc/%1/wchan").arg(pid));
  if (!wchan.open(QIODevice::ReadOnly)) {
    return true;
  }
  const QByteArray where = wchan.readAll();
  return where.contains("poll") || where == "0";
}

}  // namespace

class InstanceProcessTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    runtime_ = testing::MakeRuntimeFolder();
    config_ = std::make_unique<QTemporaryDir>();
    work_ = std::make_unique<QTemporaryDir>();
    QVERIFY(runtime_->isValid() && config_->isValid() && work_->isValid());
  }

  void cleanup() {
    work_.reset();
    config_.reset();
    runtime_.reset();
  }

  // Every name reaches the running window, which reports those it cannot
  // open: a missing one and one of another kind too, each once, by its
  // canonical path.
  void aSecondStartHandsOverEveryNameOnceInOrder() {
    for (const char* name : {"a.rgn", "b.efc"}) {
      QFile file(work_->filePath(name));
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
    std::vector<std::string> received;
    int brought = 0;
    InstanceLock lock(ServerName());
    QVERIFY(lock.TryTake());
    InstanceServer server({[&received](const std::string& path) { received.push_back(path); },
                           [&brought] { ++brought; },
                           {},
                           {}});
    QVERIFY(server.Listen(ServerName()));

    QProcess second;
    Start(second, {"a.rgn", "missing.rgn", "notes.txt", "./missing.rgn", "b.efc"});
    QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 30000);
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    const std::string folder = QDir(work_->path()).canonicalPath().toStdString();
    QTRY_COMPARE(received, (std::vector<std::string>{folder + "/a.rgn", folder + "/missing.rgn",
                                                     folder + "/notes.txt", folder + "/b.efc"}));
    QTRY_COMPARE(brought, 1);
    QVERIFY2(QDir(config_->path()).isEmpty(), "a handing-over process stores nothing");
  }

  // An instance that takes a start's file but does not answer (stopped,
  // or hung) keeps it waiting no longer than its patience: the start then
  // opens its file itself, and the instance, once it goes on, opens
  // nothing of what that start sent; a later start is answered as usual.
  void aStartWaitsForAnAnswerNoLongerThanItsPatience() {
    std::vector<std::string> received;
    InstanceLock lock(ServerName());
    QVERIFY(lock.TryTake());
    // Its thread is this one: it answers nothing while the start waits.
    InstanceServer server(
        {[&received](const std::string& path) { received.push_back(path); }, {}, {}, {}});
    QVERIFY(server.Listen(ServerName()));
    InstanceLock second_lock(ServerName());
    QElapsedTimer waited;
    waited.start();
    constexpr std::chrono::milliseconds kPatience(1000);
    QCOMPARE(
        SettleStartRole(second_lock, ServerName(), true, {"/titles/unanswered.rgn"}, kPatience),
        StartRole::kSecondInstance);
    // The wait is its patience, and only a little more: a start that
    // overstays by twice its patience is caught.
    QVERIFY2(waited.elapsed() >= kPatience.count(), "the start waits its patience");
    QVERIFY2(waited.elapsed() < 3 * kPatience.count(),
             qPrintable(QStringLiteral("the wait ends with its patience, not after %1 ms")
                            .arg(waited.elapsed())));

    QLocalSocket later;
    later.connectToServer(ServerName());
    QVERIFY(later.waitForConnected(5000));
    const QByteArray path = "/titles/later.rgn";
    later.write(FrameHandOffMessage(path) + FrameHandOffMessage(QByteArray()));
    QTRY_COMPARE(received, std::vector<std::string>{path.toStdString()});
  }

  // A start waiting on a stopped program ends on the first SIGINT, SIGTERM
  // or SIGHUP with 128 + its number; the program, once it goes on, opens
  // none of those starts' files, and takes the next start's.
  void aStartWaitingOnAStoppedProgramEndsOnTheFirstSignal() {
    const QString opened = work_->filePath("opened.rgn");
    const QString cancelled = work_->filePath("cancelled.rgn");
    const QString later = work_->filePath("later.rgn");
    for (const QString& file : {opened, cancelled, later}) {
      QVERIFY(QFile::copy(QStringLiteral(CAPTRIX_REGION_FIXTURE), file));
    }
    QProcess running;
    Start(running, {opened});
    QTRY_VERIFY_WITH_TIMEOUT(IsInstanceRunning(ServerName()), 30000);
    const QString profile = config_->filePath("Marvont-Zub/CAPTRIX.INI");
    QTRY_COMPARE_WITH_TIMEOUT(RecentFiles(profile), QStringList{opened}, 30000);
    const auto pid = static_cast<pid_t>(running.processId());
    ::kill(pid, SIGSTOP);
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
      QProcess start;
      Start(start, {cancelled});
      QTRY_VERIFY_WITH_TIMEOUT(CatchesSignal(start.processId(), signal_number), 30000);
      QTRY_VERIFY_WITH_TIMEOUT(WaitsInPoll(start.processId()), 30000);
      ::kill(static_cast<pid_t>(start.processId()), signal_number);
      QVERIFY2(start.waitForFinished(30000), "one signal ends the start");
      QCOMPARE(start.exitStatus(), QProcess::NormalExit);
      QCOMPARE(start.exitCode(), 128 + signal_number);
    }
    ::kill(pid, SIGCONT);
    QProcess next;
    Start(next, {later});
    QVERIFY(next.waitForFinished(30000));
    QCOMPARE(next.exitCode(), 0);
    // The program takes its connections in turn: had it opened the
    // cancelled file, it would have done so before the later one.
    QTRY_COMPARE_WITH_TIMEOUT(RecentFiles(profile), (QStringList{later, opened}), 30000);
    EndAndExpectCleanExit(running);
  }

  // What a start hands over while a question of the program is up opens
  // once it has been answered; while the program asks whether it may
  // close, the start waits: it ends once the close was cancelled, and
  // becomes the program itself, with its file, when the program ended.
  void aHandOffWaitsForTheQuestionsAndTheClose_data() {
    QTest::addColumn<bool>("closing");  // the close questions, or another one
    QTest::addColumn<bool>("ends");     // the program ends once answered
    QTest::newRow("a question up") << false << false;
    QTest::newRow("the close questions, cancelled") << true << false;
    QTest::newRow("the close questions, the program ends") << true << true;
  }

  void aHandOffWaitsForTheQuestionsAndTheClose() {
    QFETCH(bool, closing);
    QFETCH(bool, ends);
    const QString file = work_->filePath("title.rgn");
    QVERIFY(QFile::copy(QStringLiteral(CAPTRIX_REGION_FIXTURE), file));
    std::vector<std::string> received;
    bool asked = true;
    int looked = 0;  // how often the server looked whether it may go on
    auto lock = std::make_unique<InstanceLock>(ServerName());
    QVERIFY(lock->TryTake());
    auto server = std::make_unique<InstanceServer>(InstanceServer::Handlers{
        [&received](const std::string& path) { received.push_back(path); }, [] {},
        [&] {
          ++looked;
          return asked && !closing;
        },
        [&] {
          ++looked;
          return asked && closing;
        }});
    QVERIFY(server->Listen(ServerName()));

    QProcess second;
    Start(second, {file});
    // The server has taken the file and looked again since, more than once.
    QTRY_VERIFY_WITH_TIMEOUT(looked > 6, 30000);
    QVERIFY2(received.empty(), "nothing opens under a question");
    if (closing) {
      QVERIFY2(second.state() == QProcess::Running, "a closing program has not answered");
    } else {
      // The start ends at once.
      QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 30000);
      QCOMPARE(second.exitCode(), 0);
    }
    if (ends) {
      server.reset();
      lock.reset();
      QTRY_COMPARE_WITH_TIMEOUT(RecentFiles(config_->filePath("Marvont-Zub/CAPTRIX.INI")),
                                QStringList{file}, 60000);
      QVERIFY2(IsInstanceRunning(ServerName()), "the start became the program");
      EndAndExpectCleanExit(second);
      return;
    }
    asked = false;
    QTRY_COMPARE(received, std::vector<std::string>{
                               QDir(work_->path()).canonicalPath().toStdString() + "/title.rgn"});
    QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 30000);
    QCOMPARE(second.exitCode(), 0);
  }

  // A start without arguments beside the running instance is a full
  // program of its own: it takes nothing of the running one, neither its
  // socket nor its files.
  void aSecondStartWithoutArgumentsStartsAFullInstance() {
    InstanceLock lock(ServerName());
    QVERIFY(lock.TryTake());
    QLocalServer running;
    QVERIFY(running.listen(ServerName()));
    QProcess second;
    Start(second, {});
    EndAndExpectCleanExit(second);
    QVERIFY2(!running.hasPendingConnections(), "the full instance hands nothing over");
    QVERIFY2(QFile::exists(ServerName()), "the running instance keeps its socket");
    QVERIFY2(QFile::exists(config_->filePath("Marvont-Zub/Captrix.conf")),
             "a full instance writes its settings at exit");
  }

  void theProgramStartsShowsItsWindowAndClosesCleanly() {
    QProcess program;
    Start(program, {});
    // The instance answers hand-offs once its main window is shown.
    QTRY_VERIFY_WITH_TIMEOUT(IsInstanceRunning(ServerName()), 30000);
    EndAndExpectCleanExit(program);
    QVERIFY(QFile::exists(config_->filePath("Marvont-Zub/Captrix.conf")));
    QVERIFY2(!QFile::exists(ServerName()), "the hand-off socket goes with the instance");
  }

  // Files opened at one moment (a file manager opening several) start as
  // many programs at once: all but one hand their file to that one, which
  // ends up holding every file.
  void startsAtTheSameMomentEndInOneProgramHoldingEveryFile() {
    constexpr int kRounds = 2;
    constexpr std::size_t kStarts = 8;
    for (int round = 0; round < kRounds; ++round) {
      init();
      QStringList files;
      for (std::size_t i = 0; i < kStarts; ++i) {
        files << work_->filePath(QStringLiteral("title%1.rgn").arg(i));
        QVERIFY(QFile::copy(QStringLiteral(CAPTRIX_REGION_FIXTURE), files.back()));
      }
      std::array<QProcess, kStarts> starts;
      for (std::size_t i = 0; i < kStarts; ++i) {
        Start(starts[i], {files[static_cast<qsizetype>(i)]});
      }
      // Every start but one hands its file over and ends.
      const auto ended = [&starts] {
        return std::ranges::count_if(
            starts, [](const QProcess& start) { return start.state() == QProcess::NotRunning; });
      };
      QTRY_COMPARE_WITH_TIMEOUT(ended(), static_cast<long>(kStarts - 1), 120000);
      QProcess* instance = nullptr;
      for (QProcess& start : starts) {
        if (start.state() != QProcess::NotRunning) {
          instance = &start;
        } else {
          QCOMPARE(start.exitStatus(), QProcess::NormalExit);
          QCOMPARE(start.exitCode(), 0);
        }
      }
      QVERIFY(instance != nullptr);
      // The one program holds every file: each is on its recent-files
      // list, which it writes as a file opens.
      const QString profile = config_->filePath("Marvont-Zub/CAPTRIX.INI");
      QTRY_COMPARE_WITH_TIMEOUT(RecentFiles(profile), files, 60000);
      QVERIFY2(instance->state() == QProcess::Running, "the program stays");
      EndAndExpectCleanExit(*instance);
      cleanup();
    }
  }

  // A second start with a damaged file ends as soon as the running window
  // has taken the file; the running window reports the file itself, and
  // takes the next start's file meanwhile.
  void aSecondStartWithADamagedFileEndsAtOnce() {
    const QString good = work_->filePath("title.rgn");
    QVERIFY(QFile::copy(QStringLiteral(CAPTRIX_REGION_FIXTURE), good));
    QFile damaged(work_->filePath("damaged.rgn"));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a region at all");
    damaged.close();
    QProcess running;
    Start(running, {good});
    QTRY_VERIFY_WITH_TIMEOUT(IsInstanceRunning(ServerName()), 30000);

    for (const QString& file : {damaged.fileName(), work_->filePath("title.rgn")}) {
      // No one answers the running window's box about the damaged file.
      QProcess second;
      Start(second, {file});
      QVERIFY2(second.waitForFinished(30000), qPrintable(file + " handed over at once"));
      QCOMPARE(second.exitStatus(), QProcess::NormalExit);
      QCOMPARE(second.exitCode(), 0);
    }
    QCOMPARE(running.state(), QProcess::Running);
    EndAndExpectCleanExit(running);
  }

 private:
  QString ServerName() const { return QDir(runtime_->path()).filePath("TCaptrixMainWindow"); }

  void Start(QProcess& process, const QStringList& args) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", runtime_->path());
    environment.insert("XDG_CONFIG_HOME", config_->path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(work_->path());
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral(CAPTRIX_EXECUTABLE), args);
    QVERIFY(process.waitForStarted(10000));
  }

  // The recent-files list of the profile, newest first, as files sorted by
  // name.
  static QStringList RecentFiles(const QString& profile) {
    const QSettings settings(profile, QSettings::IniFormat);
    QStringList files;
    for (int i = 1; i <= 9; ++i) {
      const QString file =
          settings.value(QStringLiteral("Recent File List/File%1").arg(i)).toString();
      if (!file.isEmpty()) {
        files << file;
      }
    }
    files.sort();
    return files;
  }

  // Asks the program to end as a window manager would, once it answers
  // the request itself, and expects exit 0.
  void EndAndExpectCleanExit(QProcess& process) {
    QTRY_VERIFY_WITH_TIMEOUT(CatchesSignal(process.processId(), SIGTERM), 30000);
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
  }

  std::unique_ptr<QTemporaryDir> runtime_;
  std::unique_ptr<QTemporaryDir> config_;
  std::unique_ptr<QTemporaryDir> work_;
};

}  // namespace captrix

QTEST_MAIN(captrix::InstanceProcessTest)
#include "instance_process_test.moc"
