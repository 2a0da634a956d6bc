/*
 * Connects the four corner colours of the effect's four-corner gradient image to a gradient box
 * and, through LinkedAddon, to the gradient tool window. The constructor builds the box from the
 * effect's current corners. PutValue writes new corners into an unshared colour function and
 * mirrors them in the box, which gets them even when the function is not such an image.
 */
#include "effect_ui/effect_addons/flat_gradient_addon.h"

#include "effect_ui/effect_addons/own_color_function.h"
#include "effect_ui/effect_dialogs/effect_dialog_ids.h"
#include "effect_ui/parameter_boxes/sample_boxes.h"
#include "engine/effects/effect.h"
#include "shell/tool_dialogs/tool_messages.h"

namespace captrix {
namespace {

namespace dialog_ids = effect_dialog_ids;

TLFlatGradientImage* CornersOf(const TLBaseEffect& effect) {
  return dynamic_cast<TLFlatGradientImage*>(effect.ColorFunction());
}

}  // namespace

FlatGradientAddon::FlatGradientAddon(TLStdEffectDialog& dialog, FlatGradientToolLink* link)
    : LinkedAddon(dialog, link, dialog_ids::kFlatGradientBox, kFlatGradientResource,
                  kWmFlatGradientChanged) {
  // Dialog() already works here because the LinkedAddon base was built first; SetBox then enables
  // the box only if a tool link was given.
  box_ = new TFlatGradientBox(&dialog, dialog_ids::kFlatGradientBox,
                              EffectValue());  // owned by the dialog
  dialog.AddBox(box_);
  SetBox(box_);
}

TLFlatGradientImage::Corners FlatGradientAddon::EffectValue() const {
  const TLFlatGradientImage* image = CornersOf(Dialog().Effect());
  return image != nullptr ? image->GetCornerColors() : TLFlatGradientImage::Corners{};
}

void FlatGradientAddon::PutValue(const TLFlatGradientImage::Corners& corners) {
  TLBaseEffect& effect = Dialog().Effect();
  MakeOwnColorFunction(effect);
  if (TLFlatGradientImage* image = CornersOf(effect)) {
    image->SetCornerColors(corners);
  }
  box_->SetCorners(corners);
  Dialog().Refresh();
}

}  // namespace captrix
