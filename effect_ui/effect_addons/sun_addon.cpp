/*
 * Binds the five light values of the effect's colour function to a lighting box and, through
 * LinkedAddon, to the lighting tool window. Values travel in shown order and are converted to and
 * from the function's stored order each time they cross.
 */
#include "effect_ui/effect_addons/sun_addon.h"

#include "effect_ui/effect_addons/own_color_function.h"
#include "effect_ui/effect_dialogs/effect_dialog_ids.h"
#include "effect_ui/parameter_boxes/sample_boxes.h"
#include "engine/effects/effect.h"
#include "shell/tool_dialogs/tool_messages.h"

namespace captrix {

namespace dialog_ids = effect_dialog_ids;

SunAddon::SunAddon(TLStdEffectDialog& dialog, SunToolLink* link)
    : LinkedAddon(dialog, link, dialog_ids::kSunBox, kSunDialogResource, kWmSunChanged) {
  box_ = new TSunBox(&dialog, dialog_ids::kSunBox, EffectValue());  // owned by the dialog
  dialog.AddBox(box_);
  SetBox(box_);
}

ShownLights SunAddon::EffectValue() const {
  const TLColorFunction* function = Dialog().Effect().ColorFunction();
  // An effect without a colour function shows default light values.
  return ShownLightOrder(function != nullptr ? function->GetLight() : LightParameters{});
}

void SunAddon::PutValue(const ShownLights& lights) {
  TLBaseEffect& effect = Dialog().Effect();
  MakeOwnColorFunction(effect);
  if (TLColorFunction* function = effect.ColorFunction()) {
    function->SetLight(StoredLightOrder(lights));
  }
  box_->SetLights(lights);
  Dialog().Refresh();
}

}  // namespace captrix
