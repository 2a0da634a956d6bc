#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "shell/tool_dialogs/std_tool_dialog.h"
#include "shell/tool_dialogs/tool_dialog_state.h"
#include "shell/tool_dialogs/tool_messages.h"
#include "shell/tool_windows/tool_window_modules.h"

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
  QWidget* client = nullptr;
  int flags = 0;
  std::vector<std::int64_t> arguments;
};

// The single-instance handling the tool modules share: made on first
// show, shown by the flags, kept until the registry closes it.
class FakeDialogHolder {
 public:
  FakeDialogHolder(int resource_id, const ToolDialogSettings& settings)
      : resource_id_(resource_id), settings_(&settings) {}

  TToolDialog* Current() const { return dialog_.data(); }
  void Forget() { dialog_ = nullptr; }
  void Show(QWidget* client, int flags, std::vector<std::int64_t> arguments) {
    calls.push_back(ShowCall{client, flags, std::move(arguments)});
    if (dialog_.isNull()) {
      // Owned by the main window until it closes for real.
      dialog_ = new FakeToolDialog(parent, resource_id_, settings_, kToolWindowFlags);
    }
    dialog_->AddClient(client);
    dialog_->ShowByFlags(flags);
  }

  QWidget* parent = nullptr;  // the main window
  std::vector<ShowCall> calls;

 private:
  int resource_id_;
  const ToolDialogSettings* settings_;
  QPointer<FakeToolDialog> dialog_;  // deletes itself when closed
};

class FakeColorModule final : public ColorToolModule, public FakeDialogHolder {
 public:
  FakeColorModule() : FakeDialogHolder(4010, kColorDialogSettings) {}
  QWidget* Window() const override { return Current(); }
  TToolDialog* Dialog() const override { return Current(); }
  void ResetWindow() override { Forget(); }
  void ShowColorDialog(QWidget* client, int flags, std::uint32_t colour, int resource_id,
                       std::uint32_t dialog_flags, bool recreate) override {
    Show(client, flags, {colour, resource_id, dialog_flags, recreate ? 1 : 0});
  }
  std::optional<std::uint32_t> RunModalColorDialog(QWidget*, std::uint32_t) override {
    return modal_answer;
  }
  // What the modal dialog answers.
  std::optional<std::uint32_t> modal_answer;
};

class FakeSunModule final : public SunToolModule, public FakeDialogHolder {
 public:
  FakeSunModule() : FakeDialogHolder(4050, kSunDialogSettings) {}
  QWidget* Window() const override { return Current(); }
  TToolDialog* Dialog() const override { return Current(); }
  void ResetWindow() override { Forget(); }
  void ShowSunDialog(QWidget* client, int flags,
                     const std::optional<LightParameters>& light) override {
    Show(client, flags,
         light ? std::vector<std::int64_t>(light->begin(), light->end())
               : std::vector<std::int64_t>{});
  }
};

class FakeRememberingModule final : public RememberingToolModule, public FakeDialogHolder {
 public:
  FakeRememberingModule(int resource_id, const ToolDialogSettings& settings)
      : FakeDialogHolder(resource_id, settings) {}
  QWidget* Window() const override { return Current(); }
  TToolDialog* Dialog() const override { return Current(); }
  void ResetWindow() override { Forget(); }
  void ShowWithRememberedParameters(QWidget* client, int flags) override {
    Show(client, flags, {});
  }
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

// All six, registered for their lifetime, their windows owned by
// `main_window`, which outlives them.
class FakeToolModules {
 public:
  explicit FakeToolModules(QWidget* main_window) {
    SetMainWindow(main_window);
    RegisterColorTool(&color);
    RegisterSunTool(&sun);
    RegisterTreeWindow(&tree);
    RegisterFlatGradientTool(&flat_gradient);
    RegisterLinearGradientTool(&linear_gradient);
    RegisterTextureTool(&texture);
  }
  ~FakeToolModules() {
    RegisterColorTool(nullptr);
    RegisterSunTool(nullptr);
    RegisterTreeWindow(nullptr);
    RegisterFlatGradientTool(nullptr);
    RegisterLinearGradientTool(nullptr);
    RegisterTextureTool(nullptr);
  }
  FakeToolModules(const FakeToolModules&) = delete;

  // The owner of the windows made from now on.
  void SetMainWindow(QWidget* main_window) {
    for (FakeDialogHolder* holder : std::initializer_list<FakeDialogHolder*>{
             &color, &sun, &flat_gradient, &linear_gradient, &texture}) {
      holder->parent = main_window;
    }
    tree.parent = main_window;
  }

  FakeToolModules& operator=(const FakeToolModules&) = delete;

  FakeColorModule color;
  FakeSunModule sun;
  FakeTreeModule tree;
  FakeRememberingModule flat_gradient{4100, kFlatGradientDialogSettings};
  FakeRememberingModule linear_gradient{7400, kLinearGradientDialogSettings};
  FakeRememberingModule texture{6920, kTextureDialogSettings};
};

}  // namespace captrix::testing
