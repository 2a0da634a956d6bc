/*
 * Edits the slope angles of a bevel or rounded-bevel colour function through one or two integer
 * edits of -90 to 90. The constructor always adds the outer edit and adds the inner one only for
 * the rounded layout. Setup reads whichever bevel kind the function is, and EditChanged writes the
 * changed edit into an unshared copy of the function and repaints.
 */
#include "effect_ui/effect_addons/slope_part.h"

#include "effect_ui/effect_addons/own_color_function.h"
#include "effect_ui/effect_dialogs/effect_dialog_ids.h"
#include "effect_ui/effect_dialogs/effect_dialog_texts.h"
#include "effect_ui/effect_dialogs/std_effect_dialog.h"
#include "engine/color/lighting_images.h"
#include "engine/effects/effect.h"
#include "shell/numeric_edits/integer_edit.h"

namespace captrix {
namespace {

namespace dialog_ids = effect_dialog_ids;

TIntEdit* SlopeEdit(TLStdEffectDialog& dialog, int id, const QString& label) {
  auto* edit = new TIntEdit(&dialog, id, -90, 90);  // owned by the dialog
  edit->setObjectName(QString::number(id));
  dialog.AddField(label, edit);
  return edit;
}

}  // namespace

SlopePart::SlopePart(TLStdEffectDialog& dialog, bool rounded)
    : dialog_(dialog),
      outer_(SlopeEdit(dialog, dialog_ids::kSlopeEdit,
                       QString::fromLatin1(rounded ? effect_dialog_texts::kOuterSlope
                                                   : effect_dialog_texts::kSlope))) {
  if (rounded) {
    inner_ = SlopeEdit(dialog, dialog_ids::kInnerSlopeEdit,
                       QString::fromLatin1(effect_dialog_texts::kInnerSlope));
  }
}

void SlopePart::Setup() {
  TLColorFunction* function = dialog_.Effect().ColorFunction();
  if (auto* bevel = dynamic_cast<TLFaskaImage*>(function)) {
    outer_->SetValue(bevel->Slope(), true);
  } else if (auto* rounded = dynamic_cast<TLRoundedFaskaImage*>(function)) {
    outer_->SetValue(rounded->OuterSlope(), true);
    if (inner_ != nullptr) {
      inner_->SetValue(rounded->InnerSlope(), true);
    }
  }
}

bool SlopePart::EditChanged(int id) {
  const bool outer = id == dialog_ids::kSlopeEdit;
  // The inner id only counts when the inner edit exists, so a one-slope dialog never reads a null
  // inner_.
  const bool inner = id == dialog_ids::kInnerSlopeEdit && inner_ != nullptr;
  if (!outer && !inner) {
    return false;
  }
  TLBaseEffect& effect = dialog_.Effect();
  MakeOwnColorFunction(effect);
  TLColorFunction* function = effect.ColorFunction();
  // A bevel takes only the outer value; an inner change, or a function of neither kind, falls
  // through to the rounded cast, which does nothing when it fails.
  if (auto* bevel = dynamic_cast<TLFaskaImage*>(function); bevel != nullptr && outer) {
    bevel->SetSlope(outer_->GetValue());
  } else if (auto* rounded = dynamic_cast<TLRoundedFaskaImage*>(function)) {
    if (outer) {
      rounded->SetOuterSlope(outer_->GetValue());
    } else {
      rounded->SetInnerSlope(inner_->GetValue());
    }
  }
  // Reached even when nothing was written, so a handled id always repaints.
  dialog_.Refresh();
  return true;
}

}  // namespace captrix
