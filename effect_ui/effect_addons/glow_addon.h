#pragma once

#include "effect_ui/effect_dialogs/effect_addon.h"

class QComboBox;

namespace captrix {

class TLStdEffectDialog;
class TPixelIntEdit;

// The glow width (edit 2105 "Size", 2 to 100 pixels) and fall-off (combo
// box 5301 "Type": linear, slow 1/x, fast 1/x) of a glow effect.
class GlowAddon final : public EffectAddon {
 public:
  explicit GlowAddon(TLStdEffectDialog& dialog);

  TPixelIntEdit* WidthEdit() const { return width_; }
  QComboBox* FalloffBox() const { return falloff_; }

  void Setup() override;
  bool EditChanged(int id) override;

 private:
  void FalloffChosen(int index);

  TLStdEffectDialog& dialog_;
  TPixelIntEdit* width_;
  QComboBox* falloff_;
};

}  // namespace captrix
