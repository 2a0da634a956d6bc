// The tool dialogs offscreen: their stored place and state, closing and
// hiding, and the notices to their clients. Real minimising and window
// positions depend on the window manager; these tests check the stored keys
// and the flags.
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <memory>
#include <vector>

#include "engine/support/resource_strings.h"
#include "resources/string_table.h"
#include "shell/dialog_base/e_dialog.h"
#include "shell/support/window_owners.h"
#include "shell/tool_dialogs/owner_menu.h"
#include "shell/tool_dialogs/show_commands.h"
#include "shell/tool_dialogs/single_tool_window.h"
#include "shell/tool_dialogs/tool_dialog_state.h"
#include "shell/tool_dialogs/tool_window_partners.h"
#include "tests/shell/support/fake_tool_modules.h"
#include "tests/shell/support/recording_client.h"
#include "tests/support/memory_settings_store.h"

namespace captrix {
namespace {

using testing::FakeToolDialog;
using testing::RecordingClient;

constexpr int kResource = 4010;
constexpr const ToolDialogSettings& kSettings = kColorDialogSettings;

// A key of the section as stored, `absent` when it is not.
std::uint32_t Stored(const Setting<std::uint32_t>& key, std::uint32_t absent = 0xDEAD) {
  return IsSettingStored(key) ? ReadSetting(key) : absent;
}

void Store(const Setting<std::uint32_t>& key, std::uint32_t value) {
  WriteSetting(key, value);
}

// Runs the deletions that closed windows asked for.
void FlushDeletions() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool OnlyClosingNotices(const RecordingClient& client, std::intptr_t lparam) {
  if (client.notices.empty()) {
    return false;
  }
  for (const RecordingClient::Notice& notice : client.notices) {
    if (notice.message != kWmToolDialogClosed || notice.wparam != kResource ||
        notice.lparam != lparam) {
      return false;
    }
  }
  return true;
}

// A modal dialog that takes the tool windows as its partners while it is
// shown, as the effect list dialog does.
class PartnerHost final : public QDialog {
 public:
  explicit PartnerHost(QWidget* parent) : QDialog(parent) { resize(100, 60); }

 protected:
  void showEvent(QShowEvent* event) override {
    QDialog::showEvent(event);
    partners_.Join();
  }
  void hideEvent(QHideEvent* event) override {
    partners_.Leave();
    QDialog::hideEvent(event);
  }

 private:
  ToolWindowPartners partners_{*this};
};

// A button that counts its clicks, filling its window.
QPushButton* CountingButton(QWidget* window, int& clicks) {
  auto* button = new QPushButton(QStringLiteral("press"), window);  // a child of the window
  button->setGeometry(0, 0, 80, 40);
  QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
  return button;
}

// A click given to the window of `widget`, as the window system gives a
// person's, where Qt's modality applies.
void ClickThroughWindow(QWidget* widget) {
  QWidget* top = widget->window();
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {},
                    widget->mapTo(top, widget->rect().center()));
}

// The window a tool window is shown for: an effect's dialog, one owned by
// the Effects List, a tool window that is the Effects List's partner (with
// or without an effect's dialog as its client), or a window that is no
// dialog.
enum class Served { kDialog, kOwnedDialog, kPartnerToolWindow, kLinkedToolWindow, kNoDialog };

QString DescribeRect(const QRect& rect) {
  return QStringLiteral("%1,%2 %3x%4")
      .arg(rect.x())
      .arg(rect.y())
      .arg(rect.width())
      .arg(rect.height());
}

}  // namespace

class ToolDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { InstallStringTable(&resources::FindString); }

  void init() {
    store_ = std::make_unique<testing::MemorySettingsStore>();
    owner_ = std::make_unique<QWidget>();
  }

  void cleanup() {
    owner_.reset();
    FlushDeletions();
    store_.reset();
  }

  void storedPositionsAreUsedUnchangedAndOnlyDefaultsClamped_data() {
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("stored off the screen") << true << QPoint(-400, 5000);
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    QTest::newRow("default held within the screen")
        << false << QPoint(screen.width() - 10, screen.height() - 10);
  }

  void storedPositionsAreUsedUnchangedAndOnlyDefaultsClamped() {
    QFETCH(bool, stored);
    QFETCH(QPoint, expected);
    if (stored) {
      Store(kSettings.x_pos, static_cast<std::uint32_t>(-400));
      Store(kSettings.y_pos, 5000);
    }
    auto* dialog = Make(kToolWindowFlags);
    dialog->move(9000, 9000);  // where it was made
    dialog->Create();
    QCOMPARE(dialog->geometry().topLeft(), expected);
  }

  void aDialogWithoutSectionStartsOpenAndStoresNothing() {
    Store(kSettings.visible, 0);
    auto* dialog = new FakeToolDialog(owner_.get(), kResource, nullptr, kToolWindowFlags);
    QCOMPARE(dialog->Flags(), kToolWindowFlags & ~kTdPersistent & ~kTdIconic);
    dialog->ShowWindow(kSwShowNormal);
    dialog->close();
    QCOMPARE(Stored(kSettings.x_pos), 0xDEADu);
  }

  // "Visible" has one default, closed, for the dialog and the start-up
  // restore alike: a dialog made with nothing stored opens when shown.
  void aDialogWithNothingStoredIsClosedUntilShown() {
    auto* dialog = Make(kToolWindowFlags);
    QCOMPARE(dialog->Flags() & (kTdVisible | kTdIconic), 0u);
    dialog->ShowWindow(kSwShowNormal);
    QCOMPARE(dialog->Flags() & kTdVisible, kTdVisible);
  }

  void theSectionsStateIsReadIntoTheFlags() {
    Store(kSettings.iconic, 1);
    Store(kSettings.visible, 0);
    QCOMPARE(Make(kToolWindowFlags)->Flags(), kTdIconic | kTdPersistent | kTdCloseHides);
  }

  void closeWithCloseHidesHidesKeepsTheDialogAndPosts1129With0() {
    QPointer<FakeToolDialog> dialog = Make(kToolWindowFlags);
    RecordingClient client;
    dialog->AddClient(&client);
    dialog->ShowWindow(kSwShowNormal);
    QVERIFY(dialog->isVisible());

    dialog->SysCommand(kScClose);
    FlushDeletions();
    QVERIFY(!dialog.isNull());
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->Flags() & kTdVisible, 0u);
    QCoreApplication::processEvents();
    QVERIFY(OnlyClosingNotices(client, 0));
  }

  void closeWithoutCloseHidesDeletesTheDialogAndStoresItsState() {
    QPointer<FakeToolDialog> dialog = Make(kTdPersistent);
    RecordingClient client;
    dialog->AddClient(&client);
    dialog->ShowWindow(kSwShowNormal);
    dialog->move(30, 40);  // the outer top-left corner, frame included

    dialog->SysCommand(kScClose);
    FlushDeletions();
    QVERIFY(dialog.isNull());
    QCOMPARE(Stored(kSettings.x_pos), 30u);
    QCOMPARE(Stored(kSettings.y_pos), 40u);
    QCOMPARE(Stored(kSettings.visible), 1u);
    QCOMPARE(Stored(kSettings.iconic), 0u);
    QCoreApplication::processEvents();
    QVERIFY(OnlyClosingNotices(client, 0));
  }

  void aDialogOpenedAndClosedAHundredTimesStaysWhereItWas() {
    Store(kSettings.x_pos, 200);
    Store(kSettings.y_pos, 150);
    QPoint client;
    QPoint frame;
    for (int cycle = 0; cycle < 100; ++cycle) {
      QPointer<FakeToolDialog> dialog = Make(kTdPersistent);
      dialog->ShowWindow(kSwShowNormal);
      QCoreApplication::processEvents();
      if (cycle == 0) {
        client = dialog->geometry().topLeft();
        frame = dialog->frameGeometry().topLeft();
        // The stored place is the outer corner, frame included.
        QCOMPARE(frame, QPoint(200, 150));
      }
      QCOMPARE(dialog->geometry().topLeft(), client);
      QCOMPARE(dialog->frameGeometry().topLeft(), frame);
      dialog->SysCommand(kScClose);
      FlushDeletions();
      QVERIFY(dialog.isNull());
    }
    QCOMPARE(Stored(kSettings.x_pos), 200u);
    QCOMPARE(Stored(kSettings.y_pos), 150u);
  }

  void okWithTwoClientsHidesOnlyAfterBothLeft() {
    FakeToolDialog* dialog = Make(kToolWindowFlags);
    RecordingClient first;
    RecordingClient second;
    first.leaves_on_close = dialog;
    second.leaves_on_close = dialog;
    dialog->AddClient(&first);
    dialog->AddClient(&second);
    dialog->ShowWindow(kSwShowNormal);

    dialog->CmOk();
    QVERIFY2(dialog->isVisible(), "the clients have not answered yet");
    QCoreApplication::processEvents();
    QVERIFY(dialog->Clients().empty());
    QVERIFY(!dialog->isVisible());
    QCOMPARE(first.notices.front().lparam, std::intptr_t{1});
    QCOMPARE(second.notices.front().lparam, std::intptr_t{1});
  }

  void okWithoutClientsHidesAtOnceAndApplyPostsToTheClients() {
    FakeToolDialog* dialog = Make(kToolWindowFlags);
    dialog->ShowWindow(kSwShowNormal);
    dialog->CmOk();
    QVERIFY(!dialog->isVisible());

    RecordingClient client;
    dialog->AddClient(&client);
    dialog->ShowWindow(kSwShowNormal);
    QVERIFY(dialog->ControlCommand(kIdApplyButton));
    dialog->NotifyChange();
    QCoreApplication::processEvents();
    QCOMPARE(client.notices.size(), std::size_t{2});
    QCOMPARE(client.notices[0].message, kWmToolDialogApply);
    QCOMPARE(client.notices[0].wparam, std::uintptr_t{kResource});
    QCOMPARE(client.notices[1].message, kWmColorChanged);
    QVERIFY(dialog->isVisible());
  }

  void plainButtonsEndTheDialogWithoutNotices() {
    QPointer<FakeToolDialog> dialog = Make(kTdPlainButtons | kTdVisible);
    RecordingClient client;
    dialog->AddClient(&client);
    dialog->ShowWindow(kSwShowNormal);
    dialog->CmOk();
    FlushDeletions();
    QVERIFY(dialog.isNull());
    QCoreApplication::processEvents();
    QVERIFY(client.notices.empty());
  }

  void clientsAreKeptOnceAndDeletedOnesAreDropped() {
    FakeToolDialog* dialog = Make(kToolWindowFlags);
    RecordingClient kept;
    auto gone = std::make_unique<RecordingClient>();
    dialog->AddClient(&kept);
    dialog->AddClient(&kept);
    dialog->AddClient(nullptr);
    dialog->AddClient(gone.get());
    QCOMPARE(dialog->Clients().size(), std::size_t{2});
    gone.reset();
    dialog->PostToClients(kWmToolDialogApply, kResource, 0);
    QCOMPARE(dialog->Clients(), std::vector<QWidget*>{&kept});
    QCoreApplication::processEvents();
    QCOMPARE(kept.notices.size(), std::size_t{1});

    dialog->ShowWindow(kSwShowNormal);
    dialog->RemoveClient(nullptr);
    QVERIFY(dialog->isVisible());
    QWidget* const several[] = {&kept, nullptr, &kept};
    dialog->SetClients(several);
    QCOMPARE(dialog->Clients(), std::vector<QWidget*>{&kept});
    dialog->RemoveClient(&kept);
    QVERIFY2(!dialog->isVisible(), "the last client left");
  }

  void exitingWhileMinimisedStoresIconicAndVisible() {
    FakeToolDialog* dialog = Make(kToolWindowFlags);
    dialog->ShowWindow(kSwShowMinimized);
    QCOMPARE(dialog->Flags() & (kTdVisible | kTdIconic), kTdVisible | kTdIconic);
    dialog->close();
    QCOMPARE(Stored(kSettings.iconic), 1u);
    QCOMPARE(Stored(kSettings.visible), 1u);

    FakeToolDialog* hidden = Make(kToolWindowFlags);
    hidden->ShowWindow(kSwShowNormal);
    hidden->ShowWindow(kSwHide);
    hidden->close();
    QCOMPARE(Stored(kSettings.visible), 0u);
  }

  void maximiseAndRestoreChangeNoFlag() {
    FakeToolDialog* dialog = Make(kToolWindowFlags);
    dialog->ShowWindow(kSwShowMinimized);
    const std::uint32_t flags = dialog->Flags();
    dialog->ShowWindow(kSwRestore);
    QCOMPARE(dialog->Flags(), flags);
    dialog->ShowWindow(kSwMaximize);
    QCOMPARE(dialog->Flags(), flags);
  }

  void theStateFollowsWhatOthersDoToTheWindow() {
    FakeToolDialog* dialog = Make(kToolWindowFlags);
    RecordingClient client;
    dialog->AddClient(&client);
    dialog->show();
    QCOMPARE(dialog->Flags() & (kTdVisible | kTdIconic), kTdVisible);
    dialog->setWindowState(Qt::WindowMinimized);
    QCOMPARE(dialog->Flags() & (kTdVisible | kTdIconic), kTdVisible | kTdIconic);
    dialog->setWindowState(Qt::WindowNoState);
    QCOMPARE(dialog->Flags() & (kTdVisible | kTdIconic), kTdVisible);
    dialog->hide();
    QCOMPARE(dialog->Flags() & kTdVisible, 0u);
    QCoreApplication::processEvents();
    QVERIFY(OnlyClosingNotices(client, 0));
  }

  void showingPullsTheWindowOntoTheScreen() {
    Store(kSettings.x_pos, static_cast<std::uint32_t>(-400));
    Store(kSettings.y_pos, 0);
    FakeToolDialog* dialog = Make(kToolWindowFlags);
    dialog->ShowWindow(kSwShowNormal);
    const QRect screen = dialog->screen()->availableGeometry();
    QCOMPARE(dialog->frameGeometry().topLeft(), screen.topLeft() + QPoint(1, 1));
  }

  // Stored less than its frame's height over the bottom edge: the window
  // comes back wholly on the screen, frame included, though the frame is
  // known only once the window system has framed it and the window's own
  // place only with the move of its client area into that frame.
  void aPlaceStoredOverTheBottomByLessThanTheFrameComesBackWhole() {
    // The frame of a window of the same kind, shown once and hidden again
    // (a hidden window's frame stands in for no other's).
    FakeToolDialog* measured = Make(kToolWindowFlags);
    measured->ShowWindow(kSwShowNormal);
    QVERIFY(QTest::qWaitForWindowExposed(measured));
    const QMargins frame = measured->windowHandle()->frameMargins();
    const QSize outer = measured->frameGeometry().size();
    const QRect screen = measured->screen()->availableGeometry();
    measured->ShowWindow(kSwHide);
    QVERIFY(frame.top() > 0);

    // Its last row one past the screen's: within the frame's height.
    Store(kSettings.x_pos, 100);
    Store(kSettings.y_pos, static_cast<std::uint32_t>(screen.bottom() + 2 - outer.height()));
    FakeToolDialog* dialog = Make(kToolWindowFlags);
    dialog->ShowWindow(kSwShowNormal);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QTRY_COMPARE(dialog->frameGeometry(),
                 QRect(QPoint(100, screen.bottom() - outer.height()), outer));
  }

  // With no stored place, tool windows open wholly on the screen, clear of
  // the main window's title and menu bars, and not over one another.
  void withNoStoredPlaceToolWindowsOpenApartAndClearOfTheMenuBar() {
    QMainWindow main_window;
    main_window.menuBar()->addMenu(QStringLiteral("&File"));
    main_window.setCentralWidget(new QWidget(&main_window));  // owned by the main window
    main_window.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&main_window));
    const QRect screen = main_window.screen()->availableGeometry();
    const QMenuBar* menu_bar = main_window.menuBar();
    const QRect bars(main_window.frameGeometry().topLeft(),
                     QPoint(main_window.frameGeometry().right(),
                            menu_bar->mapToGlobal(QPoint(0, menu_bar->height() - 1)).y()));
    std::vector<QRect> opened;
    for (const ToolDialogSettings* section :
         {&kColorDialogSettings, &kSunDialogSettings, &kFlatGradientDialogSettings}) {
      auto* dialog = new FakeToolDialog(&main_window, kResource, section, kToolWindowFlags);
      dialog->ShowWindow(kSwShowNormal);
      QVERIFY(QTest::qWaitForWindowExposed(dialog));
      const QRect outer = dialog->frameGeometry();
      QVERIFY2(screen.adjusted(1, 1, -1, -1).contains(outer), qPrintable(DescribeRect(outer)));
      QVERIFY2(!outer.intersects(bars), qPrintable(DescribeRect(outer)));
      for (const QRect& other : opened) {
        QVERIFY2(!outer.intersects(other), qPrintable(DescribeRect(outer)));
      }
      opened.push_back(outer);
    }
  }

  // A tool window shown for a client in an effect's dialog or in a tool
  // window linked to one, as its module shows it: beside that window where
  // its place would cover it or the dialog that owns it (the Effects List,
  // with its OK), else where its place is.
  void aToolWindowShownForADialogOpensBesideIt_data() {
    QTest::addColumn<QPoint>("stored");  // the outer top-left corner
    QTest::addColumn<Served>("served_kind");
    QTest::addColumn<bool>("moved");
    QTest::newRow("stored over the dialog's buttons")
        << QPoint(150, 330) << Served::kDialog << true;
    QTest::newRow("stored clear of the dialog") << QPoint(600, 20) << Served::kDialog << false;
    QTest::newRow("stored over the owner's OK, clear of the dialog")
        << QPoint(150, 330) << Served::kOwnedDialog << true;
    QTest::newRow("for a tool window, stored over the owner's OK")
        << QPoint(150, 330) << Served::kPartnerToolWindow << true;
    QTest::newRow("for a tool window, stored over its client's dialog")
        << QPoint(150, 430) << Served::kLinkedToolWindow << true;
    QTest::newRow("for a window that is no dialog")
        << QPoint(150, 330) << Served::kNoDialog << false;
  }
  void aToolWindowShownForADialogOpensBesideIt() {
    QFETCH(QPoint, stored);
    QFETCH(Served, served_kind);
    QFETCH(bool, moved);
    QMainWindow main_window;
    // The Effects List: a modal dialog with its OK in its lower row, whose
    // partners the tool windows are.
    PartnerHost owner(&main_window);
    owner.setGeometry(100, 100, 300, 280);
    auto* ok = new QPushButton(QStringLiteral("OK"), &owner);  // a child of the dialog
    ok->setGeometry(100, 240, 80, 30);
    std::unique_ptr<QWidget> served;
    switch (served_kind) {
      case Served::kDialog:
        served = std::make_unique<QDialog>(&main_window);
        served->setGeometry(100, 100, 300, 280);
        break;
      case Served::kOwnedDialog:
        served = std::make_unique<QDialog>(&owner);
        served->setGeometry(420, 100, 300, 280);
        break;
      case Served::kPartnerToolWindow:
      case Served::kLinkedToolWindow:
        served = std::make_unique<FakeToolDialog>(&main_window, kSunDialogResource,
                                                  &kSunDialogSettings, kToolWindowFlags);
        served->setGeometry(420, 100, 300, 280);
        break;
      case Served::kNoDialog:
        served = std::make_unique<QWidget>(nullptr, Qt::Window);
        served->setGeometry(100, 100, 300, 280);
        break;
    }
    if (served_kind == Served::kOwnedDialog || served_kind == Served::kPartnerToolWindow ||
        served_kind == Served::kLinkedToolWindow) {
      owner.show();
      QVERIFY(QTest::qWaitForWindowExposed(&owner));
    }
    served->show();
    QVERIFY(QTest::qWaitForWindowExposed(served.get()));
    // The effect's dialog below the Effects List, linked to the served
    // tool window by its box.
    QDialog linked(&owner);
    linked.setGeometry(100, 400, 300, 150);
    if (served_kind == Served::kLinkedToolWindow) {
      linked.show();
      QVERIFY(QTest::qWaitForWindowExposed(&linked));
      static_cast<FakeToolDialog*>(served.get())->AddClient(new QPushButton(&linked));
    }
    auto* client = new QPushButton(served.get());  // the dialog's colour box
    Store(kSettings.x_pos, static_cast<std::uint32_t>(stored.x()));
    Store(kSettings.y_pos, static_cast<std::uint32_t>(stored.y()));
    SingleToolWindow<FakeToolDialog> window;
    FakeToolDialog* tool = window.Show(
        client, kShowActivated, false,
        [&](bool) {
          return new FakeToolDialog(&main_window, kResource, &kSettings, kToolWindowFlags);
        },
        [](FakeToolDialog&) {});
    QVERIFY(QTest::qWaitForWindowExposed(tool));
    const QRect outer = tool->frameGeometry();
    if (moved) {
      QVERIFY2(!outer.intersects(served->frameGeometry()), qPrintable(DescribeRect(outer)));
      QVERIFY2(!outer.intersects(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())),
               qPrintable(DescribeRect(outer)));
      QVERIFY2(!linked.isVisible() || !outer.intersects(linked.frameGeometry()),
               qPrintable(DescribeRect(outer)));
      QVERIFY(tool->screen()->availableGeometry().contains(outer));
    } else {
      QCOMPARE(outer.topLeft(), stored);
    }
    tool->close();
    served.reset();
  }

  void aModalPartnerDialogBlocksItsOwnerButNotTheToolWindows() {
    QMainWindow main_window;
    int main_clicks = 0;
    main_window.setCentralWidget(CountingButton(&main_window, main_clicks));
    main_window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main_window));
    // One tool window open before the dialog, one opened while it runs.
    int open_clicks = 0;
    int later_clicks = 0;
    auto* open_tool = new FakeToolDialog(&main_window, kResource, &kSettings, kToolWindowFlags);
    auto* later_tool =
        new FakeToolDialog(&main_window, kSunDialogResource, &kSunDialogSettings, kToolWindowFlags);
    QPushButton* open_button = CountingButton(open_tool, open_clicks);
    QPushButton* later_button = CountingButton(later_tool, later_clicks);
    open_tool->ShowWindow(kSwShowNormal);
    QVERIFY(QTest::qWaitForWindowExposed(open_tool));

    PartnerHost host(&main_window);
    QTimer::singleShot(0, &host, [&] {
      later_tool->ShowWindow(kSwShowNormal);
      for (QPushButton* button :
           {open_button, later_button, static_cast<QPushButton*>(main_window.centralWidget())}) {
        ClickThroughWindow(button);
      }
      host.accept();
    });
    host.exec();
    QCOMPARE(open_clicks, 1);
    QCOMPARE(later_clicks, 1);
    QCOMPARE(main_clicks, 0);
    // The dialog gone, the tool windows are the main window's again.
    for (FakeToolDialog* tool : {open_tool, later_tool}) {
      QCOMPARE(tool->windowHandle()->transientParent(), main_window.windowHandle());
    }
    ClickThroughWindow(main_window.centralWidget());
    QCOMPARE(main_clicks, 1);
  }

  // A partner dialog opened from a tool window (so owned by it) does not
  // take that tool window as its partner, which would make each own the
  // other; the other tool windows become its partners as ever.
  void aPartnerDialogOwnedByAToolWindowLeavesItWithItsOwner() {
    QMainWindow main_window;
    main_window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main_window));
    auto* opener = new FakeToolDialog(&main_window, kResource, &kSettings, kToolWindowFlags);
    auto* other =
        new FakeToolDialog(&main_window, kSunDialogResource, &kSunDialogSettings, kToolWindowFlags);
    for (FakeToolDialog* tool : {opener, other}) {
      tool->ShowWindow(kSwShowNormal);
      QVERIFY(QTest::qWaitForWindowExposed(tool));
    }
    PartnerHost host(opener);
    QWindow* opener_owner = nullptr;
    QWindow* other_owner = nullptr;
    QTimer::singleShot(0, &host, [&] {
      opener_owner = opener->windowHandle()->transientParent();
      other_owner = other->windowHandle()->transientParent();
      if (opener_owner == host.windowHandle()) {
        // Undone, so that closing the dialog does not search it for good.
        opener->windowHandle()->setTransientParent(main_window.windowHandle());
      }
      host.accept();
    });
    host.exec();
    QCOMPARE(opener_owner, main_window.windowHandle());
    QCOMPARE(other_owner, host.windowHandle());
    QVERIFY(!IsOwnedBy(*opener, host));
  }

  void theOwnerMenuItemSwitchesBetweenItsForms() {
    QMainWindow main_window;
    QMenu* windows = main_window.menuBar()->addMenu(QStringLiteral("&Windows"));
    auto* show_item = new QAction(QStringLiteral("Show tool"), &main_window);  // owned by it
    show_item->setData(3001);
    auto* hide_item = new QAction(QStringLiteral("old"), &main_window);  // owned by it
    hide_item->setData(3002);
    windows->addAction(show_item);

    QVERIFY(SwitchMenuItem(&main_window, 3001, 3002, QStringLiteral("Hide tool")));
    QCOMPARE(windows->actions(), QList<QAction*>{hide_item});
    QCOMPARE(hide_item->text(), QStringLiteral("Hide tool"));
    QVERIFY(SwitchMenuItem(&main_window, 3002, 3001, QStringLiteral("Show tool")));
    QCOMPARE(windows->actions(), QList<QAction*>{show_item});
    QVERIFY(!SwitchMenuItem(&main_window, 3002, 3001, QStringLiteral("Show tool")));
  }

 private:
  // A dialog owned by the test's main window until it closes for real.
  FakeToolDialog* Make(std::uint32_t flags) {
    return new FakeToolDialog(owner_.get(), kResource, &kSettings, flags);
  }

  std::unique_ptr<testing::MemorySettingsStore> store_;
  std::unique_ptr<QWidget> owner_;
};

}  // namespace captrix

QTEST_MAIN(captrix::ToolDialogTest)
#include "tool_dialog_test.moc"
