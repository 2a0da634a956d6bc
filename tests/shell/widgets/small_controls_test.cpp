// The value bars, the list boxes, the progress bar and the link offscreen,
// in a dialog that records the commands they send.
#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QUrl>
#include <QtTest>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "shell/dialog_base/e_dialog.h"
#include "shell/widgets/control_colors.h"
#include "shell/widgets/e_bar.h"
#include "shell/widgets/e_list_box.h"
#include "shell/widgets/e_slider.h"
#include "shell/widgets/termometer_control.h"
#include "shell/widgets/type_ahead_list.h"
#include "shell/widgets/undo_list_box.h"
#include "shell/widgets/www_control.h"

namespace captrix {
namespace {

constexpr int kBarId = 4055;
constexpr int kBuddyId = 4060;
constexpr int kListId = 3101;

// A dialog with a buddy label that counts the commands of the ids it is
// told to watch.
class RecordingDialog final : public TEDialog {
 public:
  RecordingDialog() : TEDialog(nullptr, 3100) {
    resize(300, 300);
    buddy = new QLabel(QStringLiteral("buddy"), this);  // owned by this dialog
    AddControl(kBuddyId, buddy);
  }

  void Watch(int id) {
    Commands().On(id, [this, id] { ++commands[id]; });
  }

  QLabel* buddy;
  std::map<int, int> commands;
};

// Receives the links the desktop is asked to open.
class LinkCatcher final : public QObject {
  Q_OBJECT

 public slots:
  void open(const QUrl& url) { opened.push_back(url); }

 public:
  std::vector<QUrl> opened;
};

}  // namespace

class SmallControlsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { dialog_ = std::make_unique<RecordingDialog>(); }
  void cleanup() { dialog_.reset(); }

