// A dialog centred over its owner comes to rest centred for the size the
// program gave it last, however late the window system reports the sizes
// and places it was given on the way (a message box lays itself out again
// once shown, through sizes it does not keep); a size it was never given
// is the person's, and kept.
#include "shell/support/centred_over_owner.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QShowEvent>
#include <QWidget>
#include <QtTest>

namespace captrix {
namespace {

class CentredDialog final : public QDialog {
 public:
  explicit CentredDialog(QWidget* owner) : QDialog(owner) {}

 protected:
  bool event(QEvent* event) override {
    centring_.Event(*event);
    return QDialog::event(event);
  }
  void showEvent(QShowEvent* event) override {
    QDialog::showEvent(event);
    centring_.Shown();
  }

 private:
  CentredOverOwner centring_{*this};
};

// Where the frame of a dialog of client size `size` goes centred over
// `owner`'s frame.
QPoint CentredOver(const QWidget& owner, const QWidget& dialog, QSize size) {
  const QRect over = owner.frameGeometry();
  const QSize outer = size.grownBy(dialog.windowHandle()->frameMargins());
  return {over.left() + (over.width() - outer.width()) / 2,
          over.top() + (over.height() - outer.height()) / 2};
}

// An owner window and a 300x200 dialog centred over it, both shown.
struct Shown {
  Shown() {
    owner.setGeometry(100, 80, 600, 400);
    owner.show();
    dialog.resize(300, 200);
  }
  bool Exposed() {
    if (!QTest::qWaitForWindowExposed(&owner)) {
      return false;
    }
    dialog.show();
    return QTest::qWaitForWindowExposed(&dialog);
  }

  QWidget owner;
  CentredDialog dialog{&owner};
};

}  // namespace

class CentredOverOwnerTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt takes in a late report of a size and place asked for earlier (the
  // report of the dialog's own size to come after it, which moves it no
  // more): the dialog is given its own size again, centred for it.
  void aLateReportOfAnEarlierSizeLeavesTheDialogCentredForItsOwn() {
    Shown shown;
    QVERIFY(shown.Exposed());
    QWidget& owner = shown.owner;
    CentredDialog& dialog = shown.dialog;
    const QSize earlier(420, 260);
    const QSize last(250, 300);
    dialog.resize(earlier);
    dialog.resize(last);
    QTRY_COMPARE(dialog.windowHandle()->geometry().size(), last);
    QCoreApplication::processEvents();
    const QMargins frame = dialog.windowHandle()->frameMargins();
    // What the window system reports for the earlier request, as Qt's own
    // window takes it in: the size and the client place asked with it.
    dialog.windowHandle()->setGeometry(
        QRect(CentredOver(owner, dialog, earlier) + QPoint(frame.left(), frame.top()), earlier));
    QCoreApplication::processEvents();
    QTRY_COMPARE(dialog.windowHandle()->geometry().size(), last);
    QCoreApplication::processEvents();
    QCOMPARE(dialog.size(), last);
    QCOMPARE(dialog.frameGeometry().topLeft(), CentredOver(owner, dialog, last));
    QCOMPARE(dialog.windowHandle()->framePosition(), CentredOver(owner, dialog, last));
  }

  // A size the window system reports that the dialog was never given (the
  // person's): the dialog keeps it, centred for it as its owner moves.
  void aSizeNeverGivenIsKept() {
    Shown shown;
    QVERIFY(shown.Exposed());
    QWidget& owner = shown.owner;
    CentredDialog& dialog = shown.dialog;
    const QSize persons(340, 230);
    dialog.windowHandle()->resize(persons);
    QTRY_COMPARE(dialog.size(), persons);
    owner.move(140, 100);
    QTRY_COMPARE(dialog.windowHandle()->framePosition(), CentredOver(owner, dialog, persons));
    QCoreApplication::processEvents();
    QCOMPARE(dialog.size(), persons);
    QCOMPARE(dialog.windowHandle()->geometry().size(), persons);
  }
};

}  // namespace captrix

QTEST_MAIN(captrix::CentredOverOwnerTest)
#include "centred_over_owner_test.moc"
