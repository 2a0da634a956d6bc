#include "effect_ui/linear_gradient_window/linear_gradient_module.h"

#include <QPointer>
#include <memory>

#include "effect_ui/linear_gradient_window/gradient_control.h"
#include "effect_ui/linear_gradient_window/linear_gradient_dialog.h"
#include "engine/core/errors.h"
#include "engine/support/messages.h"
#include "shell/application/app_settings.h"
#include "shell/application/captrix_app.h"
#include "shell/frame/main_frame.h"

namespace captrix {
namespace {

QPointer<TLinearGradientDialog> g_open_dialog;
std::unique_ptr<TLinearGradientColorList> g_remembered;

bool ChangeToolStateByDoubleClickOnly() {
  CaptrixApp* application = Application();
  return application != nullptr && application->Settings().change_tool_state_by_dbl_clk;
}

QWidget* MainWindow() {
  const CaptrixApp* application = Application();
  return application != nullptr ? application->MainWindow() : nullptr;
}

const TLinearGradientColorList& Remembered() {
  if (!g_remembered) {
    g_remembered = std::make_unique<TLinearGradientColorList>(0xFF, 0xFFFF, 0xFF);
  }
  return *g_remembered;
}

}  // namespace

TLinearGradientDialog* OpenLinearGradientDialog() {
  return g_open_dialog.data();
}

void ForgetLinearGradientDialog(const TLinearGradientDialog* dialog) {
  if (dialog != nullptr && g_open_dialog.data() == dialog) {
    g_open_dialog = nullptr;
    g_remembered.reset();
  }
}

TLinearGradientDialog* ShowLinearGradientDialog(QWidget* client, int flags,
                                                const TLinearGradientColorList* list) {
  const bool take = (flags & 2) != 0 || (!ChangeToolStateByDoubleClickOnly() &&
                                         (g_open_dialog.isNull() || !g_open_dialog->isVisible()));
  if (g_open_dialog.isNull()) {
    const TLinearGradientColorList& shown = take && list != nullptr ? *list : Remembered();
    // Deleted by Qt when its window closes for real.
    auto* dialog = new TLinearGradientDialog(MainWindow(), client, shown);
    g_open_dialog = dialog;
    dialog->Create();
  } else if (take && list != nullptr) {
    SetLinearGradientColors(g_open_dialog.data(), list);
  }
  g_open_dialog->AddClient(client);
  g_open_dialog->ShowByFlags(flags);
  return g_open_dialog.data();
}

void SetLinearGradientColors(TLinearGradientDialog* dialog, const TLinearGradientColorList* list) {
  if (dialog == nullptr || list == nullptr || list == g_remembered.get()) {
    return;
  }
  try {
    // The copy is whole before the old list goes.
    auto copy = std::make_unique<TLinearGradientColorList>(list);
    copy->ClearSelection();
    dialog->Control().SetColorList(copy.get());
    g_remembered = std::move(copy);
  } catch (const Errors&) {
    InfoMessageBox("Error!", "Invalid color list");
  }
}

const TLinearGradientColorList* GetCurrentLinearGradientColors() {
  if (!g_open_dialog.isNull()) {
    return g_open_dialog->Control().GetColorList();
  }
  return g_remembered.get();
}

void RemoveLinearGradientClient(QWidget* client) {
  if (g_open_dialog.isNull()) {
    return;
  }
  g_open_dialog->RemoveClient(client);
  if (!g_open_dialog.isNull()) {
    g_open_dialog->Control().DeselectAll(false);
  }
}

QWidget* LinearGradientToolModule::Window() const {
  return OpenLinearGradientDialog();
}

TToolDialog* LinearGradientToolModule::Dialog() const {
  return OpenLinearGradientDialog();
}

void LinearGradientToolModule::ResetWindow() {
  ForgetLinearGradientDialog(OpenLinearGradientDialog());
}

void LinearGradientToolModule::ShowWithRememberedParameters(QWidget* client, int flags) {
  ShowLinearGradientDialog(client, flags, nullptr);
}

void LinearGradientWindowLink::Show(QWidget* client, int flags,
                                    const TLinearGradientColorList& list) {
  ShowLinearGradientDialog(client, flags, &list);
}

void LinearGradientWindowLink::RemoveClient(QWidget* client) {
  RemoveLinearGradientClient(client);
}

TLinearGradientColorList LinearGradientWindowLink::Current() const {
  const TLinearGradientColorList* list = GetCurrentLinearGradientColors();
  return list != nullptr ? TLinearGradientColorList(list) : TLinearGradientColorList();
}

}  // namespace captrix
