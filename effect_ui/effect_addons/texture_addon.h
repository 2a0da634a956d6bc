#pragma once

#include "effect_ui/effect_addons/linked_addon.h"

namespace captrix {

class TTextureBox;

// The texture settings of a texture effect, in texture box 5901, linked to
// the texture window (6920).
class TextureAddon final : public LinkedAddon<TextureParams> {
 public:
  TextureAddon(TLStdEffectDialog& dialog, TextureToolLink* link);

  TTextureBox* Box() const { return box_; }

  // The box shows the effect's settings.
  void Setup() override;
  // The effect's settings (zeros for an effect that is not a texture).
  TextureParams GetTexture() const { return EffectValue(); }
  // The effect takes the settings without loading the file now.
  void SetTexture(const TextureParams& params);

 protected:
  TextureParams EffectValue() const override;
  void PutValue(const TextureParams& params) override;

 private:
  TTextureBox* box_ = nullptr;
};

}  // namespace captrix
