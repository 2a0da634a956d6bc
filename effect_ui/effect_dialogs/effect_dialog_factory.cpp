#include "effect_ui/effect_dialogs/effect_dialog_factory.h"

#include <QPointer>

#include "effect_ui/effect_dialogs/effect_dialog_builder.h"
#include "effect_ui/effect_dialogs/effect_dialog_table.h"
#include "effect_ui/effect_dialogs/std_effect_dialog.h"
#include "shell/application/qt_ui_hooks.h"
#include "shell/tool_dialogs/show_commands.h"

namespace captrix {
namespace {

// The effect's hold on its dialog window. The window lives on its own: it
// deletes itself when closed and then drops this handle through the
// effect.
class EffectDialogHandle final : public EffectDialog {
 public:
  explicit EffectDialogHandle(TLStdEffectDialog* window) : window_(window) {}

  bool Create() override {
    if (!window_) {
      return false;
    }
    window_->Create();
    return true;
  }
  void Show() override {
    if (window_) {
      window_->ShowWindow(kSwShowNormal);
      window_->raise();
      window_->activateWindow();
      window_->setFocus();
    }
  }
  void Hide() override {
    if (window_) {
      window_->hide();
    }
  }
  void Close() override {
    // Closing may drop this handle: nothing of it is touched afterwards.
    const QPointer<TLStdEffectDialog> window = window_;
    if (window) {
      window->CloseWindow();
    }
  }

 private:
  QPointer<TLStdEffectDialog> window_;
};

}  // namespace

EffectDialogs::EffectDialogs() {
  InstallEffectDialogFactory(this);
}

EffectDialogs::~EffectDialogs() {
  if (InstalledEffectDialogFactory() == this) {
    InstallEffectDialogFactory(nullptr);
  }
}

std::unique_ptr<EffectDialog> EffectDialogs::MakeEffectDialog(const EffectDialogRequest& request) {
  const EffectDialogRow* row = FindEffectDialogRow(request.kind);
  if (row == nullptr) {
    return nullptr;
  }
  TLStdEffectDialog* window =
      BuildEffectDialog(*row, request.effect, QString::fromLatin1(request.title),
                        WidgetOf(request.parent), WidgetOf(request.preview), request.cascade_index);
  return std::make_unique<EffectDialogHandle>(window);
}

}  // namespace captrix
