// The parts of the documents an MDI client shows, offscreen: where a
// click on the title-bar buttons found lands, what each shows, and the
// children left out.
#include "shell/mdi/mdi_children_shown.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

#include "shell/support/qt_rect.h"

namespace captrix {

class MdiChildrenShownTest : public QObject {
  Q_OBJECT

 private slots:
  // The buttons found are the child's own: a click at the first of them
  // (minimise) minimises it; the document is the child's widget as the
  // client shows it, below the title bar and within the frame.
  void theButtonsFoundAreTheChildsOwn() {
    QMdiArea area;
    area.resize(600, 400);
    auto* document = new QWidget;
    QMdiSubWindow* child = area.addSubWindow(document);
    child->setGeometry(20, 30, 300, 200);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    const MdiChildrenShown shown = ChildrenShownIn(area);
    QCOMPARE(shown.title_bar_buttons.size(), std::size_t{1});
    QCOMPARE(shown.documents.size(), std::size_t{1});
    const QRect frame(child->mapToGlobal(QPoint(0, 0)), child->size());
    QCOMPARE(shown.frames, std::vector<Rect>{RectOf(frame)});
    QCOMPARE(shown.documents[0],
             RectOf(QRect(document->mapToGlobal(QPoint(0, 0)), document->size())));
    const Rect buttons = shown.title_bar_buttons[0];
    QCOMPARE(buttons.right, RectOf(frame).right);
    QCOMPARE(buttons.top, RectOf(frame).top);
    QCOMPARE(buttons.bottom, shown.documents[0].top);
    QVERIFY(buttons.Width() < frame.width() / 2);
    const int side = buttons.Height() / 2;
    // The child finds the button under the pointer as it moves.
    const QPoint minimise = child->mapFromGlobal(QPoint(buttons.left + side, buttons.top + side));
    QTest::mouseMove(child, minimise);
    QTest::mouseClick(child, Qt::LeftButton, {}, minimise);
    QTRY_VERIFY(child->isMinimized());
    QVERIFY(ChildrenShownIn(area).frames.empty());
  }

  // A maximised child shows its buttons in the main window's menu bar,
  // none on a title bar; a hidden child is left out; what lies past the
  // client's edge is not shown.
  void aMaximisedChildHasNoTitleBarButtons() {
    QMdiArea area;
    area.resize(600, 400);
    QMdiSubWindow* maximised = area.addSubWindow(new QWidget);
    QMdiSubWindow* hidden = area.addSubWindow(new QWidget);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    maximised->showMaximized();
    hidden->hide();
    const MdiChildrenShown shown = ChildrenShownIn(area);
    QVERIFY(shown.title_bar_buttons.empty());
    const Rect client =
        RectOf(QRect(area.viewport()->mapToGlobal(QPoint(0, 0)), area.viewport()->size()));
    QCOMPARE(shown.frames, std::vector<Rect>{client});
    QCOMPARE(shown.documents.size(), std::size_t{1});
  }
};

}  // namespace captrix

QTEST_MAIN(captrix::MdiChildrenShownTest)
#include "mdi_children_shown_test.moc"
