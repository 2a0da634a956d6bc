#pragma once

#include "effect_ui/effect_addons/linked_addon.h"

namespace captrix {

class TFlatGradientBox;

// The four corner colours of a four-corner gradient, in box 5701, linked to
// the 4-point gradient window (4100).
class FlatGradientAddon final : public LinkedAddon<TLFlatGradientImage::Corners> {
 public:
  FlatGradientAddon(TLStdEffectDialog& dialog, FlatGradientToolLink* link);

  TFlatGradientBox* Box() const { return box_; }

 protected:
  TLFlatGradientImage::Corners EffectValue() const override;
  void PutValue(const TLFlatGradientImage::Corners& corners) override;

 private:
  TFlatGradientBox* box_ = nullptr;
};

}  // namespace captrix
