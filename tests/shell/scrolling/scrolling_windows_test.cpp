// The scrolling host and the scrolling control offscreen: the bars they
// show, the canvas sizes, positions kept on resizing and right-button
// auto-scrolling. The bars appear and go from the event queue, so their
// checks wait for it.
#include <QScrollBar>
#include <QtTest>

#include "shell/scrolling/e_scroll_window.h"
#include "shell/scrolling/scroll_bar_metrics.h"
#include "shell/scrolling/scroll_control.h"

namespace captrix {
namespace {

struct Bars {
  bool horizontal;
  bool vertical;
  bool operator==(const Bars&) const = default;
};

Bars ShownBars(const QAbstractScrollArea& area) {
  return {area.horizontalScrollBar()->isVisible(), area.verticalScrollBar()->isVisible()};
}

// QCOMPARE prints the bars through this.
[[maybe_unused]] char* toString(const Bars& bars) {
  return qstrdup(QByteArray("horizontal ") + (bars.horizontal ? "shown" : "hidden") +
                 ", vertical " + (bars.vertical ? "shown" : "hidden"));
}

// Shows `host` at 300 by 200 around a canvas of 1000 by 800 that keeps its
// size; null when the host could not be shown.
QWidget* ShowWithLargeCanvas(TEScrollWindow& host) {
  host.resize(300, 200);
  auto* canvas = new QWidget;  // the host takes it
  canvas->resize(1000, 800);
  host.SetCanvas(canvas, CanvasSizing::kOwnSize);
  host.show();
  return QTest::qWaitForWindowExposed(&host) ? canvas : nullptr;
}

}  // namespace

class ScrollingWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void exactFitShowsNoBarsAndOnePixelMoreOnlyTheNeededOne() {
    TEScrollWindow host(nullptr);
    host.resize(300, 200);
    auto* canvas = new QWidget;  // the host takes it
    host.SetCanvas(canvas, CanvasSizing::kOwnSize);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    const QSize full = host.GetFullClientSize();
    const int hbar = HorizontalBarHeight(host);

    canvas->resize(full);
    QTRY_COMPARE(ShownBars(host), (Bars{false, false}));
    QCOMPARE(host.GetFullClientSize(), full);

    canvas->resize(full.width() + 1, full.height() - hbar);
    QTRY_COMPARE(ShownBars(host), (Bars{true, false}));
    QCOMPARE(host.horizontalScrollBar()->maximum(), 1);
    // The height still fits beside the bar; the full client is unchanged.
    QTRY_COMPARE(host.viewport()->height(), full.height() - hbar);
    QCOMPARE(host.GetFullClientSize(), full);

    canvas->resize(full.width() + 1, full.height() - hbar + 1);
    QTRY_COMPARE(ShownBars(host), (Bars{true, true}));
    QCOMPARE(host.verticalScrollBar()->maximum(), 1);
    QCOMPARE(host.GetFullClientSize(), full);
  }

  void aFullClientCanvasFollowsTheHostAndAnOwnSizeCanvasKeepsItsSize() {
    TEScrollWindow host(nullptr);
    host.resize(300, 200);
    auto* follower = new QWidget;  // the host takes it
    host.SetCanvas(follower, CanvasSizing::kFullClient);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QCOMPARE(follower->size(), host.GetFullClientSize());
    host.resize(400, 250);
    QCOMPARE(follower->size(), host.GetFullClientSize());
    QTRY_COMPARE(ShownBars(host), (Bars{false, false}));

    auto* keeper = new QWidget;  // the host takes it
    keeper->resize(1000, 700);
    host.SetCanvas(keeper, CanvasSizing::kOwnSize);
    host.resize(350, 220);
    QCOMPARE(keeper->size(), QSize(1000, 700));
    QTRY_COMPARE(ShownBars(host), (Bars{true, true}));
  }

