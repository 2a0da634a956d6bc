#include "effect_ui/linear_gradient_window/linear_gradient_module.h"

#include <QPointer>
#include <memory>

#include "effect_ui/linear_gradient_window/gradient_control.h"
#include "effect_ui/linear_gradient_window/linear_gradient_dialog.h"
#include "engine/core/errors.h"
#include "engine/support/messages.h"
#include "shell/tool_dialogs/tool_show_rule.h"

namespace captrix {
namespace {

QPointer<TLinearGradientDialog> g_open_dialog;
std::unique_ptr<TLinearGradientColorList> g_remembered;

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
  const bool take = ToolTakesValue(flags, g_open_dialog.data());
  if (g_open_dialog.isNull()) {
    const TLinearGradientColorList& shown = take && list != nullptr ? *list : Remembered();
    // Deleted by Qt when its window closes for real.
    auto* dialog = new TLinearGradientDialog(ToolWindowParent(), client, shown);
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
