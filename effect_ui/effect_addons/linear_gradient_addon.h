#pragma once

#include "effect_ui/drawers/effect_samples.h"
#include "effect_ui/effect_addons/linked_addon.h"

namespace captrix {

class TLinearGradientBox;

// The linear colour list of a radial, horizontal or vertical gradient, in
// gradient box 5801 of the dialog's shape, linked to the linear gradient
// window (7400).
class LinearGradientAddon final : public LinkedAddon<TLinearGradientColorList> {
 public:
  LinearGradientAddon(TLStdEffectDialog& dialog, LinearGradientToolLink* link,
                      LinearGradientSample::Shape shape);

  TLinearGradientBox* Box() const { return box_; }

  // The list the effect's gradient holds (not a copy), or null.
  const TLinearGradientColorList* GetGradient() const;
  // The effect's gradient (made its own first) takes a copy of `list`; the
  // box shows it and the refresh window is repainted. A list the gradient
  // refuses leaves it as it was.
  void SetGradient(const TLinearGradientColorList& list);

 protected:
  TLinearGradientColorList EffectValue() const override;
  void PutValue(const TLinearGradientColorList& list) override { SetGradient(list); }

 private:
  TLinearGradientBox* box_ = nullptr;
};

}  // namespace captrix
