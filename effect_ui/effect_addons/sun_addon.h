#pragma once

#include "effect_ui/effect_addons/linked_addon.h"

namespace captrix {

class TSunBox;

// The five light values of the effect's colour function, in the lighting
// box 5409, linked to the lighting window (4050). Box and window show them
// in their own order (elevation, azimuth, diffuse, matte, shine).
class SunAddon final : public LinkedAddon<ShownLights> {
 public:
  SunAddon(TLStdEffectDialog& dialog, SunToolLink* link);

  TSunBox* Box() const { return box_; }

 protected:
  ShownLights EffectValue() const override;
  void PutValue(const ShownLights& lights) override;

 private:
  TSunBox* box_ = nullptr;
};

}  // namespace captrix
