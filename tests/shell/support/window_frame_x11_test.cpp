#include <QGuiApplication>
#include <QMainWindow>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "shell/support/window_frame.h"
#include "shell/support/window_place_x11.h"

namespace captrix {
namespace {

// How long the window system may take, on a loaded machine, to show and
// frame a window; every wait ends as soon as it has.
constexpr int kSettleMs = 30000;

}  // namespace

// Where windows come up that the program places before the window manager
// frames them: on an X display with a window manager (their own test run).
class WindowFrameX11Test : public QObject {
  Q_OBJECT

 private slots:
  // Qt makes a window to be placed by its client area. Shown once, hidden
  // and given an outer rectangle, it comes up with its frame's corner
  // there: asking for the frame's place instead put its client area there,
  // a title bar too high (the help, closed and asked for again, came up
  // over the main window's toolbar).
  void aWindowShownAgainComesUpWhereItsFrameWasPut() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
      QSKIP("needs an X display with a window manager");
    }
    QMainWindow main;  // framed, its frame standing in for the other's
    main.setGeometry(40, 60, 300, 200);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main, kSettleMs));
    QTRY_VERIFY_WITH_TIMEOUT(IsFramed(main), kSettleMs);

    QWidget window;
    window.resize(240, 160);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, kSettleMs));
    QTRY_VERIFY_WITH_TIMEOUT(IsFramed(window), kSettleMs);
    QVERIFY(PlacedByClientArea(*window.windowHandle()));
    window.hide();
    QTRY_VERIFY_WITH_TIMEOUT(!IsFramed(window), kSettleMs);

    const QPoint outer(500, 400);
    SetOuterRect(window, QRect(outer, QSize(300, 250)));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, kSettleMs));
    QTRY_VERIFY_WITH_TIMEOUT(IsFramed(window), kSettleMs);
    QTRY_COMPARE_WITH_TIMEOUT(StandingRectOf(window), QRect(outer, QSize(300, 250)), kSettleMs);
  }
};

}  // namespace captrix

QTEST_MAIN(captrix::WindowFrameX11Test)
#include "window_frame_x11_test.moc"
