#pragma once

#include "effect_ui/effect_dialogs/effect_addon.h"

namespace captrix {

class TLStdEffectDialog;
class TPixelIntEdit;

// The band width of a stripe effect: edit 2105 "Size", 2 to 100 pixels.
class StripeAddon final : public EffectAddon {
 public:
  explicit StripeAddon(TLStdEffectDialog& dialog);

  TPixelIntEdit* WidthEdit() const { return width_; }

  void Setup() override;
  bool EditChanged(int id) override;

 private:
  TLStdEffectDialog& dialog_;
  TPixelIntEdit* width_;
};

}  // namespace captrix
