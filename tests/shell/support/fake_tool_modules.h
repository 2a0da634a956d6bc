#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <optional>
#include <string>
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

// A tool dialog module: made on first show, shown by the flags, kept
// until the registry closes it.
class FakeDialogModule : public ToolWindowModule {
 public:
  FakeDialogModule(int command, int resource_id, const ToolDialogSettings& settings)
      : ToolWindowModule(ToolDialogRow(command, settings)),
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
      : FakeDialogModule(cmd::kColorWindow, kColorToolResource, kColorDialogSettings) {}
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

// All six, registered for their lifetime in the program's order, their
// windows owned by `main_window`, which outlives them.
class FakeToolModules {
 public:
  explicit FakeToolModules(QWidget* main_window) {
    SetMainWindow(main_window);
    for (ToolWindowModule* module : All()) {
      RegisterToolWindow(module);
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

  // The five tool dialogs, the colour one first.
  std::array<FakeDialogModule*, 5> Dialogs() {
    return {&color, &sun, &flat_gradient, &linear_gradient, &texture};
  }
  // All six in the program's order.
  std::array<ToolWindowModule*, 6> All() {
    return {&color, &sun, &tree, &flat_gradient, &linear_gradient, &texture};
  }

  FakeColorModule color;
  FakeDialogModule sun{cmd::kLightingWindow, kSunDialogResource, kSunDialogSettings};
  FakeTreeModule tree;
  FakeDialogModule flat_gradient{cmd::kFlatGradientWindow, kFlatGradientResource,
                                 kFlatGradientDialogSettings};
  FakeDialogModule linear_gradient{cmd::kLinearGradientWindow, kLinearGradientResource,
                                   kLinearGradientDialogSettings};
  FakeDialogModule texture{cmd::kTextureWindow, kTextureDialogResource, kTextureDialogSettings};
};

}  // namespace captrix::testing