  void resizingKeepsTheRelativePosition() {
    TEScrollWindow host(nullptr);
    QWidget* canvas = ShowWithLargeCanvas(host);
    QVERIFY(canvas != nullptr);
    host.horizontalScrollBar()->setValue(100);
    host.verticalScrollBar()->setValue(60);
    QCOMPARE(canvas->pos(), QPoint(-100, -60));

    // The canvas doubles (a zoom): the view stays on the same place.
    canvas->resize(2000, 1600);
    QCOMPARE(host.ScrollPosition(), QPoint(200, 120));
    QCOMPARE(canvas->pos(), QPoint(-200, -120));
    // The host itself resizes: the canvas is unchanged, so is the place.
    host.resize(320, 260);
    QCOMPARE(host.ScrollPosition(), QPoint(200, 120));
    QCOMPARE(GetWindowScrollOffset(&host), QPoint(-200, -120));
  }

  void scrollToRectShowsTheRectangleWithItsRightEdge() {
    TEScrollWindow host(nullptr);
    QWidget* canvas = ShowWithLargeCanvas(host);
    QVERIFY(canvas != nullptr);
    const QSize client = host.viewport()->size();
    host.ScrollToRect(500, 400, 549, 449);
    QCOMPARE(host.ScrollPosition(), QPoint(550 - client.width(), 450 - client.height()));
    host.ScrollToRect(10, 20, 30, 40);
    QCOMPARE(host.ScrollPosition(), QPoint(10, 20));
  }

  void controlRangesAreInUnitsRoundedUp() {
    TScrollControl control(nullptr, 1, 10, 20, 10, 16);
    control.resize(200, 100);
    control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control));
    const QSize full = control.GetFullClientSize();
    const int rows = (20 * 16 - full.height() + 15) / 16;
    QCOMPARE(control.verticalScrollBar()->maximum(), rows);
    QCOMPARE(control.horizontalScrollBar()->maximum(), 0);
    control.verticalScrollBar()->setValue(2);
    QCOMPARE(control.PointByScroll(QPoint(5, 5)), QPoint(5, 37));
    QCOMPARE(control.OffsetRectByScroll(QRect(0, 0, 4, 4)), QRect(0, 32, 4, 4));
    control.SetExtent(1, 1);
    QCOMPARE(control.verticalScrollBar()->maximum(), 0);
    QCOMPARE(control.PointByScroll(QPoint(5, 5)), QPoint(5, 5));
  }

  void holdingTheRightButtonBelowTheControlScrollsDownUntilReleased() {
    TScrollControl control(nullptr, 1, 10, 100, 10, 16);
    control.resize(200, 100);
    control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control));
    QWidget* viewport = control.viewport();
    QTest::mousePress(viewport, Qt::RightButton, {}, QPoint(20, 20));
    QTest::mouseMove(viewport, QPoint(20, viewport->height() + 30));
    QTRY_VERIFY(control.verticalScrollBar()->value() >= 3);
    QTest::mouseRelease(viewport, Qt::RightButton, {}, QPoint(20, viewport->height() + 30));
    const int stopped_at = control.verticalScrollBar()->value();
    QTest::qWait(200);
    QCOMPARE(control.verticalScrollBar()->value(), stopped_at);
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
  }

  void withoutAutoScrollTheRightButtonDoesNotScroll() {
    TScrollControl control(nullptr, 1, 10, 100, 10, 16);
    control.SetAutoScroll(false);
    control.resize(200, 100);
    control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control));
    QTest::mousePress(control.viewport(), Qt::RightButton, {}, QPoint(20, 20));
    QTest::mouseMove(control.viewport(), QPoint(20, 300));
    QTest::qWait(150);
    QCOMPARE(control.verticalScrollBar()->value(), 0);
    QTest::mouseRelease(control.viewport(), Qt::RightButton, {}, QPoint(20, 300));
  }
};

}  // namespace captrix

QTEST_MAIN(captrix::ScrollingWindowsTest)
#include "scrolling_windows_test.moc"
