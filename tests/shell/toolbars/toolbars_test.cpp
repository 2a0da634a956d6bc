// The docking toolbars offscreen: built from their tables and the stored
// places, moved, floated, closed from their caption and saved.
#include <QAction>
#include <QMainWindow>
#include <QToolBar>
#include <QtTest>
#include <memory>
#include <optional>

#include "engine/support/resource_strings.h"
#include "resources/command_ids.h"
#include "resources/string_table.h"
#include "shell/commands/command_actions.h"
#include "shell/commands/command_router.h"
#include "shell/tool_windows/tool_window_registry.h"
#include "shell/toolbars/toolbar_manager.h"
#include "tests/shell/support/fake_board_device.h"
#include "tests/shell/support/fake_tool_modules.h"
#include "tests/support/memory_settings_store.h"

namespace captrix {
namespace {

// Every action that is not a separator counts as a button.
std::pair<int, int> CountGadgets(const QToolBar& bar) {
  int buttons = 0;
  int separators = 0;
  for (const QAction* action : bar.actions()) {
    ++(action->isSeparator() ? separators : buttons);
  }
  return {buttons, separators};
}

}  // namespace

// Each test builds a new frame, router, actions and manager over an empty store. The tree module
// is registered first, so the Objects bar can find its row.
class ToolbarsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { InstallStringTable(&resources::FindString); }

  void init() {
    store_ = std::make_unique<testing::MemorySettingsStore>();
    // The Objects bar's last button is the objects tree window's command,
    // whose action the window's row makes.
    RegisterToolWindow(&tree_);
    MakeFrame();
  }

  // The frame is dropped before the tree is unregistered and before the store goes.
  void cleanup() {
    DropFrame();
    UnregisterToolWindow(&tree_);
    store_.reset();
  }

  // These are the same counts as the gadget table test, checked here on the built bar's actions.
  void theMainBarsButtonsFollowTheBoard_data() {
    QTest::addColumn<int>("board");  // 0 none, 1 open with roll and crawl, 2 open without
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("separators");
    QTest::newRow("no board device") << 0 << 18 << 5;
    QTest::newRow("roll and crawl allowed") << 1 << 22 << 6;
    QTest::newRow("roll and crawl not allowed") << 2 << 20 << 6;
  }

  void theMainBarsButtonsFollowTheBoard() {
    QFETCH(int, board);
    QFETCH(int, buttons);
    QFETCH(int, separators);
    // The device exists only inside this test. Its second flag allows roll and crawl only in the
    // case coded 1.
    std::optional<testing::FakeBoardDevice> device;
    if (board != 0) {
      device.emplace(true, board == 1);
    }
    BuildToolbars(manager_.get(), true);
    ToolbarDock* main_tools = FindToolbar(manager_.get(), cmd::kMainToolbar)->Window();
    QVERIFY(main_tools != nullptr);
    QCOMPARE(CountGadgets(*main_tools->Bar()), std::make_pair(buttons, separators));
    // Toolbar buttons use the same actions as the menus, and those actions take their icons from
    // the glyphs.
    QVERIFY2(main_tools->Bar()->actions().contains(actions_->Action(cmd::kNewRegion)),
             "the buttons share the menus' actions");
    QVERIFY(!actions_->Action(cmd::kNewRegion)->icon().isNull());
  }

  // With nothing stored, the main bar docks at the top and Objects at the bottom. The tree button
  // carries the tree command's tooltip. Finding the bar by "objects" fails, so the title lookup is
  // case-sensitive.
  void withoutStoredPlacesBothBarsShowAtTheTopAndTheBottom() {
    BuildToolbars(manager_.get(), true);
    QCOMPARE(manager_->Toolbars().size(), std::size_t{2});
    const TToolbarDescr* main_tools = FindToolbar(manager_.get(), cmd::kMainToolbar);
    const TToolbarDescr* objects = FindToolbarByTitle(manager_.get(), "Objects");
    QVERIFY(IsToolbarVisible(main_tools));
    QVERIFY(IsToolbarVisible(objects));
    QCOMPARE(frame_->dockWidgetArea(main_tools->Window()), Qt::TopDockWidgetArea);
    QCOMPARE(frame_->dockWidgetArea(objects->Window()), Qt::BottomDockWidgetArea);
    QCOMPARE(main_tools->Window()->windowTitle(), QStringLiteral("Main tools"));
    QCOMPARE(CountGadgets(*objects->Window()->Bar()), std::make_pair(15, 2));
    const QAction* tree = objects->Window()->Bar()->actions().back();
    QCOMPARE(tree, actions_->Action(cmd::kObjectsTree));
    QCOMPARE(tree->toolTip(), QStringLiteral("Objects Tree"));
    QCOMPARE(objects->Window()->Bar()->font().pointSize(), 10);
    QVERIFY(FindToolbarByTitle(manager_.get(), "objects") == nullptr);
  }

