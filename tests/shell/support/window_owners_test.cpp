// Which window owns which: the owners of a window however far up, an owner
// refused where it would own a window that owns it, and the owner of a
// window made while a window that owns none (the help) is active; an owner
// raised without a window manager with the windows it owns above it.
#include "shell/support/window_owners.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QWindow>
#include <QtTest>
#include <vector>

#include "shell/support/window_place_x11.h"

namespace captrix {

class WindowOwnersTest : public QObject {
  Q_OBJECT

 private slots:
  // Main window, a dialog of it, a box of the dialog: each owned by those
  // above it, none by those below; a window is its own. A window may take
  // any owner but one it owns.
  void ownersGoUpToTheLastAndNeverRoundAgain() {
    QMainWindow main;
    QDialog dialog(&main);
    QDialog box(&dialog);
    QWidget tool(&main, Qt::Tool);
    for (QWidget* window : {static_cast<QWidget*>(&main), static_cast<QWidget*>(&dialog),
                            static_cast<QWidget*>(&box), &tool}) {
      window->show();
      QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    struct Case {
      QWidget* window;
      QWidget* owner;
      bool owned;
    };
    for (const Case& c :
         {Case{&box, &main, true}, Case{&box, &dialog, true}, Case{&box, &box, true},
          Case{&main, &box, false}, Case{&dialog, &box, false}, Case{&tool, &main, true},
          Case{&tool, &dialog, false}, Case{&box, &tool, false}}) {
      QCOMPARE(IsOwnedBy(*c.window, *c.owner), c.owned);
      QCOMPARE(OwnerWithoutLoop(*c.owner, c.window), c.owned ? nullptr : c.window);
    }
    QCOMPARE(OwnerOf(box), static_cast<QWidget*>(&dialog));
    QCOMPARE(OwnerOf(main), nullptr);

    // A loop made behind the program's back is walked to its end.
    main.windowHandle()->setTransientParent(box.windowHandle());
    QVERIFY(IsOwnedBy(main, box));
    QVERIFY(!IsOwnedBy(main, tool));
    main.windowHandle()->setTransientParent(nullptr);
  }

  // A window made with no owner given belongs to the active window; while
  // that is one that owns none (the help), or a window of it, to the
  // window that one stays above, or to none.
  void theActiveWindowOwnsNewWindowsUnlessItOwnsNone() {
    QMainWindow main;
    QWidget help;
    OwnNoWindows(help);
    QDialog of_help(&help);
    for (QWidget* window : {static_cast<QWidget*>(&main), &help}) {
      window->show();
      QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    main.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&main));
    QCOMPARE(ActiveOwner(), static_cast<QWidget*>(&main));

    help.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &help);
    QCOMPARE(ActiveOwner(), nullptr);
    help.windowHandle()->setTransientParent(main.windowHandle());
    QCOMPARE(ActiveOwner(), static_cast<QWidget*>(&main));

    of_help.show();
    QVERIFY(QTest::qWaitForWindowExposed(&of_help));
    of_help.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&of_help));
    QCOMPARE(ActiveOwner(), static_cast<QWidget*>(&main));
    // The window it stays above hidden, there is none.
    main.hide();
    QCOMPARE(ActiveOwner(), nullptr);
  }

  // On an X display without a window manager (its own test run): a main
  // window raised has the windows it owns raised above it again, in the
  // order they stood, so that its dialogs stay in sight; another main
  // window's dialog stays under it.
  void anOwnerRaisedWithoutAWindowManagerKeepsItsWindowsAbove() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
      QSKIP("needs an X display without a window manager");
    }
    QMainWindow main;
    QMainWindow other;
    QDialog first(&main);
    QDialog second(&main);
    QDialog others(&other);
    for (QWidget* window : {static_cast<QWidget*>(&main), static_cast<QWidget*>(&other),
                            static_cast<QWidget*>(&others), static_cast<QWidget*>(&first),
                            static_cast<QWidget*>(&second)}) {
      window->setGeometry(40, 40, 200, 150);
      window->show();
      QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    const std::vector<QWindow*> windows = {main.windowHandle(), other.windowHandle(),
                                           others.windowHandle(), first.windowHandle(),
                                           second.windowHandle()};
    QTRY_VERIFY(StackedBottomToTop(windows) == windows);

    RaiseWithOwnedWindows(main);
    const std::vector<QWindow*> raised = {other.windowHandle(), others.windowHandle(),
                                          main.windowHandle(), first.windowHandle(),
                                          second.windowHandle()};
    QTRY_VERIFY(StackedBottomToTop(windows) == raised);
  }
};

}  // namespace captrix

QTEST_MAIN(captrix::WindowOwnersTest)
#include "window_owners_test.moc"
