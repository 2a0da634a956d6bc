#pragma once

#include <QApplication>
#include <QWidget>

#include "effect_ui/effect_dialogs/std_effect_dialog.h"
#include "engine/effects/effect.h"
#include "shell/application/qt_ui_hooks.h"

namespace captrix::testing {

// Opens `effect`'s own dialog as the effects list opens it (over `parent`,
// on page `index`) and finds it among the shown windows; null when it did
// not open.
inline TLStdEffectDialog* OpenEffectDialog(TLBaseEffect& effect, QWidget* parent = nullptr,
                                           int index = 0) {
  if (!effect.OpenDialog(HandleOf(parent), nullptr, index)) {
    return nullptr;
  }
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* dialog = dynamic_cast<TLStdEffectDialog*>(widget);
    if (dialog != nullptr && &dialog->Effect() == &effect && dialog->isVisible()) {
      return dialog;
    }
  }
  return nullptr;
}

}  // namespace captrix::testing
