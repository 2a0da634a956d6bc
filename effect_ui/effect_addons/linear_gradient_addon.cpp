/*
 * Binds the colour list of a radial or axis gradient colour function to a gradient box and,
 * through LinkedAddon, to the linear gradient tool window. ListOf finds the list inside whichever
 * of the two gradient kinds the effect holds, and EffectValue copies it for the link's saved
 * value. SetGradient writes a list into an unshared function, then shows whatever list the
 * gradient actually holds.
 */
#include "effect_ui/effect_addons/linear_gradient_addon.h"

#include "effect_ui/effect_addons/own_color_function.h"
#include "effect_ui/effect_dialogs/effect_dialog_ids.h"
#include "effect_ui/parameter_boxes/sample_boxes.h"
#include "engine/core/errors.h"
#include "engine/effects/effect.h"
#include "shell/tool_dialogs/tool_messages.h"

namespace captrix {
namespace {

namespace dialog_ids = effect_dialog_ids;

const TLinearGradientColorList* ListOf(const TLBaseEffect& effect) {
  TLColorFunction* function = effect.ColorFunction();
  // The radial kind is tried first; any other function, or none, gives null.
  if (auto* radial = dynamic_cast<TLRadialGradient*>(function)) {
    return &radial->ColorList();
  }
  if (auto* axis = dynamic_cast<TLAxisGradient*>(function)) {
    return &axis->ColorList();
  }
  return nullptr;
}

}  // namespace

LinearGradientAddon::LinearGradientAddon(TLStdEffectDialog& dialog, LinearGradientToolLink* link,
                                         LinearGradientSample::Shape shape)
    : LinkedAddon(dialog, link, dialog_ids::kGradientBox, kLinearGradientResource,
                  kWmLinearGradientChanged) {
  box_ = new TLinearGradientBox(&dialog, dialog_ids::kGradientBox, shape,
                                EffectValue());  // owned by the dialog
  dialog.AddBox(box_);
  SetBox(box_);
}

const TLinearGradientColorList* LinearGradientAddon::GetGradient() const {
  return ListOf(Dialog().Effect());
}

TLinearGradientColorList LinearGradientAddon::EffectValue() const {
  const TLinearGradientColorList* list = GetGradient();
  return list != nullptr ? TLinearGradientColorList(list) : TLinearGradientColorList();
}

void LinearGradientAddon::SetGradient(const TLinearGradientColorList& list) {
  TLBaseEffect& effect = Dialog().Effect();
  // Done before the write so that a colour function shared with another holder keeps its list.
  MakeOwnColorFunction(effect);
  TLColorFunction* function = effect.ColorFunction();
  try {
    if (auto* radial = dynamic_cast<TLRadialGradient*>(function)) {
      radial->SetColorList(&list);
    } else if (auto* axis = dynamic_cast<TLAxisGradient*>(function)) {
      axis->SetColorList(&list);
    }
  } catch (const Errors&) {
    // The gradient keeps the list it had.
  }
  // The box is fed from the gradient, not from `list`, so a refused list shows the one that was
  // kept.
  if (const TLinearGradientColorList* held = GetGradient()) {
    box_->SetColorList(*held);
  }
  Dialog().Refresh();
}

}  // namespace captrix
