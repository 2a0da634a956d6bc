// The board's broadcast over D-Bus, on a private session bus of the test's
// own: every listener under the prefix is called with the code and the
// bits, a listener that never answers holds the broadcast back by one
// timeout only, and a board command by one timeout however many resources
// it finds busy, and the older device registers its resource again after
// the broadcast.
#include "board/sharing/dbus_velmora_messagers.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "board/binders/velmlink_binder.h"
#include "board/older/old_velmora_device.h"
#include "tests/board/binders/stand_in_library.h"
#include "tests/board/devices/stand_in_handles.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/recording_ui_hooks.h"

namespace captrix {

namespace {
constexpr std::chrono::milliseconds kTimeout{300};
}  // namespace

// A program that shares the board, as a stand-in: it records each request
// and answers it, or never does. Lives on the listeners' thread; its record
// is read from the test's.
class StandInMessager final : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "com.marvontzub.TVelmoraMessager")

 public:
  StandInMessager(bool answers, std::function<void()> probe)
      : answers_(answers), probe_(std::move(probe)) {}

  std::vector<std::pair<uint, uint>> Calls() const {
    const std::lock_guard lock(mutex_);
    return calls_;
  }

 public slots:
  void Message(uint code, uint bits) {
    {
      const std::lock_guard lock(mutex_);
      calls_.emplace_back(code, bits);
    }
    if (probe_) {
      probe_();
    }
    if (!answers_) {
      setDelayedReply(true);  // and the reply never comes
    }
  }

 private:
  const bool answers_;
  const std::function<void()> probe_;
  mutable std::mutex mutex_;
  std::vector<std::pair<uint, uint>> calls_;
};

class DBusMessagersTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    QVERIFY2(!daemon.isEmpty(), "dbus-daemon is not installed");
    QVERIFY(folder_.isValid());
    daemon_.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                           QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1"),
                           QStringLiteral("--address=unix:dir=") + folder_.path()});
    QVERIFY(daemon_.waitForStarted());
    QDeadlineTimer deadline(10000);
    while (!daemon_.canReadLine() && !deadline.hasExpired()) {
      daemon_.waitForReadyRead(100);
    }
    address_ = QString::fromLatin1(daemon_.readLine()).trimmed();
    QVERIFY(!address_.isEmpty());
    listeners_thread_.start();
  }

  void cleanupTestCase() {
    for (const QString& name : connections_) {
      QDBusConnection::disconnectFromBus(name);
    }
    listeners_thread_.quit();
    listeners_thread_.wait();
    listeners_.clear();
    daemon_.terminate();
    daemon_.waitForFinished();
  }

  void everyListenerIsCalledAndAHungOneCostsOneTimeout() {
    StandInMessager& answering = AddListener(QStringLiteral("a_answers"), true);
    StandInMessager& hung = AddListener(QStringLiteral("b_hangs"), false);
    // A name that only begins like the prefix is no listener.
    StandInMessager& other = AddListener(QStringLiteral("x"), true, QStringLiteral("Other"));

    DBusVelmoraMessagers messagers(Connect(QStringLiteral("board")), kTimeout);
    QElapsedTimer clock;
    clock.start();
    messagers.Broadcast(kReleaseResourcesCode, 0x24);
    const qint64 elapsed = clock.elapsed();

    const std::vector<std::pair<uint, uint>> request = {{1u, 0x24u}};
    QTRY_VERIFY(answering.Calls() == request);
    QTRY_VERIFY(hung.Calls() == request);
    QVERIFY(other.Calls().empty());
    // It waited for the hung listener, and no longer than its timeout:
    // the bus's own default would be 25 seconds.
    QVERIFY2(elapsed >= kTimeout.count() - 50, qPrintable(QString::number(elapsed)));
    QVERIFY2(elapsed < kTimeout.count() + 5000, qPrintable(QString::number(elapsed)));
    RemoveListeners();
  }

  void aBusyResourceIsRegisteredAgainAfterTheBroadcast() {
    const testing::LibraryPathOverride path(kVelmlinkLibraryVariable, CAPTRIX_VELMLINK_STAND_IN);
    const testing::OwnedStandIn library(CAPTRIX_VELMLINK_STAND_IN);
    QVERIFY(library.IsLoaded());
    const testing::MemorySettingsStore store;
    const testing::RecordingUiHooks ui;
    CAPTRIX_STAND_IN_CALL(library, velmlink_standin_reset)();
    // The still output is held elsewhere until the listeners are asked.
    CAPTRIX_STAND_IN_CALL(library, velmlink_standin_fail_next)("vdc_register", 0);
    const auto call_count = CAPTRIX_STAND_IN_CALL(library, velmlink_standin_call_count);
    std::size_t calls_when_asked = 0;
    // The test's thread waits in the broadcast meanwhile.
    AddListener(QStringLiteral("answers"), true, {},
                [&calls_when_asked, call_count] { calls_when_asked = call_count(); });
    AddListener(QStringLiteral("hangs"), false);

    DBusVelmoraMessagers messagers(Connect(QStringLiteral("device")), kTimeout);
    {
      OldVelmoraDevice device(messagers);
      QVERIFY(device.IsOpen());
      Rect rect{0, 0, 720, 576};
      QVERIFY(device.Prepare(rect));
      QCOMPARE(device.RegisteredResources() & 0x04u, 0x04u);
    }
    std::vector<std::size_t> registers;
    const std::vector<testing::VelmlinkCall> calls = testing::VelmlinkCalls(library);
    for (std::size_t i = 0; i < calls.size(); ++i) {
      if (calls[i].name == "vdc_register") {
        registers.push_back(i);
      }
    }
    QVERIFY(registers.size() >= 2);
    QCOMPARE(calls[registers[0]].arguments[0], std::intptr_t{2});
    QCOMPARE(calls[registers[1]].arguments[0], std::intptr_t{2});
    // The refused register came before the listeners were asked, the
    // second one after.
    QVERIFY(calls_when_asked > registers[0]);
    QVERIFY(calls_when_asked <= registers[1]);
    QVERIFY(ui.message_boxes.empty());
    UnloadVelmlink();
    RemoveListeners();
  }

  // A Preview that finds each of its resources busy broadcasts once for
  // each of them; a hung listener is waited for at the first broadcast
  // only, and asked again in the next board command.
  void aHungListenerCostsOneTimeoutABoardCommand() {
    const testing::LibraryPathOverride path(kVelmlinkLibraryVariable, CAPTRIX_VELMLINK_STAND_IN);
    const testing::OwnedStandIn library(CAPTRIX_VELMLINK_STAND_IN);
    QVERIFY(library.IsLoaded());
    const testing::MemorySettingsStore store;
    const testing::RecordingUiHooks ui;
    CAPTRIX_STAND_IN_CALL(library, velmlink_standin_reset)();
    const auto busy_once = [&library](int resources) {
      for (int i = 0; i < resources; ++i) {
        CAPTRIX_STAND_IN_CALL(library, velmlink_standin_fail_next)("vdc_register", 0);
        CAPTRIX_STAND_IN_CALL(library, velmlink_standin_fail_next)("vdc_register", 1);
      }
    };
    StandInMessager& answering = AddListener(QStringLiteral("answers"), true);
    StandInMessager& hung = AddListener(QStringLiteral("hangs"), false);

    DBusVelmoraMessagers messagers(Connect(QStringLiteral("command")), kTimeout);
    {
      OldVelmoraDevice device(messagers);
      QVERIFY(device.IsOpen());
      // The still output, the scaler (a frame smaller than the output), a
      // bank and the blender: four resources, each busy at first.
      busy_once(4);
      Rect rect{0, 0, 360, 288};
      QVERIFY(device.Prepare(rect));
      const std::vector<Pixel32> black(static_cast<std::size_t>(rect.Width() * rect.Height()), 0);
      QVERIFY(device.Show(black, rect.Width(), rect.Height()));
      QCOMPARE(device.RegisteredResources(), 0x04u | 0x20u | 0x01u | 0x10u);
      device.Release();
      QCOMPARE(answering.Calls().size(), std::size_t{4});
      QCOMPARE(hung.Calls().size(), std::size_t{1});
      QCOMPARE(hung.Calls().front(), (std::pair<uint, uint>{1u, 0x04u}));

      // The next command asks it again, once.
      busy_once(2);
      rect = Rect{0, 0, 360, 288};
      QVERIFY(device.Prepare(rect));
      device.Release();
      QCOMPARE(answering.Calls().size(), std::size_t{6});
      QTRY_COMPARE(hung.Calls().size(), std::size_t{2});
    }
    QVERIFY(ui.message_boxes.empty());
    UnloadVelmlink();
    RemoveListeners();
  }

  void withoutASessionBusTheBroadcastReachesNobody() {
    StandInMessager& listener = AddListener(QStringLiteral("answers"), true);
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/captrix-test-bus");
    const testing::RecordingUiHooks ui;
    DBusVelmoraMessagers messagers;  // the session bus, which is not there
    messagers.Broadcast(kReleaseResourcesCode, 0x04);
    QTest::qWait(50);
    QVERIFY(listener.Calls().empty());
    QVERIFY(ui.message_boxes.empty());
    RemoveListeners();
  }

 private:
  QDBusConnection Connect(const QString& name) {
    connections_.push_back(name);
    QDBusConnection bus = QDBusConnection::connectToBus(address_, name);
    [&] { QVERIFY2(bus.isConnected(), qPrintable(bus.lastError().message())); }();
    return bus;
  }

  StandInMessager& AddListener(const QString& name, bool answers, const QString& prefix_tail = {},
                               std::function<void()> probe = {}) {
    auto listener = std::make_unique<StandInMessager>(answers, std::move(probe));
    listener->moveToThread(&listeners_thread_);
    QDBusConnection bus = Connect(QStringLiteral("listener-") + name);
    const QString service =
        QString::fromLatin1(kVelmoraMessagerPrefix.data(),
                            static_cast<qsizetype>(kVelmoraMessagerPrefix.size())) +
        (prefix_tail.isEmpty() ? QStringLiteral(".") + name : prefix_tail);
    [&] {
      QVERIFY(bus.registerObject(QString::fromLatin1(kVelmoraMessagerPath.data()), listener.get(),
                                 QDBusConnection::ExportAllSlots));
      QVERIFY2(bus.registerService(service), qPrintable(bus.lastError().message()));
    }();
    listeners_.push_back(std::move(listener));
    return *listeners_.back();
  }

  void RemoveListeners() {
    for (const QString& name : connections_) {
      QDBusConnection::disconnectFromBus(name);
    }
    connections_.clear();
    // The objects go on their own thread.
    for (std::unique_ptr<StandInMessager>& listener : listeners_) {
      listener.release()->deleteLater();
    }
    listeners_.clear();
  }

  QTemporaryDir folder_;
  QProcess daemon_;
  QString address_;
  QThread listeners_thread_;
  std::vector<QString> connections_;
  std::vector<std::unique_ptr<StandInMessager>> listeners_;
};

}  // namespace captrix

QTEST_GUILESS_MAIN(captrix::DBusMessagersTest)
#include "dbus_velmora_messagers_test.moc"