  // The frame is rebuilt after the tree is unregistered, so the actions are made without its row
  // and the bar has one button fewer, 14.
  void withNoObjectsTreeWindowTheObjectsBarLeavesItsButtonOut() {
    DropFrame();
    UnregisterToolWindow(&tree_);
    MakeFrame();
    BuildToolbars(manager_.get(), true);
    const TToolbarDescr* objects = FindToolbar(manager_.get(), cmd::kObjectsToolbar);
    QCOMPARE(CountGadgets(*objects->Window()->Bar()), std::make_pair(14, 2));
  }

  // Docking on the left and saving stores location 3 for Objects, while the untouched main bar
  // keeps location 1, the top. A rebuilt frame puts Objects back on the left with a vertical bar.
  void objectsMovedToTheLeftComesBackOnTheLeft() {
    BuildToolbars(manager_.get(), true);
    ToolbarDock* objects = FindToolbar(manager_.get(), cmd::kObjectsToolbar)->Window();
    frame_->addDockWidget(Qt::LeftDockWidgetArea, objects);  // as a drag does
    SaveToolbarLayout(manager_.get());
    QCOMPARE(ReadSetting(kObjectLocationSetting), 3u);
    QCOMPARE(ReadSetting(kObjectVisibleSetting), 1u);
    QCOMPARE(ReadSetting(kMainLocationSetting), 1u);

    DropFrame();
    MakeFrame();
    BuildToolbars(manager_.get(), true);
    objects = FindToolbar(manager_.get(), cmd::kObjectsToolbar)->Window();
    QCOMPARE(frame_->dockWidgetArea(objects), Qt::LeftDockWidgetArea);
    QCOMPARE(objects->Bar()->orientation(), Qt::Vertical);
  }

  // Location 0 builds the bar floating at the stored left and top. Closing it from its caption and
  // saving stores it as hidden but keeps it floating at the same place, with a right edge beyond
  // its left.
  void aToolbarClosedFromItsFloatingCaptionIsStoredHiddenAndFloating() {
    WriteSetting(kObjectLocationSetting, 0);
    WriteSetting(kObjectLeftSetting, 120);
    WriteSetting(kObjectTopSetting, 80);
    BuildToolbars(manager_.get(), true);
    ToolbarDock* objects = FindToolbar(manager_.get(), cmd::kObjectsToolbar)->Window();
    QVERIFY(objects->isFloating());
    QCOMPARE(objects->pos(), QPoint(120, 80));
    QVERIFY(objects->features().testFlag(QDockWidget::DockWidgetClosable));

    QVERIFY(objects->close());
    SaveToolbarLayout(manager_.get());
    QCOMPARE(ReadSetting(kObjectVisibleSetting), 0u);
    QCOMPARE(ReadSetting(kObjectLocationSetting), 0u);
    QCOMPARE(ReadSetting(kObjectLeftSetting), 120u);
    QCOMPARE(ReadSetting(kObjectTopSetting), 80u);
    QVERIFY(ReadSetting(kObjectRightSetting) > 120u);
  }

  // Docked along the top, the bar spans the frame. Once floated it shrinks to its own size hint,
  // which is still at least as wide as the bar's own hint.
  void aBarFloatedOutOfItsDockTakesItsOwnSize() {
    BuildToolbars(manager_.get(), true);
    ToolbarDock* main_tools = FindToolbar(manager_.get(), cmd::kMainToolbar)->Window();
    frame_->resize(1280, 480);
    QTRY_VERIFY(main_tools->width() > 1000);  // docked along the whole top edge
    main_tools->setFloating(true);            // as a drag out of the dock does
    QTRY_VERIFY(main_tools->width() < 1000);
    QCOMPARE(main_tools->size(), main_tools->sizeHint());
    QVERIFY(main_tools->width() >= main_tools->Bar()->sizeHint().width());
  }

