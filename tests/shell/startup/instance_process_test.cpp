// The program as a whole process: the hand-off of a second start, a second
// full instance, and a start and a close as a user makes them, offscreen.
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "shell/startup/single_instance.h"

namespace captrix {

class InstanceProcessTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    runtime_ = std::make_unique<QTemporaryDir>();
    config_ = std::make_unique<QTemporaryDir>();
    work_ = std::make_unique<QTemporaryDir>();
    QVERIFY(runtime_->isValid() && config_->isValid() && work_->isValid());
    QFile::setPermissions(runtime_->path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }

  void cleanup() {
    work_.reset();
    config_.reset();
    runtime_.reset();
  }

  void aSecondStartHandsOverTheExistingFilesInOrder() {
    for (const char* name : {"a.rgn", "b.efc"}) {
      QFile file(work_->filePath(name));
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
    std::vector<std::string> received;
    int brought = 0;
    InstanceServer server({[&received](const std::string& path) { received.push_back(path); },
                           [&brought] { ++brought; }});
    QVERIFY(server.Listen(ServerName()));

    QProcess second;
    Start(second, {"a.rgn", "missing.rgn", "b.efc"});
    QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 30000);
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    const std::string folder = QDir(work_->path()).canonicalPath().toStdString();
    QCOMPARE(received, (std::vector<std::string>{folder + "/a.rgn", folder + "/b.efc"}));
    QCOMPARE(brought, 1);
    QVERIFY2(QDir(config_->path()).isEmpty(), "a handing-over process stores nothing");
  }

  void aSecondStartWithoutArgumentsStartsAFullInstance() {
    // Stands for the running instance: counts who comes to look, reads
    // nothing.
    QLocalServer running;
    QVERIFY(running.listen(ServerName()));
    QProcess second;
    Start(second, {});
    QVERIFY2(running.waitForNewConnection(30000), "the new instance looks for the running one");
    QLocalSocket* probe = running.nextPendingConnection();
    QTRY_COMPARE_WITH_TIMEOUT(probe->state(), QLocalSocket::UnconnectedState, 10000);
    QCOMPARE(probe->bytesAvailable(), qint64{0});
    QCOMPARE(second.state(), QProcess::Running);
    EndAndExpectCleanExit(second);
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

  // Asks the program to end as a window manager would and expects exit 0.
  void EndAndExpectCleanExit(QProcess& process) {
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
