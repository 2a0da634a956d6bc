// The tool-window registry over fake modules: reopening at start-up, the
// menu commands' toggle and check mark, and closing at the end.
#include "shell/tool_windows/tool_window_registry.h"

#include <QtTest>
#include <memory>

#include "engine/support/resource_strings.h"
#include "resources/command_ids.h"
#include "resources/string_table.h"
#include "tests/shell/support/fake_tool_modules.h"
#include "tests/support/memory_settings_store.h"

namespace captrix {
namespace {

using testing::FakeToolModules;

// A key as stored, `absent` when it is not.
std::uint32_t Stored(const Setting<std::uint32_t>& key, std::uint32_t absent) {
  // Returns `absent` when the key was never written, so a test can tell a stored 0 from no write
  // at all. For example, `Stored(key, 9)` gives 9 if `CloseToolWindows` left the key alone.
  return IsSettingStored(key) ? ReadSetting(key) : absent;
}

// The commands of the registered tool windows, in their order.
std::vector<int> Commands() {
  // Lists the rows in the registry's own order, which the tests below show to be restore order and
  // not menu order.
  std::vector<int> commands;
  for (const ToolWindowRow& row : RegisteredToolWindows()) {
    commands.push_back(row.command);
  }
  return commands;
}

// A window reopened at `restore_order` that notes in `order` when it is
// shown and when the registry makes it forget its window; it leaves the
// registry when it goes.
class OrderedModule final : public ToolWindowModule {
 public:
  // Builds the module's row from only a command and a restore order, laid over `section`'s
  // settings keys. `order` is held by reference, so the test's vector must be declared before the
  // module and outlive it.
  OrderedModule(int command, int restore_order, const ToolDialogSettings& section,
                std::vector<int>& order)
      : ToolWindowModule(
            ToolDialogRow({.command = command, .restore_order = restore_order}, section)),
        order_(order) {}
  // Takes itself out of the registry on destruction, so a module on the test's stack never stays
  // registered after the test returns. The test may already have unregistered it, and this second
  // call is expected to do nothing.
  ~OrderedModule() override { UnregisterToolWindow(this); }
  QWidget* Window() const override { return window_.get(); }
  // Records the command before dropping the window. The close test then compares this record with
  // the restore order.
  void ResetWindow() override {
    order_.push_back(Row().command);
    window_.reset();
  }
  // Ignores the flags and where the show comes from. Each call records the command and makes a
  // fresh window, so a second show would replace the first window.
  void Show(int /*show_flags*/, ToolWindowShow /*from*/) override {
    order_.push_back(Row().command);
    window_ = std::make_unique<QWidget>();
  }

 private:
  // A reference into the test's vector, shared by every module of one test, so the entries
  // interleave in call order.
  std::vector<int>& order_;
  std::unique_ptr<QWidget> window_;
};

// A window known by its row alone; it leaves the registry when it goes.
class RowModule final : public ToolWindowModule {
 public:
  using ToolWindowModule::ToolWindowModule;
  // Unregisters on destruction, as `OrderedModule` does, so the vector of these modules in the
  // menu-order test leaves the registry empty.
  ~RowModule() override { UnregisterToolWindow(this); }
  QWidget* Window() const override { return nullptr; }
  void ResetWindow() override {}
  void Show(int /*show_flags*/, ToolWindowShow /*from*/) override {}
};

}  // namespace

// `init` rebuilds the settings store, the main window and the fake modules for every test.
// `cleanup` tears them down, so no setting or registration reaches the next test.
class ToolWindowRegistryTest : public QObject {
  Q_OBJECT

 private slots:
  // The string table is installed once for the whole run, not per test.
  void initTestCase() { InstallStringTable(&resources::FindString); }

  // A fresh in-memory store per test means every test starts with no stored settings; the first
  // test depends on that.
  void init() {
    store_ = std::make_unique<testing::MemorySettingsStore>();
    main_window_ = std::make_unique<QWidget>();
    modules_ = std::make_unique<FakeToolModules>(main_window_.get());
  }

