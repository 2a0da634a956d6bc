// The numeric edits in a dialog, offscreen: typing, spinning, dragging a
// digit and the notices they post.
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>
#include <utility>

#include "shell/commands/posted_message.h"
#include "shell/dialog_base/e_dialog.h"
#include "shell/numeric_edits/char_edit.h"
#include "shell/numeric_edits/drag_line_edit.h"
#include "shell/numeric_edits/float_edit.h"
#include "shell/numeric_edits/integer_edit.h"
#include "tests/support/recording_ui_hooks.h"

namespace captrix {
namespace {

// Drives the integer, pixel, float and letter edits inside a real dialog with synthetic keys,
// spins and right-button drags, and counts the value-changed notices they post. HostDialog owns
// the edit under test and a second line edit that takes the focus away. Make builds the edit,
// Focus activates the window, and Notices flushes posted events before it reads the count. init
// makes a fresh HostDialog and RecordingUiHooks for each test and cleanup destroys them, and the
// hooks record the beeps the edits make.
constexpr int kEditId = 2051;
// A separate id keeps the focus target apart from the edit whose notices are counted.
constexpr int kOtherId = 2052;

// A dialog with one edit under test and a line edit to move the focus to;
// it counts the value-changed notices of the edit.
class HostDialog final : public TEDialog {
 public:
  HostDialog() : TEDialog(nullptr, 4000) {
    new QVBoxLayout(this);  // owned by this dialog
    other_ = new QLineEdit(this);
    AddControl(kOtherId, other_);
    // Each value-changed notice for kEditId adds one to notices, but only once the posted event is
    // delivered, which Notices forces.
    OnValueChanged(kEditId, [this] { ++notices; });
  }

  template <typename Edit, typename... Args>
  Edit* Make(Args... args) {
    // The extra arguments follow the parent and kEditId, so Make<TIntEdit>(8, 256) builds an edit
    // held to 8..256.
    auto* edit = new Edit(this, kEditId, args...);  // owned by this dialog
    layout()->addWidget(edit);
    // The focus target goes after the edit in the layout, so MoveFocusAway has somewhere to send
    // the focus.
    layout()->addWidget(other_);
    return edit;
  }

  // Shows the dialog and puts the focus into `edit`.
  bool Focus(QWidget* edit) {
    show();
    activateWindow();
    // The focus is set only once the window is active; a false result fails the caller's QVERIFY
    // instead of letting later key clicks go nowhere.
    if (!QTest::qWaitForWindowActive(this)) {
      return false;
    }
    edit->setFocus();
    return edit->hasFocus();
  }

  void MoveFocusAway() { other_->setFocus(); }

  // Delivers the notices posted so far.
  int Notices() {
    // Value-changed notices arrive as posted events, so they are counted only after this flush;
    // reading notices without it could miss ones still queued.
    QCoreApplication::sendPostedEvents();
    return notices;
  }

  int notices = 0;

 private:
  QLineEdit* other_;
};

// The point of the middle of character `index` of the edit's text.
QPoint CharacterCentre(TNumericEdit& edit, int index) {
  // The cast reaches DragLineEdit for TextLeft, the x where the text starts inside the field.
  auto* field = dynamic_cast<DragLineEdit*>(edit.findChild<QLineEdit*>());
  const QFontMetrics metrics = field->fontMetrics();
  const QString text = edit.Text();
  const int left = field->TextLeft() + metrics.horizontalAdvance(text.left(index));
  // For "150" and index 1 the x is the text start plus the advance of "1" plus half the advance of
  // "5"; y is the middle of the field's height.
  return {left + metrics.horizontalAdvance(text.at(index)) / 2, field->height() / 2};
}

// Drags with the right button from `from` up by `up` pixels; answers the
// selection the press made.
std::pair<int, int> RightDrag(TNumericEdit& edit, QPoint from, int up) {
  QLineEdit* field = edit.findChild<QLineEdit*>();
  QTest::mousePress(field, Qt::RightButton, {}, from);
  // The selection is read right after the press, which picks the digit, and before the move
  // changes the value.
  const std::pair<int, int> selection{field->selectionStart(), field->selectionLength()};
  QTest::mouseMove(field, from - QPoint(0, up));
  // The release is at the moved point, so the whole drag is `up` pixels upward.
  QTest::mouseRelease(field, Qt::RightButton, {}, from - QPoint(0, up));
  return selection;
}

}  // namespace

class NumericEditsTest : public QObject {
  Q_OBJECT