  void aReversedBarShowsItsValueAndSendsItsCommandOnUserMoves() {
    auto* bar = new TEBar(dialog_.get(), kBarId, kBuddyId, 30, 100, 0);  // owned by the dialog
    dialog_->Watch(kBarId);
    dialog_->show();
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 100);
    QCOMPARE(bar->value(), 70);
    QCOMPARE(dialog_->buddy->text(), QStringLiteral("30"));
    QCOMPARE(dialog_->Control(kBarId), bar);

    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    QCOMPARE(bar->GetValue(), 100);
    QCOMPARE(dialog_->buddy->text(), QStringLiteral("100"));
    // Sent, not posted: it has run already.
    QCOMPARE(dialog_->commands[kBarId], 1);
  }

  void setValueClampsWritesOnlyChangesAndSendsNothing() {
    auto* bar = new TEBar(dialog_.get(), kBarId, kBuddyId, 30, 0, 100);  // owned by the dialog
    dialog_->Watch(kBarId);
    dialog_->show();
    bar->SetValue(250);
    QCOMPARE(bar->GetValue(), 100);
    QCOMPARE(bar->value(), 100);
    QCOMPARE(dialog_->buddy->text(), QStringLiteral("100"));
    dialog_->buddy->setText(QStringLiteral("untouched"));
    bar->SetValue(100);
    QCOMPARE(dialog_->buddy->text(), QStringLiteral("untouched"));
    bar->SetValue(-3);
    QCOMPARE(bar->GetValue(), 0);
    QCOMPARE(dialog_->commands[kBarId], 0);
  }

  void aNegativeBuddyIsWrittenOnlyOnUserScrolling() {
    auto* bar = new TEBar(dialog_.get(), kBarId, -kBuddyId, 10, 0, 50);  // owned by the dialog
    dialog_->show();
    dialog_->buddy->setText(QStringLiteral("before"));
    bar->SetValue(20);
    QCOMPARE(dialog_->buddy->text(), QStringLiteral("before"));
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(bar->GetValue(), 21);
    QCOMPARE(dialog_->buddy->text(), QStringLiteral("21"));
  }

  void aNewRangeKeepsTheValueAsItIs() {
    auto* bar = new TEBar(dialog_.get(), kBarId, kBuddyId, 80, 0, 100);  // owned by the dialog
    dialog_->show();
    bar->SetRange(50, 0);
    QCOMPARE(bar->GetValue(), 80);
    QCOMPARE(bar->maximum(), 50);
    QCOMPARE(dialog_->buddy->text(), QStringLiteral("80"));
  }

  void slidersMoveByKeysAndKeepTheirLowEndFirst() {
    auto* slider = new TEHSlider(dialog_.get(), kBarId, kBuddyId, 5, 0, 50);  // owned by the dialog
    dialog_->Watch(kBarId);
    dialog_->show();
    QCOMPARE(slider->geometry(), QRect(0, 0, 40, 100));
    QTest::keyClick(slider, Qt::Key_Right);
    QCOMPARE(slider->GetValue(), 6);
    QCOMPARE(dialog_->buddy->text(), QStringLiteral("6"));
    QCOMPARE(dialog_->commands[kBarId], 1);
    slider->SetValue(6, true);
    QCOMPARE(dialog_->commands[kBarId], 1);

    auto* vertical = new TEVSlider(dialog_.get(), 4056, 0, 100, 100, 0);  // owned by the dialog
    vertical->show();
    // Given high first, the top holds the high end; Up goes toward it.
    QCOMPARE(vertical->value(), 0);
    vertical->SetValue(40);
    QTest::keyClick(vertical, Qt::Key_Up);
    QCOMPARE(vertical->GetValue(), 41);
  }

  void listBoxKeysPostTheirCommands() {
    auto* list = new TEListBox(dialog_.get(), kListId);  // owned by the dialog
    list->addItems({"a", "b", "c"});
    list->setCurrentRow(1);
    for (int id = 3102; id <= 3107; ++id) {
      dialog_->Watch(id);
    }
    dialog_->show();
    QTest::keyClick(list, Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(dialog_->commands[3103], 0);  // posted, not sent
    QCoreApplication::sendPostedEvents();
    QCOMPARE(dialog_->commands[3103], 1);

    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(list->currentRow(), 0);
    QTest::keyClick(list, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::keyClick(list, Qt::Key_Space);
    QTest::keyClick(list, Qt::Key_Delete);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(dialog_->commands[3106], 1);
    QCOMPARE(dialog_->commands[3102], 1);
    QCOMPARE(dialog_->commands[3107], 1);
    QCOMPARE(dialog_->commands[3104], 0);
  }

  // Letters typed into a list pick the entry they begin, joined into one
  // search by the times they were typed: a list that reads them late, long
  // after one another (each entry it picks takes a while), still takes
  // keys typed in a burst as one name. Keys typed apart start afresh; one
  // letter typed again steps through the entries it begins.
  void typedLettersJoinByTheTimesTheyWereTyped() {
    struct Key {
      char letter;
      std::uint64_t typed_at;  // milliseconds, as the window system stamps keys
    };
    struct Case {
      const char* what;
      std::vector<Key> keys;
      const char* picked;
    };
    const int interval = QApplication::keyboardInputInterval();
    const auto apart = static_cast<std::uint64_t>(interval) + 1;
    const std::vector<Case> cases = {
        {"a burst", {{'S', 1000}, {'t', 1020}, {'a', 1040}}, "Standard Symbols PS"},
        {"either case", {{'s', 1000}, {'T', 1020}}, "Standard Symbols PS"},
        {"typed apart", {{'S', 1000}, {'t', 1000 + apart}}, "Tahoma"},
        {"one letter again", {{'t', 1000}, {'t', 1020}}, "Times New Roman"},
        {"no entry begins so", {{'S', 1000}, {'x', 1020}}, "Sans"},
    };
    for (const Case& c : cases) {
      TypeAheadList list(nullptr);
      list.addItems({"Alpha", "Sans", "Standard Symbols PS", "Tahoma", "Times New Roman"});
      list.setCurrentRow(0);
      for (const Key& key : c.keys) {
        // The list reads each key well after the last, as a busy one does.
        QElapsedTimer reading;
        reading.start();
        while (!reading.hasExpired(interval + 1)) {
        }
        const QString text(QChar::fromLatin1(key.letter));
        QKeyEvent press(QEvent::KeyPress,
                        Qt::Key_A + (QChar::fromLatin1(key.letter).toUpper().unicode() - 'A'),
                        Qt::NoModifier, text);
        press.setTimestamp(key.typed_at);
        QApplication::sendEvent(&list, &press);
      }
      QVERIFY2(list.currentItem() != nullptr, c.what);
      QCOMPARE(list.currentItem()->text(), QString::fromLatin1(c.picked));
    }
  }

  void undoListHighlightsTheItemsUpToTheSelectedOne() {
    UndoListBox list(nullptr, 6301);
    list.addItems({"one", "two", "three"});
    list.resize(120, 120);
    list.setCurrentRow(1);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    const QImage image = list.viewport()->grab().toImage();
    const ControlColors& colors = SharedControlColors();
    const auto fill_of_row = [&](int row) {
      const QRect item = list.visualItemRect(list.item(row));
      // Right of the text, inside the frame.
      return image.pixelColor(item.right() - 4, item.center().y());
    };
    QCOMPARE(fill_of_row(0), colors.highlight);
    QCOMPARE(fill_of_row(1), colors.highlight);
    QCOMPARE(fill_of_row(2), colors.window);
  }

  void progressBarFillsAThirdAndShowsItsPercentage() {
    TTermometerControl bar(nullptr, 9022);
    bar.resize(90, 20);
    bar.SetTotal(3);
    bar.SetPosition(1);
    QCOMPARE(bar.Text(), QStringLiteral("33%"));
    const QImage filled = bar.grab().toImage();
    const ControlColors& colors = SharedControlColors();
    QCOMPARE(filled.pixelColor(29, 0), colors.progress);
    QCOMPARE(filled.pixelColor(30, 0), colors.track);
    QCOMPARE(colors.progress, QColor(0, 0, 255));

    bar.SetTotal(0);
    QCOMPARE(bar.Text(), QStringLiteral("0%"));
    const QImage empty = bar.grab().toImage();
    QCOMPARE(empty.pixelColor(0, 0), colors.track);
  }

  void aLinkClickAsksTheDesktopToOpenItsText() {
    LinkCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    TEwwwControl link(nullptr, 22009, QStringLiteral("https://captrix.example/"));
    link.resize(200, 20);
    QCOMPARE(link.cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(&link, Qt::RightButton);
    QVERIFY(catcher.opened.empty());
    QTest::mouseClick(&link, Qt::LeftButton);
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(catcher.opened.size(), std::size_t{1});
    QCOMPARE(catcher.opened.front(), QUrl(QStringLiteral("https://captrix.example/")));
    const QImage image = link.grab().toImage();
    QCOMPARE(image.pixelColor(199, 0), link.palette().color(QPalette::Button));
  }

 private:
  std::unique_ptr<RecordingDialog> dialog_;
};

}  // namespace captrix

QTEST_MAIN(captrix::SmallControlsTest)
#include "small_controls_test.moc"
