#pragma once

#include <array>

#include "effect_ui/effect_dialogs/effect_addon.h"

class QRadioButton;

namespace captrix {

class TLStdEffectDialog;

// The placement word of a flat effect: which reference rectangle its colour
// image is laid over, per axis, in radio buttons 5702-5705 (width) and
// 5706-5709 (height), each group Region, Object, String, Symbol.
class FlatAddon final : public EffectAddon {
 public:
  explicit FlatAddon(TLStdEffectDialog& dialog);

  QRadioButton* Button(int id) const;

  void Setup() override;

 private:
  // The effect takes the word of the checked buttons.
  void ButtonClicked();

  TLStdEffectDialog& dialog_;
  std::array<QRadioButton*, 8> buttons_{};
};

}  // namespace captrix
