#include "effect_ui/flat_gradient_window/flat_gradient_module.h"

#include <QPointer>

#include "effect_ui/colour_dialog/show_color_dialog.h"
#include "effect_ui/flat_gradient_window/flat_gradient_dialog.h"
#include "shell/application/app_settings.h"
#include "shell/application/captrix_app.h"
#include "shell/tool_dialogs/tool_show_rule.h"

namespace captrix {
namespace {

QPointer<TFlatGradientDialog> g_open_dialog;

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
  return g_open_dialog.data();
}

void ForgetFlatGradientDialog(const TFlatGradientDialog* dialog) {
  if (dialog != nullptr && g_open_dialog.data() == dialog) {
    g_open_dialog = nullptr;
  }
}

TFlatGradientDialog* ShowFlatGradientDialog(QWidget* client, int flags,
                                            const TLFlatGradientImage::Corners* colours) {
  const bool take = ToolTakesValue(flags, g_open_dialog.data());
  if (g_open_dialog.isNull()) {
    const TLFlatGradientImage::Corners shown =
        take && colours != nullptr ? *colours : RememberedFlatGradientColors();
    // Deleted by Qt when its window closes for real.
    auto* dialog = new TFlatGradientDialog(ToolWindowParent(), client, shown);
    g_open_dialog = dialog;
    dialog->Create();
  } else if (take && colours != nullptr) {
    g_open_dialog->SetColors(*colours);
  }
  g_open_dialog->AddClient(client);
  g_open_dialog->ShowByFlags(flags);
  return g_open_dialog.data();
}

void RemoveFlatGradientClient(QWidget* client) {
  if (g_open_dialog.isNull()) {
    return;
  }
  g_open_dialog->RemoveClient(client);
  if (!g_open_dialog.isNull()) {
    RemoveColorClient(g_open_dialog.data());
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