  // Hiding and showing a floating bar keeps the place the user moved it to, 200,150, not the
  // stored 40,30. A docked bar returns to its dock area.
  void togglingABarOffAndOnBringsItBackWhereItWas() {
    WriteSetting(kMainLocationSetting, 0);
    WriteSetting(kMainLeftSetting, 40);
    WriteSetting(kMainTopSetting, 30);
    BuildToolbars(manager_.get(), true);
    ToolbarDock* main_tools = FindToolbar(manager_.get(), cmd::kMainToolbar)->Window();
    main_tools->move(200, 150);  // the user moved it
    ShowToolbar(manager_.get(), cmd::kMainToolbar, false);
    QVERIFY(!IsToolbarVisible(FindToolbar(manager_.get(), cmd::kMainToolbar)));
    ShowToolbar(manager_.get(), cmd::kMainToolbar, true);
    QVERIFY(main_tools->isFloating());
    QCOMPARE(main_tools->pos(), QPoint(200, 150));

    ShowToolbar(manager_.get(), cmd::kObjectsToolbar, false);
    ShowToolbar(manager_.get(), cmd::kObjectsToolbar, true);
    QCOMPARE(frame_->dockWidgetArea(FindToolbar(manager_.get(), cmd::kObjectsToolbar)->Window()),
             Qt::BottomDockWidgetArea);
  }

  // A bar stored as hidden is still created but not shown. An unknown location code, 9, falls back
  // to the bar's default, the bottom.
  void storedHiddenBarsAreMadeButNotShownAndAnUnknownLocationKeepsTheDefault() {
    WriteSetting(kMainVisibleSetting, 0);
    WriteSetting(kObjectLocationSetting, 9);
    BuildToolbars(manager_.get(), true);
    const TToolbarDescr* main_tools = FindToolbar(manager_.get(), cmd::kMainToolbar);
    QVERIFY(IsToolbarCreated(main_tools));
    QVERIFY(!IsToolbarVisible(main_tools));
    QCOMPARE(FindToolbar(manager_.get(), cmd::kObjectsToolbar)->Location(), kToolbarBottom);
  }

  // A descriptor with no gadgets never gets a window, even when asked to show. The null descriptor
  // is not kept, so the manager holds one bar.
  void aBarWithoutGadgetsMakesNoWindow() {
    auto descr = std::make_unique<TToolbarDescr>(4711, "Empty", kToolbarTop, Rect{});
    TToolbarDescr* empty = descr.get();
    manager_->AppendToolbar(std::move(descr));
    manager_->AppendToolbar(nullptr);
    manager_->CreateToolbars();
    ShowToolbar(manager_.get(), 4711, true);
    QVERIFY(!IsToolbarCreated(empty));
    QCOMPARE(manager_->Toolbars().size(), std::size_t{1});
  }

 private:
  // The router must exist before the actions that take it. The actions are a child of the frame
  // and die with it. The frame is shown so that dock areas and sizes are real.
  void MakeFrame() {
    frame_ = std::make_unique<QMainWindow>();
    frame_->setCentralWidget(new QWidget);  // owned by the frame
    router_ = std::make_unique<CommandRouter>([] { return std::vector<const CommandTarget*>{}; });
    actions_ = new CommandActions(frame_.get(), *router_);  // a child of the frame
    manager_ = std::make_unique<TToolbarManager>(frame_.get(), actions_);
    frame_->resize(640, 480);
    frame_->show();
  }

  // The manager goes first because it uses the frame and actions. Deleting the frame deletes the
  // actions, and the router goes last because the actions were given it.
  void DropFrame() {
    manager_.reset();
    frame_.reset();
    router_.reset();
  }

  // Lives as long as the test object. `init` and `cleanup` register it and unregister it around
  // each test.
  testing::FakeTreeModule tree_;
  std::unique_ptr<testing::MemorySettingsStore> store_;
  std::unique_ptr<CommandRouter> router_;
  std::unique_ptr<QMainWindow> frame_;
  // Not owned here: the frame deletes it.
  CommandActions* actions_ = nullptr;
  std::unique_ptr<TToolbarManager> manager_;
};

}  // namespace captrix

QTEST_MAIN(captrix::ToolbarsTest)
#include "toolbars_test.moc"
