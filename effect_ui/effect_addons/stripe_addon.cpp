/*
 * Binds a stripe effect's band width to one integer edit. Setup reads the width from the effect,
 * and EditChanged writes the edit's value back and repaints; an effect that is not a stripe is
 * left untouched in both.
 */
#include "effect_ui/effect_addons/stripe_addon.h"

#include "effect_ui/effect_dialogs/effect_dialog_ids.h"
#include "effect_ui/effect_dialogs/effect_dialog_texts.h"
#include "effect_ui/effect_dialogs/std_effect_dialog.h"
#include "engine/effects/effect.h"
#include "shell/numeric_edits/integer_edit.h"

namespace captrix {
namespace {

namespace dialog_ids = effect_dialog_ids;

TLStripeEffect* StripeOf(TLBaseEffect& effect) {
  return dynamic_cast<TLStripeEffect*>(&effect);
}

}  // namespace

StripeAddon::StripeAddon(TLStdEffectDialog& dialog)
    : dialog_(dialog),
      width_(new TPixelIntEdit(&dialog, dialog_ids::kWidthEdit, 64, 3200)) {  // owned by the dialog
  width_->setObjectName(QString::number(dialog_ids::kWidthEdit));
  dialog.AddField(QString::fromLatin1(effect_dialog_texts::kSize), width_);
}

void StripeAddon::Setup() {
  if (TLStripeEffect* stripe = StripeOf(dialog_.Effect())) {
    width_->SetValue(stripe->GetWidth(), true);
  }
}

bool StripeAddon::EditChanged(int id) {
  // Ids other than the width edit are left for the dialog's other parts; a handled id repaints
  // even if the effect is not a stripe.
  if (id != dialog_ids::kWidthEdit) {
    return false;
  }
  if (TLStripeEffect* stripe = StripeOf(dialog_.Effect())) {
    stripe->SetWidth(width_->GetValue());
  }
  dialog_.Refresh();
  return true;
}

}  // namespace captrix
