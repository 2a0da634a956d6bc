/*
 * Keeps the single 4-point gradient window and the remembered corner colours. The colours live in
 * the application's settings, or in a static copy when there is no application. Every read and
 * write goes through RememberedFlatGradientColors, so the window, its clients and the settings
 * share one array. The window is made on its first Show, from the given colours or else from the
 * remembered ones, and it forgets itself here when it closes or is destroyed.
 * FlatGradientWindowLink only forwards to these functions.
 */
#include "effect_ui/flat_gradient_window/flat_gradient_module.h"

#include "effect_ui/colour_dialog/show_colour_dialog.h"
#include "effect_ui/flat_gradient_window/flat_gradient_dialog.h"
#include "shell/application/app_settings.h"
#include "shell/application/captrix_app.h"
#include "shell/tool_dialogs/single_tool_window.h"
#include "shell/tool_dialogs/tool_show_rules.h"

namespace captrix {
namespace {

SingleToolWindow<TFlatGradientDialog> g_flat_gradient_window;

}  // namespace

TLFlatGradientImage::Corners& RememberedFlatGradientColors() {
  // Without an application (a test of the window alone) the colours live
  // here, from the settings' defaults.
  static TLFlatGradientImage::Corners standalone = ApplicationSettings{}.flat_gradient_colors;
  CaptrixApp* application = Application();
  return application != nullptr ? application->Settings().flat_gradient_colors : standalone;
}

TLFlatGradientImage::Corners GetFlatGradientColors() {
  return RememberedFlatGradientColors();
}

void SetFlatGradientColors(const TLFlatGradientImage::Corners& colours) {
  RememberedFlatGradientColors() = colours;
}

TFlatGradientDialog* OpenFlatGradientDialog() {
  return g_flat_gradient_window.Get();
}

void ForgetFlatGradientDialog(const TFlatGradientDialog* dialog) {
  g_flat_gradient_window.Forget(dialog);
}

TFlatGradientDialog* ShowFlatGradientDialog(QWidget* client, int flags,
                                            const TLFlatGradientImage::Corners* colours) {
  // Show is told whether colours were given, and the first lambda builds a new window from them or
  // else from the remembered colours. The second lambda dereferences `colours`, so it belongs to
  // the case where they were given, setting them on a window that already exists.
  return g_flat_gradient_window.Show(
      client, flags, colours != nullptr,
      [client, colours](bool take) {
        // Deleted by Qt when its window closes for real.
        return new TFlatGradientDialog(ToolWindowParent(), client,
                                       take ? *colours : RememberedFlatGradientColors());
      },
      [colours](TFlatGradientDialog& dialog) { dialog.SetColors(*colours); });
}

void RemoveFlatGradientClient(QWidget* client) {
  g_flat_gradient_window.RemoveClient(client);
  // Whenever a window exists, it also leaves the colour window's clients once a client of its own
  // is removed.
  if (TFlatGradientDialog* dialog = g_flat_gradient_window.Get()) {
    RemoveColorClient(dialog);
  }
}

void FlatGradientWindowLink::Show(QWidget* client, int flags,
                                  const TLFlatGradientImage::Corners& colours) {
  ShowFlatGradientDialog(client, flags, &colours);
}

void FlatGradientWindowLink::RemoveClient(QWidget* client) {
  RemoveFlatGradientClient(client);
}

TLFlatGradientImage::Corners FlatGradientWindowLink::Current() const {
  return GetFlatGradientColors();
}

}  // namespace captrix
