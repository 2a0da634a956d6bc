// The about box and the start dialog offscreen.
#include <QAbstractButton>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <functional>

#include "engine/support/resource_strings.h"
#include "resources/string_table.h"
#include "shell/about/about_dialog.h"
#include "shell/about/start_dialog.h"
#include "shell/widgets/www_control.h"

namespace captrix {
namespace {

namespace ad = about_dialog;
namespace sd = start_dialog;

// TVersionInfo finds each value under this prefix followed by a field name, as in every key of
// kFullBlock.
constexpr std::string_view kPrefix = "\\StringFileInfo\\000004b0\\";
constexpr VersionEntry kFullBlock[] = {
    {"\\StringFileInfo\\000004b0\\ProductName", "Captrix"},
    {"\\StringFileInfo\\000004b0\\ProductVersion", "2.5"},
    {"\\StringFileInfo\\000004b0\\CompanyName", "Marvont-Zub"},
    {"\\StringFileInfo\\000004b0\\LegalCopyright", "(c) Marvont-Zub"},
    {"\\StringFileInfo\\000004b0\\SpecialThanks", "Everyone"},
    {"\\StringFileInfo\\000004b0\\HTTPsite", "https://captrix.example/"},
};

// Runs `steps` on the modal dialog once it shows.
void WhenModalShows(std::function<void(QWidget*)> steps) {
  // The zero-delay timer fires once an event loop runs, and in these tests that is the modal
  // dialog's own. activeModalWidget is then the dialog. A failed QVERIFY returns only from the
  // lambda.
  QTimer::singleShot(0, [steps = std::move(steps)] {
    QWidget* modal = QApplication::activeModalWidget();
    QVERIFY(modal != nullptr);
    steps(modal);
  });
}

template <typename T>
T* ControlOf(TEDialog& dialog, int id) {
  // qobject_cast gives null if the control with that id is of another type.
  return qobject_cast<T*>(dialog.Control(id));
}

// Clicks a radio button or check box on its indicator, which the click
// must hit.
void ClickIndicator(QAbstractButton* button) {
  // Clicks at x = 6 and half the button's height, e.g. y = 10 for a 20-pixel-high button.
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

}  // namespace

class AboutStartDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // The string table must be installed before any dialog is built, because titles and default
  // texts such as "Technical support" are looked up through it.
  void initTestCase() { InstallStringTable(&resources::FindString); }

  void aboutShowsTheVersionBlockAndKeepsTextsOfMissingValues() {
    const TVersionInfo version(kFullBlock, kPrefix);
    CaptrixAboutDlg dialog(nullptr, version);
    dialog.Create();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("About Captrix"));
    QCOMPARE(dialog.ItemText(ad::kProductId), QStringLiteral("Captrix"));
    QCOMPARE(dialog.ItemText(ad::kVersionId), QStringLiteral("Version 2.5"));
    QCOMPARE(dialog.ItemText(ad::kCompanyId), QStringLiteral("Marvont-Zub"));
    QCOMPARE(dialog.ItemText(ad::kCopyrightId), QStringLiteral("(c) Marvont-Zub"));
    QCOMPARE(dialog.ItemText(ad::kSpecialThanksId), QStringLiteral("Everyone"));
    // The block has no "TechSupport": the control keeps its own text.
    QCOMPARE(dialog.ItemText(ad::kTechSupportId), QStringLiteral("Technical support"));
    auto* link = dynamic_cast<TEwwwControl*>(dialog.Control(ad::kWebSiteId));
    QVERIFY(link != nullptr);
    QCOMPARE(link->Text(), QStringLiteral("https://captrix.example/"));
  }

  // The click is queued before Execute starts; Execute returns the id of the button that closed
  // the dialog.
  void okClosesTheAboutBox() {
    const TVersionInfo version(kFullBlock, kPrefix);
    CaptrixAboutDlg dialog(nullptr, version);
    WhenModalShows([](QWidget* modal) {
      auto& shown = *dynamic_cast<TEDialog*>(modal);
      QTest::mouseClick(ControlOf<QAbstractButton>(shown, kIdOkButton), Qt::LeftButton);
    });
    QCOMPARE(dialog.Execute(), kIdOkButton);
  }

  // Before any click, New Region is checked, the do-not-show box is clear, ShowAgain is 1 and
  // Choice is 0.
  void startDialogStartsOnNewRegionUnderItsWelcome() {
    const TVersionInfo version(kFullBlock, kPrefix);
    TAppStartDialog dialog(nullptr, version);
    dialog.Create();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Welcome to Captrix"));
    QVERIFY(ControlOf<QRadioButton>(dialog, sd::kNewRegionId)->isChecked());
    QVERIFY(!ControlOf<QCheckBox>(dialog, sd::kDoNotShowAgainId)->isChecked());
    QCOMPARE(dialog.ShowAgain(), std::uint8_t{1});
    QCOMPARE(dialog.Choice(), 0);
  }

