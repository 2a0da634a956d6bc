#pragma once

#include "effect_ui/effect_dialogs/effect_addon.h"

namespace captrix {

class TLStdEffectDialog;
class TIntEdit;

// The bevels' own slope edits, -90..90 degrees: the bevel's "Slope" 5406,
// or the rounded bevel's "Outer slope" 5406 and "Inner slope" 5407.
class SlopePart final : public EffectAddon {
 public:
  SlopePart(TLStdEffectDialog& dialog, bool rounded);

  TIntEdit* OuterEdit() const { return outer_; }
  TIntEdit* InnerEdit() const { return inner_; }

  void Setup() override;
  bool EditChanged(int id) override;

 private:
  TLStdEffectDialog& dialog_;
  TIntEdit* outer_;
  TIntEdit* inner_ = nullptr;
};

}  // namespace captrix
