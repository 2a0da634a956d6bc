/*
 * Opens the two effect list dialogs modally and installs this object as the program's style
 * editors for as long as it lives. Each edit answers true only when the dialog ends with OK, and a
 * failed allocation of the edited copy answers false without touching the slot.
 */
#include "effect_ui/effect_list/effect_list_editors.h"

#include <new>

#include "effect_ui/effect_list/effect_list_dialog.h"

namespace captrix {

EffectListEditors::EffectListEditors() {
  InstallStyleEditors(this);
}

EffectListEditors::~EffectListEditors() {
  // The object uninstalls only if it is still the installed one, so an editor installed later
  // stays in place.
  if (InstalledStyleEditors() == this) {
    InstallStyleEditors(nullptr);
  }
}

bool EffectListEditors::EditTextEffects(QWidget* parent, EffectListRef& slot,
                                        std::uint32_t background, const char* sample,
                                        TLFont& font) {
  try {
    EffectListDialogF dialog(parent, font, &slot, background, sample);
    return dialog.Execute() == kIdOkButton;
  } catch (const std::bad_alloc&) {
    return false;  // no room for the copy the dialog edits
  }
}

bool EffectListEditors::EditShapeEffects(QWidget* parent, EffectListRef& slot,
                                         std::uint32_t background, const TGObject& shape) {
  try {
    EffectListDialogO dialog(parent, shape, &slot, background);
    return dialog.Execute() == kIdOkButton;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace captrix