  // Modules go before the main window they were given. Then posted deferred deletes are run so
  // that windows closed with `deleteLater` are really gone before the store is dropped.
  void cleanup() {
    modules_.reset();
    main_window_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    store_.reset();
  }

  // With an empty store only the objects tree comes back, shown once with no tree manager. Every
  // other tool window is never created.
  void withNoSettingsOnlyTheObjectsTreeOpens() {
    RestoreToolWindows();
    QVERIFY(modules_->tree.Window() != nullptr);
    QVERIFY(IsToolWindowVisible(cmd::kObjectsTree));
    QCOMPARE(modules_->tree.shown_with, std::vector<TTreeManager*>{nullptr});
    for (const ToolWindowModule* module : std::initializer_list<const ToolWindowModule*>{
             &modules_->color, &modules_->sun, &modules_->flat_gradient, &modules_->linear_gradient,
             &modules_->texture}) {
      QVERIFY(module->Window() == nullptr);
    }
  }

  // Visible plus iconic restores the colour window with flags 0, not activated, and marks it
  // visible but unchecked. The first toggle shows it normally and checks it. The second only hides
  // it and keeps the window. Storing the tree as hidden keeps it from being made at all.
  void aToolSavedMinimisedComesBackMinimisedAndTheCommandShowsItNormally() {
    WriteSetting(kColorDialogSettings.visible, 1);
    WriteSetting(kColorDialogSettings.iconic, 1);
    WriteSetting(kTreeWindowVisible, 0);
    RestoreToolWindows();
    QCOMPARE(modules_->color.calls.size(), std::size_t{1});
    QCOMPARE(modules_->color.calls[0].flags, 0);
    QVERIFY(modules_->color.calls[0].from == ToolWindowShow::kRestore);
    QVERIFY(modules_->tree.Window() == nullptr);
    QVERIFY(IsToolWindowVisible(cmd::kColorWindow));
    QVERIFY(IsToolWindowIconic(cmd::kColorWindow));
    QVERIFY2(!IsToolWindowChecked(cmd::kColorWindow), "no check mark while minimised");

    ToggleToolWindow(cmd::kColorWindow);
    QCOMPARE(modules_->color.calls.back().flags, kShowActivated);
    QVERIFY(modules_->color.calls.back().from == ToolWindowShow::kMenu);
    QVERIFY(!IsToolWindowIconic(cmd::kColorWindow));
    QVERIFY(IsToolWindowChecked(cmd::kColorWindow));

    ToggleToolWindow(cmd::kColorWindow);
    QVERIFY(!IsToolWindowVisible(cmd::kColorWindow));
    QVERIFY2(modules_->color.Window() != nullptr, "hiding keeps the window");
  }

  // The same show is reported as `kRestore` when it comes from start-up and as `kMenu` when it
  // comes from `ShowToolWindow`.
  void theModuleHearsWhetherTheRestoreOrTheMenuShowsIt() {
    WriteSetting(kSunDialogSettings.visible, 1);
    RestoreToolWindows();
    QCOMPARE(modules_->sun.calls.back().flags, kShowActivated);
    QVERIFY(modules_->sun.calls.back().from == ToolWindowShow::kRestore);
    ShowToolWindow(cmd::kLightingWindow, true, kShowActivated);
    QVERIFY(modules_->sun.calls.back().from == ToolWindowShow::kMenu);
  }

  // Hiding a window that was never made neither calls its module nor creates it. This holds for
  // the objects tree too. The first show then creates the window and checks its command.
  void hidingANeverCreatedToolDoesNothingAndShowingCreatesIt() {
    ShowToolWindow(cmd::kTextureWindow, false, kShowActivated);
    ShowToolWindow(cmd::kObjectsTree, false, kShowActivated);
    QVERIFY(modules_->texture.calls.empty());
    QVERIFY(modules_->texture.Window() == nullptr);
    QVERIFY(!IsToolWindowVisible(cmd::kTextureWindow));
    QVERIFY(!IsToolWindowIconic(cmd::kTextureWindow));

    ShowToolWindow(cmd::kTextureWindow, true, kShowActivated);
    QVERIFY(modules_->texture.Window() != nullptr);
    QVERIFY(IsToolWindowChecked(cmd::kTextureWindow));
  }