 private slots:
  // Each test gets fresh hooks and a fresh dialog, so the beep list and the notice count start
  // empty.
  void init() {
    ui_ = std::make_unique<testing::RecordingUiHooks>();
    dialog_ = std::make_unique<HostDialog>();
  }

  void cleanup() {
    // Torn down in the reverse order of init.
    dialog_.reset();
    ui_.reset();
  }

  // Each of the three typed characters posts a notice. While the focus stays, the text keeps "300"
  // but GetValue clamps it to the maximum 256, and only leaving the field rewrites the text to the
  // clamped value.
  void textOutOfRangeStaysUntilTheFocusLeaves() {
    auto* edit = dialog_->Make<TIntEdit>(8, 256);
    QVERIFY(dialog_->Focus(edit));
    QTest::keyClicks(edit, "300");
    QCOMPARE(edit->Text(), QStringLiteral("300"));
    QCOMPARE(edit->GetValue(), 256);
    QCOMPARE(dialog_->Notices(), 3);
    dialog_->MoveFocusAway();
    QCOMPARE(edit->Text(), QStringLiteral("256"));
    QCOMPARE(edit->GetValue(), 256);
  }

  // With nothing typed, the value reads as the minimum 8, and only losing the focus writes "8"
  // into the field.
  void emptyTextReadsAsTheMinimumAndIsWrittenOnLeaving() {
    auto* edit = dialog_->Make<TIntEdit>(8, 256);
    QVERIFY(dialog_->Focus(edit));
    QCOMPARE(edit->GetValue(), 8);
    dialog_->MoveFocusAway();
    QCOMPARE(edit->Text(), QStringLiteral("8"));
  }

  // In -100..100 a '-' typed after "5" is refused with one kBeepExclamation. After Home the caret
  // is at 0, where the same key is taken, giving "-5" and no second beep.
  void minusIsTakenOnlyAtTheStart() {
    auto* edit = dialog_->Make<TIntEdit>(-100, 100);
    QVERIFY(dialog_->Focus(edit));
    QTest::keyClicks(edit, "5-");
    QCOMPARE(edit->Text(), QStringLiteral("5"));
    QCOMPARE(ui_->beeps, (std::vector<unsigned>{kBeepExclamation}));
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Minus);
    QCOMPARE(edit->Text(), QStringLiteral("-5"));
    QCOMPARE(edit->GetValue(), -5);
    QCOMPARE(ui_->beeps.size(), std::size_t{1});
  }