  void startDialogAnswersAreTakenAsItCloses() {
    struct Case {
      int radio;
      bool do_not_show;
      int button;
      int choice;
    };
    // Exit maps to choice 4, Open Session to 3 and Open Copy to 2. The Cancel case shows that
    // Choice and ShowAgain are still taken when the dialog is cancelled.
    const Case cases[] = {
        {sd::kExitId, true, kIdOkButton, 4},
        {sd::kOpenSessionId, false, kIdOkButton, 3},
        {sd::kOpenCopyId, true, kIdCancelButton, 2},
    };
    const TVersionInfo version(kFullBlock, kPrefix);
    for (const Case& c : cases) {
      TAppStartDialog dialog(nullptr, version);
      // c is captured by reference; the timer fires inside this iteration's Execute, while c is
      // still the current case.
      WhenModalShows([&c](QWidget* modal) {
        auto& shown = *dynamic_cast<TEDialog*>(modal);
        ClickIndicator(ControlOf<QRadioButton>(shown, c.radio));
        if (c.do_not_show) {
          ClickIndicator(ControlOf<QCheckBox>(shown, sd::kDoNotShowAgainId));
        }
        QTest::mouseClick(ControlOf<QAbstractButton>(shown, c.button), Qt::LeftButton);
      });
      QCOMPARE(dialog.Execute(), c.button);
      QCOMPARE(dialog.Choice(), c.choice);
      QCOMPARE(dialog.ShowAgain(), static_cast<std::uint8_t>(c.do_not_show ? 0 : 1));
    }
  }

  // The start dialog comes up centred over the main window, and stays so
  // while the main window still takes its size and place (the window
  // manager maximising it a moment later), wherever that ends.
  void startDialogIsCentredOverTheMainWindowAsItSettles() {
    const TVersionInfo version(kFullBlock, kPrefix);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // A small window, the whole available screen, and an offset window, applied one after another.
    const QRect settled[] = {QRect(0, 0, 400, 300), screen,
                             QRect(screen.left() + 50, screen.top() + 40, 520, 400)};
    QWidget main;
    main.setGeometry(QRect(10, 10, 300, 200));
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    TAppStartDialog dialog(&main, version);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const auto centred = [&] {
      const QPoint off = dialog.frameGeometry().center() - main.frameGeometry().center();
      // Centres may differ by up to 2 pixels in Manhattan distance to allow for rounding when
      // centring odd sizes.
      return off.manhattanLength() <= 2;
    };
    QVERIFY(centred());
    for (const QRect& place : settled) {
      main.setGeometry(place);
      // QTRY_VERIFY2 polls until the dialog is centred or a timeout passes, and reports the
      // dialog's last position on failure.
      QTRY_VERIFY2(centred(), qPrintable(QStringLiteral("the dialog at %1,%2")
                                             .arg(dialog.frameGeometry().x())
                                             .arg(dialog.frameGeometry().y())));
    }
  }

  // Moved by the person, the dialog stays where it was put when the main
  // window moves afterwards.
  void startDialogMovedByThePersonStaysThere() {
    const TVersionInfo version(kFullBlock, kPrefix);
    QWidget main;
    main.setGeometry(QRect(10, 10, 600, 400));
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    TAppStartDialog dialog(&main, version);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // As the window manager moves it at the person's drag: the window
    // system reports the move.
    const QPoint put = dialog.frameGeometry().topLeft() + QPoint(70, 50);
    // Moving the window handle's frame stands for the window system reporting a drag.
    dialog.windowHandle()->setFramePosition(put);
    QTRY_COMPARE(dialog.frameGeometry().topLeft(), put);
    main.setGeometry(QRect(120, 90, 500, 380));
    // Events are processed once after the main window moves, and the dialog must still be at the
    // place it was put.
    QCoreApplication::processEvents();
    QCOMPARE(dialog.frameGeometry().topLeft(), put);
  }

  // RunAppStartDialog returns an answer only when OK closes the dialog. Cancel gives none, even
  // with the box ticked.
  void runningTheStartDialogAnswersOnlyOnOk() {
    WhenModalShows([](QWidget* modal) {
      auto& shown = *dynamic_cast<TEDialog*>(modal);
      ClickIndicator(ControlOf<QRadioButton>(shown, sd::kExitId));
      ClickIndicator(ControlOf<QCheckBox>(shown, sd::kDoNotShowAgainId));
      QTest::mouseClick(ControlOf<QAbstractButton>(shown, kIdOkButton), Qt::LeftButton);
    });
    const std::optional<StartDialogAnswer> answer = RunAppStartDialog(nullptr);
    QVERIFY(answer.has_value());
    QCOMPARE(answer->choice, 4);
    QVERIFY(answer->do_not_show_again);

    WhenModalShows([](QWidget* modal) {
      auto& shown = *dynamic_cast<TEDialog*>(modal);
      ClickIndicator(ControlOf<QCheckBox>(shown, sd::kDoNotShowAgainId));
      QTest::mouseClick(ControlOf<QAbstractButton>(shown, kIdCancelButton), Qt::LeftButton);
    });
    QVERIFY(!RunAppStartDialog(nullptr).has_value());
  }
};

}  // namespace captrix

// QTEST_MAIN creates the application and runs each private slot. The moc include is needed because
// the Q_OBJECT class is declared in this file.
QTEST_MAIN(captrix::AboutStartDialogsTest)
#include "about_start_dialogs_test.moc"
