/*
 * Keeps the program's single linear gradient window and a remembered colour list, and gives the
 * tool module and the gradient effects' link the functions to show, fill, read and detach it. The
 * show helper gets two callbacks: one that builds a window from the given list or the remembered
 * one, and one that sets the given list into a window. The remembered list is made lazily with
 * three default colours and replaced by each list SetLinearGradientColors accepts. It is dropped
 * when the window is forgotten, so a window opened later without a list starts again from the
 * defaults.
 */
#include "effect_ui/linear_gradient_window/linear_gradient_module.h"

#include <memory>

#include "effect_ui/linear_gradient_window/gradient_control.h"
#include "effect_ui/linear_gradient_window/linear_gradient_dialog.h"
#include "engine/core/errors.h"
#include "engine/support/messages.h"
#include "shell/tool_dialogs/single_tool_window.h"
#include "shell/tool_dialogs/tool_show_rules.h"

namespace captrix {
namespace {

SingleToolWindow<TLinearGradientDialog> g_linear_gradient_window;
// Owned here; null until first needed, and null again after the window is forgotten.
std::unique_ptr<TLinearGradientColorList> g_remembered;

const TLinearGradientColorList& RememberedLinearGradient() {
  if (!g_remembered) {
    g_remembered = std::make_unique<TLinearGradientColorList>(0xFF, 0xFFFF, 0xFF);
  }
  return *g_remembered;
}

}  // namespace

TLinearGradientDialog* OpenLinearGradientDialog() {
  return g_linear_gradient_window.Get();
}

void ForgetLinearGradientDialog(const TLinearGradientDialog* dialog) {
  // A null dialog, or one that is no longer the open window, is ignored, so the remembered list
  // survives such a call.
  if (dialog != nullptr && g_linear_gradient_window.Get() == dialog) {
    g_linear_gradient_window.Forget(dialog);
    g_remembered.reset();
  }
}

TLinearGradientDialog* ShowLinearGradientDialog(QWidget* client, int flags,
                                                const TLinearGradientColorList* list) {
  return g_linear_gradient_window.Show(
      client, flags, list != nullptr,
      [client, list](bool take) {
        // Deleted by Qt when its window closes for real.
        return new TLinearGradientDialog(ToolWindowParent(), client,
                                         take ? *list : RememberedLinearGradient());
      },
      [list](TLinearGradientDialog& dialog) { SetLinearGradientColors(&dialog, list); });
}

void SetLinearGradientColors(TLinearGradientDialog* dialog, const TLinearGradientColorList* list) {
  // Null arguments, and the remembered list passed back in, change nothing.
  if (dialog == nullptr || list == nullptr || list == g_remembered.get()) {
    return;
  }
  try {
    // The copy is whole before the old list goes.
    auto copy = std::make_unique<TLinearGradientColorList>(list);
    copy->ClearSelection();
    // If the control throws Errors, the unique_ptr frees the copy and g_remembered keeps the old
    // list.
    dialog->Control().SetColorList(copy.get());
    g_remembered = std::move(copy);
  } catch (const Errors&) {
    InfoMessageBox("Error!", "Invalid color list");
  }
}

const TLinearGradientColorList* GetCurrentLinearGradientColors() {
  if (const TLinearGradientDialog* dialog = g_linear_gradient_window.Get()) {
    // An open window's list wins over the remembered one.
    return dialog->Control().GetColorList();
  }
  return g_remembered.get();
}

void RemoveLinearGradientClient(QWidget* client) {
  g_linear_gradient_window.RemoveClient(client);
  if (TLinearGradientDialog* dialog = g_linear_gradient_window.Get()) {
    // The points are deselected after the client is removed, whether or not the window hid.
    dialog->Control().DeselectAll(false);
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
  // Without any list a default-constructed one is returned, so the link yields a value in every
  // case.
  return list != nullptr ? TLinearGradientColorList(list) : TLinearGradientColorList();
}

}  // namespace captrix
