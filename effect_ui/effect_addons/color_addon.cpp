/*
 * Links the effect dialog's colour box to the effect's colour function and, through LinkedAddon,
 * to the colour window. current_ mirrors the last colour and is what the box reads through its
 * pointer.
 */
#include "effect_ui/effect_addons/color_addon.h"

#include "effect_ui/effect_addons/own_color_function.h"
#include "effect_ui/effect_dialogs/effect_dialog_ids.h"
#include "effect_ui/parameter_boxes/effect_color_box.h"
#include "engine/effects/effect.h"
#include "shell/tool_dialogs/tool_messages.h"

namespace captrix {

namespace dialog_ids = effect_dialog_ids;

ColorAddon::ColorAddon(TLStdEffectDialog& dialog, ColorToolLink* link)
    : LinkedAddon(dialog, link, dialog_ids::kColorBox, kColorToolResource, kWmColorChanged) {
  // Set before the box is made, since the box is given current_'s address.
  current_ = EffectValue();
  box_ = new TEffectColorBox(&dialog, dialog_ids::kColorBox, &current_);  // owned by the dialog
  dialog.AddBox(box_);
  SetBox(box_);
}

std::uint32_t ColorAddon::EffectValue() const {
  const TLColorFunction* function = Dialog().Effect().ColorFunction();
  // Without a colour function the last colour put is reported.
  return function != nullptr ? function->GetColor() : current_;
}

void ColorAddon::PutValue(const std::uint32_t& colour) {
  TLBaseEffect& effect = Dialog().Effect();
  // Called before ColorFunction so the colour goes to the function MakeOwnColorFunction leaves on
  // the effect.
  MakeOwnColorFunction(effect);
  if (TLColorFunction* function = effect.ColorFunction()) {
    function->SetColor(colour);
  }
  // Updated even without a function, so EffectValue and the box still show the colour.
  current_ = colour;
  box_->update();
  // Redraws the dialog's preview and then enables its apply step.
  Dialog().Refresh();
  Dialog().MarkApply(true);
}

}  // namespace captrix