  // "12" posts two notices, and the refused 'x' adds a beep but no notice. After the blank, two
  // beeps are recorded and the count is 3. Backspace and Delete each remove one digit and notify,
  // which leaves empty text and 5 notices.
  void letterAndBlankBeepWhileBackspaceAndDeleteNotify() {
    auto* edit = dialog_->Make<TIntEdit>(0, 999);
    QVERIFY(dialog_->Focus(edit));
    QTest::keyClicks(edit, "12");
    QTest::keyClick(edit, Qt::Key_X);
    QCOMPARE(dialog_->Notices(), 2);
    QTest::keyClick(edit, Qt::Key_Space);
    QCOMPARE(ui_->beeps.size(), std::size_t{2});
    QCOMPARE(dialog_->Notices(), 3);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Delete);
    QCOMPARE(edit->Text(), QString());
    QCOMPARE(dialog_->Notices(), 5);
  }

  // Stepping up at the maximum 10 leaves the value at 10 yet still posts one notice. SetValue
  // beforehand posts none.
  void spinningAtTheMaximumStillNotifies() {
    auto* edit = dialog_->Make<TIntEdit>(0, 10);
    edit->SetValue(10);
    QVERIFY(dialog_->Focus(edit));
    edit->stepUp();
    QCOMPARE(edit->GetValue(), 10);
    QCOMPARE(dialog_->Notices(), 1);
  }

  // Starting from 0, Up adds 1 to give 1 and Shift+Up adds 10 to give 11. Ctrl+Shift+Down uses the
  // Ctrl step of 100 to give 11 - 100 = -89, with one notice per key.
  void shiftAndCtrlSpinByTensAndHundreds() {
    auto* edit = dialog_->Make<TIntEdit>(-1000, 1000);
    edit->SetValue(0);
    QVERIFY(dialog_->Focus(edit));
    QTest::keyClick(edit, Qt::Key_Up);
    QCOMPARE(edit->GetValue(), 1);
    QTest::keyClick(edit, Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(edit->GetValue(), 11);
    QTest::keyClick(edit, Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(edit->GetValue(), -89);
    QCOMPARE(dialog_->Notices(), 3);
  }

  void setValueAndSetRangeSendNoNotice() {
    auto* edit = dialog_->Make<TIntEdit>(0, 999);
    // Neither call posts a notice. Narrowing the range to 0..100 clamps what GetValue returns but
    // leaves the shown text alone.
    edit->SetValue(500);
    edit->SetRange(0, 100);
    // The text stays until the next spin, drag or loss of focus.
    QCOMPARE(edit->Text(), QStringLiteral("500"));
    QCOMPARE(edit->GetValue(), 100);
    // Without the second argument, an out-of-range value leaves the shown "500". With true, the
    // text is rewritten to the clamped 100.
    edit->SetValue(2000);
    QCOMPARE(edit->Text(), QStringLiteral("500"));
    edit->SetValue(2000, true);
    QCOMPARE(edit->Text(), QStringLiteral("100"));
    QCOMPARE(dialog_->Notices(), 0);
  }

  // Pressing the middle of "150" selects the tens digit (start 1, length 1). A drag of 24 pixels
  // up at 8 pixels per step makes 3 steps of 10, so 150 becomes 180 with one notice.
  void draggingTheTensDigitUpTwentyFourPixelsAddsThirty() {
    auto* edit = dialog_->Make<TIntEdit>(0, 999);
    edit->SetValue(150);
    QVERIFY(dialog_->Focus(edit));
    QCOMPARE(RightDrag(*edit, CharacterCentre(*edit, 1), 24), std::make_pair(1, 1));
    QCOMPARE(edit->GetValue(), 180);
    QCOMPARE(dialog_->Notices(), 1);
  }

  void draggingAPixelFractionStepsOneThirtySecond() {
    // Values are held in thirty-secondths of a pixel, so 400 / 32 = 12.5 is shown as "12.500".
    // Pressing character 4, a decimal, selects all three decimals (start 3, length 3). A drag of 8
    // pixels up is one step of 1, and 401 / 32 = 12.53125 shows as "12.531".
    auto* edit = dialog_->Make<TPixelIntEdit>(0, 32 * 100);
    edit->SetValue(400);
    QCOMPARE(edit->Text(), QStringLiteral("12.500"));
    QVERIFY(dialog_->Focus(edit));
    QCOMPARE(RightDrag(*edit, CharacterCentre(*edit, 4), 8), std::make_pair(3, 3));
    QCOMPARE(edit->GetValue(), 401);
    QCOMPARE(edit->Text(), QStringLiteral("12.531"));
  }

  void pixelTextReadsBackInThirtySecondths() {
    auto* edit = dialog_->Make<TPixelIntEdit>(-3200, 3200);
    QVERIFY(dialog_->Focus(edit));
    // -0.25 pixels is -0.25 × 32 = -8 thirty-secondths, and leaving the field reformats the text
    // with three decimals.
    QTest::keyClicks(edit, "-0.25");
    QCOMPARE(edit->GetValue(), -8);
    dialog_->MoveFocusAway();
    QCOMPARE(edit->Text(), QStringLiteral("-0.250"));
  }

  void floatEditReadsACommaAndBeepsTheDefaultBeep() {
    auto* edit = dialog_->Make<TFloatEdit>(0.0f, 10.0f, 0.5f);
    QVERIFY(dialog_->Focus(edit));
    // The comma reads as the point, so "2,5" is 2.5, and the refused 'x' sounds the default beep
    // 0. Shift+Up then adds ten steps of 0.5: 2.5 + 5 = 7.5.
    QTest::keyClicks(edit, "2,5x");
    QCOMPARE(edit->GetValue(), 2.5f);
    QCOMPARE(ui_->beeps, (std::vector<unsigned>{0}));
    QTest::keyClick(edit, Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(edit->Text(), QStringLiteral("7.500"));
  }

  void letterEditUpperCasesAndBeepsOnEveryKey() {
    // Limits given in lower case are raised to upper case, so 'a'..'z' becomes 'A'..'Z'.
    auto* edit = dialog_->Make<TCharEdit>('a', 'z');
    QCOMPARE(edit->Lowest(), 'A');
    QVERIFY(dialog_->Focus(edit));
    QTest::keyClick(edit, Qt::Key_Q);
    QCOMPARE(edit->Text(), QStringLiteral("Q"));
    QCOMPARE(dialog_->Notices(), 1);
    const std::size_t key_beeps = ui_->beeps.size();
    // The digit is refused and leaves "Q". The test expects two beeps from this one key, one more
    // from Left, and no new notice.
    QTest::keyClick(edit, Qt::Key_1);
    QCOMPARE(edit->Text(), QStringLiteral("Q"));
    QCOMPARE(ui_->beeps.size(), key_beeps + 2);
    QTest::keyClick(edit, Qt::Key_Left);
    QCOMPARE(ui_->beeps.size(), key_beeps + 3);
    QCOMPARE(dialog_->Notices(), 1);
  }

  void letterEditSpinsTheOtherWayAndClampsAtOnceOnANewRange() {
    auto* edit = dialog_->Make<TCharEdit>('A', 'Z');
    edit->SetValue('M');
    // Spinning runs opposite to the letter order: stepDown from 'M' gives 'N', and two stepUp
    // calls give 'L'. SetRange('a', 'f') is raised to 'A'..'F' and, unlike the integer edit,
    // rewrites the text at once to the clamped 'F'.
    edit->stepDown();
    QCOMPARE(edit->GetValue(), 'N');
    edit->stepUp();
    edit->stepUp();
    QCOMPARE(edit->GetValue(), 'L');
    edit->SetRange('a', 'f');
    QCOMPARE(edit->Text(), QStringLiteral("F"));
  }

  void noticeReachesAParentWithoutAHost() {
    QWidget parent;
    // The parent is a plain QWidget, not a HostDialog, and the notice must still reach it as a
    // posted message.
    auto* edit = new TIntEdit(&parent, 7, 0, 9);  // owned by `parent`
    std::vector<std::pair<int, std::uintptr_t>> messages;
    struct Filter final : QObject {
      std::vector<std::pair<int, std::uintptr_t>>* out;
      // Records each posted message with its WParam, then returns false so the event carries on to
      // the parent.
      bool eventFilter(QObject*, QEvent* event) override {
        if (const PostedMessageEvent* message = AsPostedMessage(event)) {
          out->emplace_back(message->Message(), message->WParam());
        }
        return false;
      }
    } filter;
    filter.out = &messages;
    parent.installEventFilter(&filter);
    edit->stepUp();
    QCoreApplication::sendPostedEvents();
    // Exactly one message is expected, kWmValueChanged, whose WParam carries the edit id 7.
    QCOMPARE(messages.size(), std::size_t{1});
    QCOMPARE(messages.front().first, kWmValueChanged);
    QCOMPARE(messages.front().second, std::uintptr_t{7});
  }

 private:
  // Both members are rebuilt by init and released by cleanup for every test.
  std::unique_ptr<testing::RecordingUiHooks> ui_;
  std::unique_ptr<HostDialog> dialog_;
};

}  // namespace captrix

QTEST_MAIN(captrix::NumericEditsTest)
#include "numeric_edits_test.moc"
