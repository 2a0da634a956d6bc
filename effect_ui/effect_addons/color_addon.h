#pragma once

#include <cstdint>

#include "effect_ui/effect_addons/linked_addon.h"

namespace captrix {

class TEffectColorBox;

// The colour of the effect's colour function, in colour box 5408, linked to
// the colour window (4010).
class ColorAddon final : public LinkedAddon<std::uint32_t> {
 public:
  ColorAddon(TLStdEffectDialog& dialog, ColorToolLink* link);

  std::uint32_t CurrentColor() const { return current_; }
  TEffectColorBox* Box() const { return box_; }

 protected:
  std::uint32_t EffectValue() const override;
  void PutValue(const std::uint32_t& colour) override;

 private:
  std::uint32_t current_ = 0;
  TEffectColorBox* box_ = nullptr;
};

}  // namespace captrix
