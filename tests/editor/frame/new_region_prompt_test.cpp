// The new-region prompt offscreen: what it proposes, what it answers, and
// the limits of its fields.
#include "editor/frame/new_region_prompt.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

namespace captrix {

// Each private slot runs as one Qt Test case. Every prompt is built with a null parent, so it
// stands alone as its own top-level dialog.
class NewRegionPromptTest : public QObject {
  Q_OBJECT

 private slots:
  void proposesTheNameAndSizeAndAnswersWhatWasTyped() {
    // The constructor takes a parent, a proposed name, a width and a height, and fills the three
    // fields with them before anything is typed.
    NewRegionPrompt prompt(nullptr, "Region3", 720, 576);
    QCOMPARE(prompt.NameField().text(), QStringLiteral("Region3"));
    QCOMPARE(prompt.WidthField().value(), 720);
    QCOMPARE(prompt.HeightField().value(), 576);
    prompt.NameField().setText(QStringLiteral("Lower third"));
    // The answer carries 4 rather than the 2 that was set, so the answer never reports a width
    // below 4.
    prompt.WidthField().setValue(2);  // below the smallest region
    prompt.HeightField().setValue(100);
    const NewRegionAnswer answer = prompt.Answer();
    QCOMPARE(answer.name, std::string("Lower third"));
    QCOMPARE(answer.width, 4);
    QCOMPARE(answer.height, 100);
  }

  void anEmptyNameCannotBeConfirmed() {
    NewRegionPrompt prompt(nullptr, "Region1", 640, 480);
    // The OK button is reached through the prompt's first QDialogButtonBox child, the same button
    // a user would press.
    QPushButton* ok = prompt.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    QVERIFY(ok->isEnabled());
    // The button is checked straight after clearing, with no event loop pass, so OK is disabled as
    // soon as the name field becomes empty.
    prompt.NameField().clear();
    QVERIFY(!ok->isEnabled());
  }

  void runAnswersOnOkAndNothingOnCancel() {
    // RunNewRegionPrompt blocks in a modal loop, so the reply is scheduled on a zero timer. It
    // fires once that loop is spinning and the prompt is the active modal widget.
    QTimer::singleShot(0, [] {
      auto* prompt = dynamic_cast<NewRegionPrompt*>(QApplication::activeModalWidget());
      QVERIFY(prompt != nullptr);
      prompt->accept();
    });
    // Accepting without touching any field answers exactly what was proposed.
    const std::optional<NewRegionAnswer> accepted =
        RunNewRegionPrompt(nullptr, "Region2", 320, 240);
    QVERIFY(accepted.has_value());
    QCOMPARE(accepted->name, std::string("Region2"));
    QCOMPARE(accepted->width, 320);

    // Closing the prompt rather than accepting counts as cancelling, and the run then returns an
    // empty optional.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    QVERIFY(!RunNewRegionPrompt(nullptr, "Region2", 320, 240).has_value());
  }
};

}  // namespace captrix

// Creates the application object that the widget tests need and runs every slot of the class in
// order.
QTEST_MAIN(captrix::NewRegionPromptTest)
#include "new_region_prompt_test.moc"
