// The dialog base offscreen: help at the template id, the answers of
// Execute, closing through CanClose and the controls bound by id; and the
// frame of every modal box the program shows.
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>
#include <memory>

#include "shell/about/start_dialog.h"
#include "shell/application/qt_ui_hooks.h"
#include "shell/collection/clip_style_edits.h"
#include "shell/commands/posted_message.h"
#include "shell/dialog_base/control_notices.h"
#include "shell/dialog_base/e_dialog.h"
#include "tests/shell/support/help_recording_application.h"
#include "tests/support/recording_ui_hooks.h"

namespace captrix {
namespace {

constexpr int kTemplateId = 8000;
constexpr int kLabelId = 8001;
constexpr int kCommandId = 8002;

// A dialog as the program derives them: its own template id and controls,
// and a CanClose that can refuse.
class SampleDialog final : public TEDialog {
 public:
  explicit SampleDialog(QWidget* parent = nullptr) : TEDialog(parent, kTemplateId) {
    auto* layout = new QVBoxLayout(this);  // owned by this dialog
    label_ = new QLabel(QStringLiteral("resource text"), this);
    AddControl(kLabelId, label_);
    layout->addWidget(label_);
    layout->addWidget(MakeButtonBox());
    Commands().On(kCommandId, [this] { ++commands; });
  }

  bool allow_close = true;
  int commands = 0;
  int set_ups = 0;
  int can_close_calls = 0;

 protected:
  void SetupWindow() override { ++set_ups; }
  bool CanClose() override {
    ++can_close_calls;
    return allow_close;
  }

 private:
  QLabel* label_;
};

QPushButton* Button(TEDialog& dialog, int id) {
  return qobject_cast<QPushButton*>(dialog.Control(id));
}

// Runs `dialog` modally and presses button `id` once it is up.
int ExecuteAndPress(TEDialog& dialog, int id) {
  QTimer::singleShot(0, &dialog, [&dialog, id] { Button(dialog, id)->click(); });
  return dialog.Execute();
}

// The frame a modal window was shown in, as its native window has it.
struct ModalFrame {
  bool shown = false;
  Qt::WindowFlags flags;
  QSize minimum;
  QSize maximum;
  QSize size;
};

// Once a modal window shows, records its frame and presses Escape on it,
// which every modal box of the program takes as Cancel (or its only
// answer).
void RecordFrameWhenShown(QObject* owner, ModalFrame& frame) {
  auto* poll = new QTimer(owner);  // deleted once it has answered
  QObject::connect(poll, &QTimer::timeout, poll, [poll, &frame] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal->windowHandle() == nullptr) {
      return;
    }
    poll->stop();
    frame = ModalFrame{true, modal->windowHandle()->flags(), modal->windowHandle()->minimumSize(),
                       modal->windowHandle()->maximumSize(), modal->size()};
    QTest::keyClick(modal, Qt::Key_Escape);
    poll->deleteLater();
  });
  poll->start(5);
}

}  // namespace

class DialogBaseTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { ui_ = std::make_unique<testing::RecordingUiHooks>(); }
  void cleanup() { ui_.reset(); }

  void helpInADerivedDialogOpensItsTemplateTopic() {
    testing::HelpRecordingApplication application(ui_.get());
    SampleDialog dialog;
    Button(dialog, kIdHelpButton)->click();
    QCOMPARE(application.Help().requests.size(), std::size_t{1});
    QCOMPARE(application.Help().requests.front().first, HelpRequest::kContext);
    QCOMPARE(application.Help().requests.front().second, unsigned{kTemplateId});
    // The dialog stays open for more.
    QCOMPARE(dialog.result(), int{QDialog::Rejected});
  }

  void executeAnswersOneForOkAndTwoForCancel() {
    SampleDialog dialog;
    QCOMPARE(ExecuteAndPress(dialog, kIdOkButton), kIdOkButton);
    QCOMPARE(dialog.can_close_calls, 1);
    QCOMPARE(ExecuteAndPress(dialog, kIdCancelButton), kIdCancelButton);
    // Cancel does not ask.
    QCOMPARE(dialog.can_close_calls, 1);
    QCOMPARE(dialog.set_ups, 1);
  }

  // Run modally, a dialog offers neither Minimize nor Maximize: its frame
  // asks for neither, and its size is fixed, since a window manager offers
  // to maximise any window it may resize. Also one made with both buttons.
  void aModalDialogHasNeitherMinimizeNorMaximize() {
    for (const bool with_buttons : {false, true}) {
      SampleDialog dialog;
      if (with_buttons) {
        dialog.setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint);
      }
      Qt::WindowFlags flags;
      QSize minimum;
      QSize maximum;
      QSize size;
      QTimer::singleShot(0, &dialog, [&] {
        flags = dialog.windowHandle()->flags();
        minimum = dialog.windowHandle()->minimumSize();
        maximum = dialog.windowHandle()->maximumSize();
        size = dialog.size();
        Button(dialog, kIdCancelButton)->click();
      });
      QCOMPARE(dialog.Execute(), kIdCancelButton);
      QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
      QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
      QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
      QVERIFY(flags & Qt::WindowCloseButtonHint);
      QCOMPARE(minimum, size);
      QCOMPARE(maximum, size);
    }
  }

  // The message boxes (a question, a long error), the start dialog and the
  // style-name box are framed as the program's own modal dialogs: neither
  // Minimize nor Maximize, and a size fixed to their contents.
  void everyModalBoxOfTheProgramHasTheModalFrame_data() {
    QTest::addColumn<int>("box");
    QTest::newRow("save question") << 0;
    QTest::newRow("long error") << 1;
    QTest::newRow("start dialog") << 2;
    QTest::newRow("style name") << 3;
  }
  void everyModalBoxOfTheProgramHasTheModalFrame() {
    QFETCH(int, box);
    QtUiHooks hooks;
    ModalFrame frame;
    RecordFrameWhenShown(this, frame);
    switch (box) {
      case 0:
        hooks.ShowMessageBox(nullptr, "Region 'Title' has been changed.\nSave it before closing?",
                             "Title", mb::kYesNoCancel | mb::kIconQuestion);
        break;
      case 1: {
        // Built in place: where GCC 12 optimises the concatenation of a
        // temporary string, it warns of a copy out of bounds that cannot
        // happen (its bug 105329).
        std::string message(400, 'x');
        message += " cannot be opened";
        hooks.ShowMessageBox(nullptr, message, "Open Region", mb::kOk | mb::kIconExclamation);
        break;
      }
      case 2:
        RunAppStartDialog(nullptr);
        break;
      default:
        DefaultCollectionDialogs().ask_name(nullptr, "Style001");
        break;
    }
    QVERIFY(frame.shown);
    QCOMPARE(frame.flags & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(!(frame.flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(frame.flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(frame.flags & Qt::WindowCloseButtonHint);
    QCOMPARE(frame.minimum, frame.size);
    QCOMPARE(frame.maximum, frame.size);
  }

  void okIsRefusedWhileCanCloseSaysNo() {
    SampleDialog dialog;
    dialog.allow_close = false;
    dialog.show();
    Button(dialog, kIdOkButton)->click();
    QVERIFY(dialog.isVisible());
    dialog.allow_close = true;
    Button(dialog, kIdOkButton)->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int{QDialog::Accepted});
  }

  void itemTextsAreWrittenByIdAndNoticesReachTheTables() {
    SampleDialog dialog;
    dialog.SetItemText(kLabelId, QStringLiteral("30"));
    QCOMPARE(dialog.ItemText(kLabelId), QStringLiteral("30"));
    // An unknown id writes nowhere.
    dialog.SetItemText(4711, QStringLiteral("x"));
    QCOMPARE(dialog.ItemText(4711), QString());

    // A control deep in the dialog finds it as its host.
    QWidget inner(&dialog);
    QLabel control(&inner);
    RegisterControl(&control, 4712);
    QCOMPARE(dialog.Control(4712), &control);
    int values = 0;
    dialog.OnValueChanged(4712, [&values] { ++values; });
    PostControlCommand(&control, kCommandId);
    PostValueChanged(&control, 4712);
    QCOMPARE(values, 0);
    QCOMPARE(dialog.commands, 0);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(values, 1);
    QCOMPARE(dialog.commands, 1);
    // A sent command runs at once.
    SendControlCommand(&control, kCommandId);
    QCOMPARE(dialog.commands, 2);
  }

  // The whole of a status text that names only part (the letters a paste
  // wrote otherwise) is the status bar's tooltip while that text shows.
  void theStatusBarsTooltipHoldsTheWholeOfAShortenedText() {
    QtUiHooks hooks;
    QStatusBar bar;
    hooks.SetStatusBar(&bar);
    hooks.ShowStatusText("Left out: U+00AD SOFT HYPHEN (and 1 more)");
    hooks.ShowWholeStatusText("Left out: U+00AD SOFT HYPHEN, U+200B ZERO WIDTH SPACE");
    QCOMPARE(bar.toolTip(), QString("Left out: U+00AD SOFT HYPHEN, U+200B ZERO WIDTH SPACE"));
    // A menu item's tip over it has no whole text; the letters' line back
    // has its own again.
    bar.showMessage("Opens a region");
    QCOMPARE(bar.toolTip(), QString());
    bar.showMessage("Left out: U+00AD SOFT HYPHEN (and 1 more)");
    QCOMPARE(bar.toolTip(), QString("Left out: U+00AD SOFT HYPHEN, U+200B ZERO WIDTH SPACE"));
    // Another status text takes it back.
    hooks.ShowStatusText("Ready");
    QCOMPARE(bar.toolTip(), QString());
  }

 private:
  std::unique_ptr<testing::RecordingUiHooks> ui_;
};

}  // namespace captrix

QTEST_MAIN(captrix::DialogBaseTest)
#include "dialog_base_test.moc"
