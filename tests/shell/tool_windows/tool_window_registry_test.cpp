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
  return IsSettingStored(key) ? ReadSetting(key) : absent;
}

}  // namespace

class ToolWindowRegistryTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { InstallStringTable(&resources::FindString); }

  void init() {
    store_ = std::make_unique<testing::MemorySettingsStore>();
    main_window_ = std::make_unique<QWidget>();
    modules_ = std::make_unique<FakeToolModules>(main_window_.get());
  }

  void cleanup() {
    modules_.reset();
    main_window_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    store_.reset();
  }

  void withNoSettingsOnlyTheObjectsTreeOpens() {
    RestoreToolWindows();
    QVERIFY(modules_->tree.Window() != nullptr);
    QVERIFY(IsToolWindowVisible(ToolWindow::kObjectsTree));
    QCOMPARE(modules_->tree.shown_with, std::vector<TTreeManager*>{nullptr});
    for (const ToolWindowModule* module : std::initializer_list<const ToolWindowModule*>{
             &modules_->color, &modules_->sun, &modules_->flat_gradient, &modules_->linear_gradient,
             &modules_->texture}) {
      QVERIFY(module->Window() == nullptr);
    }
  }

  void aToolSavedMinimisedComesBackMinimisedAndTheCommandShowsItNormally() {
    WriteSetting(kColorDialogSettings.visible, 1);
    WriteSetting(kColorDialogSettings.iconic, 1);
    WriteSetting(kTreeWindowVisible, 0);
    RestoreToolWindows();
    QCOMPARE(modules_->color.calls.size(), std::size_t{1});
    QCOMPARE(modules_->color.calls[0].flags, 0);
    QCOMPARE(modules_->color.calls[0].client, static_cast<QWidget*>(nullptr));
    QCOMPARE(modules_->color.calls[0].arguments, (std::vector<std::int64_t>{0, 4010, 0x1B, 0}));
    QVERIFY(modules_->tree.Window() == nullptr);
    QVERIFY(IsToolWindowVisible(ToolWindow::kColor));
    QVERIFY(IsToolWindowIconic(ToolWindow::kColor));
    QVERIFY2(!IsToolWindowChecked(ToolWindow::kColor), "no check mark while minimised");

    ToggleToolWindow(ToolWindow::kColor);
    QCOMPARE(modules_->color.calls.back().flags, 1);
    QVERIFY(!IsToolWindowIconic(ToolWindow::kColor));
    QVERIFY(IsToolWindowChecked(ToolWindow::kColor));

    ToggleToolWindow(ToolWindow::kColor);
    QVERIFY(!IsToolWindowVisible(ToolWindow::kColor));
    QVERIFY2(modules_->color.Window() != nullptr, "hiding keeps the window");
  }

  void lightingIsRestoredWithItsStartValuesAndOpenedFromTheMenuWithItsOwn() {
    WriteSetting(kSunDialogSettings.visible, 1);
    RestoreToolWindows();
    QCOMPARE(modules_->sun.calls.back().flags, 1);
    QCOMPARE(modules_->sun.calls.back().arguments,
             (std::vector<std::int64_t>{0, 135, 25, 100, 10}));
    ShowToolWindow(ToolWindow::kSun, true, 1);
    QVERIFY2(modules_->sun.calls.back().arguments.empty(), "the menu keeps the window's lights");
  }

  void hidingANeverCreatedToolDoesNothingAndShowingCreatesIt() {
    ShowToolWindow(ToolWindow::kTexture, false, 1);
    ShowToolWindow(ToolWindow::kObjectsTree, false, 1);
    QVERIFY(modules_->texture.calls.empty());
    QVERIFY(modules_->texture.Window() == nullptr);
    QVERIFY(!IsToolWindowVisible(ToolWindow::kTexture));
    QVERIFY(!IsToolWindowIconic(ToolWindow::kTexture));

    ShowToolWindow(ToolWindow::kTexture, true, 1);
    QVERIFY(modules_->texture.Window() != nullptr);
    QVERIFY(IsToolWindowChecked(ToolWindow::kTexture));
  }

  void theTreeWindowToggles() {
    ToggleToolWindow(ToolWindow::kObjectsTree);
    QVERIFY(IsToolWindowChecked(ToolWindow::kObjectsTree));
    QVERIFY(!IsToolWindowIconic(ToolWindow::kObjectsTree));
    ToggleToolWindow(ToolWindow::kObjectsTree);
    QVERIFY(!IsToolWindowVisible(ToolWindow::kObjectsTree));
    QVERIFY(modules_->tree.Window() != nullptr);
  }

  void closingClosesEveryWindowOnceAndStoresWhatWasOpen() {
    ShowToolWindow(ToolWindow::kFlatGradient, true, 0);
    ShowToolWindow(ToolWindow::kTexture, true, 1);
    ShowToolWindow(ToolWindow::kTexture, false, 1);
    ShowToolWindow(ToolWindow::kObjectsTree, true, 1);
    QPointer<QWidget> tree = modules_->tree.Window();

    CloseToolWindows();
    QVERIFY(modules_->flat_gradient.Window() == nullptr);
    QVERIFY(modules_->texture.Window() == nullptr);
    QVERIFY(modules_->tree.Window() == nullptr);
    QCOMPARE(Stored(kFlatGradientDialogSettings.visible, 9), 1u);
    QCOMPARE(Stored(kFlatGradientDialogSettings.iconic, 9), 1u);
    QCOMPARE(Stored(kTextureDialogSettings.visible, 9), 0u);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(tree.isNull());

    CloseToolWindows();
    QVERIFY(!IsToolWindowVisible(ToolWindow::kFlatGradient));
  }

  void commandsMapToTheirToolWindowsAndUnregisteredOnesAreMissing() {
    QCOMPARE(ToolWindowOfCommand(cmd::kObjectsTree), std::optional(ToolWindow::kObjectsTree));
    QCOMPARE(ToolWindowOfCommand(cmd::kTextureWindow), std::optional(ToolWindow::kTexture));
    QCOMPARE(ToolWindowOfCommand(cmd::kMainToolbar), std::optional<ToolWindow>());
    QVERIFY(IsToolWindowRegistered(ToolWindow::kSun));
    modules_.reset();
    QVERIFY(!IsToolWindowRegistered(ToolWindow::kSun));
    RestoreToolWindows();
    ToggleToolWindow(ToolWindow::kSun);
    QVERIFY(!IsToolWindowVisible(ToolWindow::kObjectsTree));
  }

 private:
  std::unique_ptr<testing::MemorySettingsStore> store_;
  std::unique_ptr<QWidget> main_window_;
  std::unique_ptr<FakeToolModules> modules_;
};

}  // namespace captrix

QTEST_MAIN(captrix::ToolWindowRegistryTest)
#include "tool_window_registry_test.moc"
