#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "resources/command_ids.h"
#include "shell/tool_dialogs/std_tool_dialog.h"
#include "shell/tool_dialogs/tool_dialog_state.h"
#include "shell/tool_dialogs/tool_messages.h"
#include "shell/tool_windows/tool_window_registry.h"
#include "shell/tool_windows/tree_window_module.h"

namespace captrix::testing {

// A standard tool dialog with an empty face whose change notice is the
// colour tool's.
class FakeToolDialog final : public TStdToolDialog {
 public:
  FakeToolDialog(QWidget* parent, int resource_id, const ToolDialogSettings* settings,
                 std::uint32_t flags)
      : TStdToolDialog(parent, resource_id, settings, flags) {
    resize(120, 80);
  }
  void NotifyChange() override { PostToClients(kWmColorChanged, 0, 0); }
};

// What a module's show operation was called with.
struct ShowCall {
  int flags = 0;
  ToolWindowShow from = ToolWindowShow::kMenu;
};

// The row of a fake tool dialog: its menu item `menu_text` at
// `menu_position` among the effect tools, reopened at `restore_order`.
constexpr ToolWindowRow FakeDialogRow(int command, std::string_view menu_text, int menu_position,
                                      int restore_order) {
  return {.command = command,
          .menu = {menu_text, ToolWindowMenuSection::kEffectTools, menu_position},
          .hint = "Shows a fake tool\nFake tool",
          .help = {{}, "A fake tool window. It shows an empty face."},
          .restore_order = restore_order};
}

// A tool dialog module: made on first show, shown by the flags, kept
// until the registry closes it; its row takes "Visible" and "Iconic" of
// `settings`.
class FakeDialogModule : public ToolWindowModule {
 public:
  FakeDialogModule(const ToolWindowRow& row, int resource_id, const ToolDialogSettings& settings)
      : ToolWindowModule(ToolDialogRow(row, settings)),
        resource_id_(resource_id),
        settings_(&settings) {}

  QWidget* Window() const override { return dialog_.data(); }
  TToolDialog* Dialog() const override { return dialog_.data(); }
  void ResetWindow() override { dialog_ = nullptr; }
  void Show(int flags, ToolWindowShow from) override {
    calls.push_back(ShowCall{flags, from});
    if (dialog_.isNull()) {
      // Owned by the main window until it closes for real.
      dialog_ = new FakeToolDialog(parent, resource_id_, settings_, kToolWindowFlags);
    }
    dialog_->ShowByFlags(flags);
  }

  QWidget* parent = nullptr;  // the main window
  std::vector<ShowCall> calls;

 private:
  int resource_id_;
  const ToolDialogSettings* settings_;
  QPointer<FakeToolDialog> dialog_;  // deletes itself when closed
};

// The colour window, which also runs the modal colour dialog.
class FakeColorModule final : public FakeDialogModule, public ModalColorChooser {
 public:
  FakeColorModule()
      : FakeDialogModule(FakeDialogRow(cmd::kColorWindow, "Fake &colour", 10, 10),
                         kColorToolResource, kColorDialogSettings) {}
  std::optional<std::uint32_t> RunModalColorDialog(QWidget*, std::uint32_t) override {
    return modal_answer;
  }
  // What the modal dialog answers.
  std::optional<std::uint32_t> modal_answer;
};

// The objects tree window: a plain tool window bound to a manager.
class FakeTreeModule final : public TreeWindowModule {
 public:
  QWidget* Window() const override { return window_.data(); }
  void ResetWindow() override { window_ = nullptr; }

  QWidget* parent = nullptr;  // the main window
  std::vector<TTreeManager*> shown_with;

 protected:
  void CreateOrShow(TTreeManager* manager) override {
    shown_with.push_back(manager);
    if (window_.isNull()) {
      window_ = new QWidget(parent, Qt::Tool);  // owned by the main window
      window_->setAttribute(Qt::WA_DeleteOnClose);
    }
    window_->show();
  }

 private:
  QPointer<QWidget> window_;
};

// All six, registered for their lifetime, their rows ordering them as
// the program's are ordered, their windows owned by `main_window`, which
// outlives them.
class FakeToolModules {
 public:
  explicit FakeToolModules(QWidget* main_window) {
    SetMainWindow(main_window);
    // From the last: the rows, not the registration, give the order.
    const std::array<ToolWindowModule*, 6> all = All();
    for (auto module = all.rbegin(); module != all.rend(); ++module) {
      RegisterToolWindow(*module);
    }
  }
  ~FakeToolModules() {
    for (const ToolWindowModule* module : All()) {
      UnregisterToolWindow(module);
    }
  }
  FakeToolModules(const FakeToolModules&) = delete;
  FakeToolModules& operator=(const FakeToolModules&) = delete;

  // The owner of the windows made from now on.
  void SetMainWindow(QWidget* main_window) {
    for (FakeDialogModule* module : Dialogs()) {
      module->parent = main_window;
    }
    tree.parent = main_window;
  }

  // The tool dialogs, the colour one first.
  std::array<FakeDialogModule*, 5> Dialogs() {
    return {&color, &sun, &flat_gradient, &linear_gradient, &texture};
  }
  // All six in the program's order.
  std::array<ToolWindowModule*, 6> All() {
    return {&color, &sun, &tree, &flat_gradient, &linear_gradient, &texture};
  }

  FakeColorModule color;
  FakeDialogModule sun{FakeDialogRow(cmd::kLightingWindow, "Fake &lighting", 20, 20),
                       kSunDialogResource, kSunDialogSettings};
  FakeTreeModule tree;
  FakeDialogModule flat_gradient{FakeDialogRow(cmd::kFlatGradientWindow, "Fake &4-point", 30, 40),
                                 kFlatGradientResource, kFlatGradientDialogSettings};
  FakeDialogModule linear_gradient{
      FakeDialogRow(cmd::kLinearGradientWindow, "Fake li&near", 40, 50), kLinearGradientResource,
      kLinearGradientDialogSettings};
  FakeDialogModule texture{FakeDialogRow(cmd::kTextureWindow, "Fake &texture", 50, 60),
                           kTextureDialogResource, kTextureDialogSettings};
};

}  // namespace captrix::testing