  // Unlike a minimised tool window, the tree toggles straight to shown and checked. Toggling again
  // hides it without destroying the window.
  void theTreeWindowToggles() {
    ToggleToolWindow(cmd::kObjectsTree);
    QVERIFY(IsToolWindowChecked(cmd::kObjectsTree));
    QVERIFY(!IsToolWindowIconic(cmd::kObjectsTree));
    ToggleToolWindow(cmd::kObjectsTree);
    QVERIFY(!IsToolWindowVisible(cmd::kObjectsTree));
    QVERIFY(modules_->tree.Window() != nullptr);
  }

  void closingClosesEveryWindowOnceAndStoresWhatWasOpen() {
    // Flags 0 shows it minimised, so closing must store it as both visible and iconic.
    ShowToolWindow(cmd::kFlatGradientWindow, true, 0);  // minimised
    ShowToolWindow(cmd::kTextureWindow, true, kShowActivated);
    ShowToolWindow(cmd::kTextureWindow, false, kShowActivated);
    ShowToolWindow(cmd::kObjectsTree, true, kShowActivated);
    // A `QPointer` is used because the tree window is deleted later through a deferred delete, not
    // at once.
    QPointer<QWidget> tree = modules_->tree.Window();

    CloseToolWindows();
    QVERIFY(modules_->flat_gradient.Window() == nullptr);
    QVERIFY(modules_->texture.Window() == nullptr);
    QVERIFY(modules_->tree.Window() == nullptr);
    // The sentinel 9 proves each key was written by the close, not merely left absent.
    QCOMPARE(Stored(kFlatGradientDialogSettings.visible, 9), 1u);
    QCOMPARE(Stored(kFlatGradientDialogSettings.iconic, 9), 1u);
    QCOMPARE(Stored(kTextureDialogSettings.visible, 9), 0u);
    // Only after the posted deferred deletes run is the tree window gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(tree.isNull());

    // A second close finds nothing open and must not fail.
    CloseToolWindows();
    QVERIFY(!IsToolWindowVisible(cmd::kFlatGradientWindow));
  }

  // The fake modules register colour, lighting, tree, flat gradient, linear gradient, texture. Row
  // 2, the tree, is the one that reactivates the main window.
  void commandsNameTheirToolWindowsAndUnregisteredOnesAreMissing() {
    QCOMPARE(Commands(), (std::vector<int>{cmd::kColorWindow, cmd::kLightingWindow,
                                           cmd::kObjectsTree, cmd::kFlatGradientWindow,
                                           cmd::kLinearGradientWindow, cmd::kTextureWindow}));
    QVERIFY(RegisteredToolWindows()[2].reactivates_main_window);
    QVERIFY(!IsToolWindowRegistered(cmd::kMainToolbar));
    QVERIFY(IsToolWindowRegistered(cmd::kLightingWindow));
    // Dropping the fake modules unregisters all of them.
    modules_.reset();
    QVERIFY(!IsToolWindowRegistered(cmd::kLightingWindow));
    QVERIFY(Commands().empty());
    // With nothing registered, restoring and toggling do nothing, and the modal colour chooser
    // gives no colour.
    RestoreToolWindows();
    ToggleToolWindow(cmd::kLightingWindow);
    QVERIFY(!IsToolWindowVisible(cmd::kObjectsTree));
    QCOMPARE(ChooseColorModally(nullptr, 0x123456), std::optional<std::uint32_t>());
  }

