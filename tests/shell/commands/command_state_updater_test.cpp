// The accelerators' states as a key press finds them: asked for once a
// press, however far its override travels up the focus widget's parents,
// not for a modifier pressed alone, and again at the next press.
#include "shell/commands/command_state_updater.h"

#include <QAction>
#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>

#include "resources/command_ids.h"
#include "shell/commands/command_actions.h"
#include "shell/commands/command_router.h"

namespace captrix {

class CommandStateUpdaterTest : public QObject {
  Q_OBJECT

  // The chain's one target: Undo, counting the looks at its state.
  class UndoTarget : public CommandTarget {
   public:
    UndoTarget() {
      Commands().On(
          cmd::kUndo, [this] { ++runs; },
          [this](CommandState& state) {
            ++asked;
            state.enabled = enabled;
          });
    }
    int asked = 0;
    int runs = 0;
    bool enabled = false;
  };

  // A window whose focus lies three widgets deep, with the command actions
  // and their updater.
  struct Window {
    explicit Window(UndoTarget& target)
        : router([&target] { return std::vector<const CommandTarget*>{&target}; }) {
      auto* outer = new QWidget(&top);
      auto* middle = new QWidget(outer);
      focus = new QWidget(middle);
      focus->setFocusPolicy(Qt::StrongFocus);
      for (QWidget* parent : {static_cast<QWidget*>(&top), outer, middle}) {
        auto* layout = new QVBoxLayout(parent);
        layout->addWidget(parent == &top ? outer : parent == outer ? middle : focus);
      }
      actions = new CommandActions(&top, router);  // a child of the window
      new CommandStateUpdater(*actions);           // a child of the actions
      top.resize(200, 200);
      top.show();
      focus->setFocus();
    }
    QWidget top;
    QWidget* focus = nullptr;
    CommandRouter router;
    CommandActions* actions = nullptr;
  };

 private slots:
  void aKeyPressAsksOnceHoweverFarItsOverrideTravels() {
    UndoTarget target;
    Window window(target);
    QVERIFY(QTest::qWaitForWindowActive(&window.top));
    QCoreApplication::processEvents();
    target.asked = 0;
    QTest::keyClick(window.focus, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(target.asked, 1);
    QCOMPARE(target.runs, 0);
  }

  void aModifierAloneAsksNothing() {
    UndoTarget target;
    Window window(target);
    QVERIFY(QTest::qWaitForWindowActive(&window.top));
    QCoreApplication::processEvents();
    target.asked = 0;
    for (const Qt::Key key : {Qt::Key_Control, Qt::Key_Shift, Qt::Key_Alt}) {
      QTest::keyPress(window.focus, key);
      QTest::keyRelease(window.focus, key);
    }
    QCOMPARE(target.asked, 0);
  }

  void theNextPressOfTheSameKeyFindsTheStateOfItsMoment() {
    UndoTarget target;
    Window window(target);
    QVERIFY(QTest::qWaitForWindowActive(&window.top));
    QTest::keyClick(window.focus, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(target.runs, 0);
    target.enabled = true;
    QTest::keyClick(window.focus, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(target.runs, 1);
    target.enabled = false;
    QTest::keyClick(window.focus, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(target.runs, 1);
  }
};

}  // namespace captrix

QTEST_MAIN(captrix::CommandStateUpdaterTest)
#include "command_state_updater_test.moc"