  // Restore orders 10, 20, 20 and 30 decide the order, not declaration or registration. The tie at
  // 20 goes to the window registered first, lighting before tree. Closing walks the same order.
  void windowsAreRestoredAndClosedInTheirRowsOrder() {
    modules_.reset();
    std::vector<int> order;
    // Texture is declared and registered first but has the highest restore order, so it comes
    // last.
    OrderedModule texture(cmd::kTextureWindow, 30, kTextureDialogSettings, order);
    OrderedModule colour(cmd::kColorWindow, 10, kColorDialogSettings, order);
    OrderedModule lighting(cmd::kLightingWindow, 20, kSunDialogSettings, order);
    // Of one order with the lighting window, registered after it.
    OrderedModule tree(cmd::kObjectsTree, 20, kSunDialogSettings, order);
    // Each window is stored as visible so that the restore shows every one of them.
    for (OrderedModule* module : {&texture, &colour, &lighting, &tree}) {
      WriteSetting(module->Row().visible, 1);
      RegisterToolWindow(module);
    }
    // A second module of a window takes the first one's place; taking the
    // first away then leaves it.
    OrderedModule other_colour(cmd::kColorWindow, 10, kColorDialogSettings, order);
    // Registering a second module for the colour command replaces the first. Unregistering the
    // replaced module then leaves the new one in place.
    RegisterToolWindow(&other_colour);
    UnregisterToolWindow(&colour);
    const std::vector<int> restored{cmd::kColorWindow, cmd::kLightingWindow, cmd::kObjectsTree,
                                    cmd::kTextureWindow};
    QCOMPARE(Commands(), restored);

    RestoreToolWindows();
    QCOMPARE(order, restored);
    QVERIFY(other_colour.Window() != nullptr);
    order.clear();
    CloseToolWindows();
    QCOMPARE(order, restored);
    // Unregistering explicitly empties the registry before the destructors run their own
    // unregister.
    for (const OrderedModule* module : {&texture, &other_colour, &lighting, &tree}) {
      UnregisterToolWindow(module);
    }
    QVERIFY(Commands().empty());
  }

  // Menu order puts the `kRegionWindows` section first, then sorts by place within a section.
  // Texture at 5 comes before the two at 7. Between colour and lighting, which tie at 7, the lower
  // restore order wins: colour 2 before lighting 4. `Commands()` by restore order 1 to 4 gives
  // texture, colour, tree, lighting.
  void theMenuOrderIsBySectionThenPlace() {
    modules_.reset();
    using Section = ToolWindowMenuSection;
    // Registered in this order. The lighting window stands in the colour
    // window's place: after it, as they are restored.
    const ToolWindowRow rows[] = {
        {.command = cmd::kLightingWindow,
         .menu = {"&Lighting", Section::kEffectTools, 7},
         .restore_order = 4},
        {.command = cmd::kObjectsTree,
         .menu = {"&Objects tree", Section::kRegionWindows, 9},
         .restore_order = 3},
        {.command = cmd::kColorWindow,
         .menu = {"&Color", Section::kEffectTools, 7},
         .restore_order = 2},
        {.command = cmd::kTextureWindow,
         .menu = {"&Texture", Section::kEffectTools, 5},
         .restore_order = 1},
    };
    // The modules are owned by this vector, so their destructors unregister them when the test
    // returns.
    std::vector<std::unique_ptr<RowModule>> modules;
    for (const ToolWindowRow& row : rows) {
      modules.push_back(std::make_unique<RowModule>(row));
      RegisterToolWindow(modules.back().get());
    }
    std::vector<int> menu;
    for (const ToolWindowRow& row : RegisteredToolWindowsInMenuOrder()) {
      menu.push_back(row.command);
    }
    QCOMPARE(menu, (std::vector<int>{cmd::kObjectsTree, cmd::kTextureWindow, cmd::kColorWindow,
                                     cmd::kLightingWindow}));
    QCOMPARE(Commands(), (std::vector<int>{cmd::kTextureWindow, cmd::kColorWindow,
                                           cmd::kObjectsTree, cmd::kLightingWindow}));
  }

 private:
  std::unique_ptr<testing::MemorySettingsStore> store_;
  std::unique_ptr<QWidget> main_window_;
  std::unique_ptr<FakeToolModules> modules_;
};

}  // namespace captrix

QTEST_MAIN(captrix::ToolWindowRegistryTest)
#include "tool_window_registry_test.moc"
