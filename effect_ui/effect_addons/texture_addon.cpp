/*
 * Binds the texture settings of the three texture effect kinds to a texture box and, through
 * LinkedAddon, to the texture tool window. AsTexture picks the effect's kind by dynamic_cast and
 * hands it to a generic lambda, so reading and writing share one dispatch.
 */
#include "effect_ui/effect_addons/texture_addon.h"

#include "effect_ui/effect_dialogs/effect_dialog_ids.h"
#include "effect_ui/parameter_boxes/sample_boxes.h"
#include "engine/effects/effect.h"
#include "shell/tool_dialogs/tool_messages.h"

namespace captrix {
namespace {

namespace dialog_ids = effect_dialog_ids;

// Runs `action` on the effect as the texture kind it is; false for none.
template <typename Action>
bool AsTexture(TLBaseEffect& effect, Action action) {
  if (auto* plain = dynamic_cast<TLNTextureEffect*>(&effect)) {
    action(*plain);
  } else if (auto* outline = dynamic_cast<TLNOutlineTextureEffect*>(&effect)) {
    action(*outline);
  } else if (auto* glow = dynamic_cast<TLNGlowTextureEffect*>(&effect)) {
    action(*glow);
  } else {
    return false;
  }
  return true;
}

}  // namespace

TextureAddon::TextureAddon(TLStdEffectDialog& dialog, TextureToolLink* link)
    : LinkedAddon(dialog, link, dialog_ids::kTextureBox, kTextureDialogResource,
                  kWmTextureChanged) {
  box_ = new TTextureBox(&dialog, dialog_ids::kTextureBox);  // owned by the dialog
  dialog.AddBox(box_);
  SetBox(box_);
}

void TextureAddon::Setup() {
  box_->SetParams(EffectValue());
}

TextureParams TextureAddon::EffectValue() const {
  // Stays default-constructed when the effect is none of the three kinds, since the action then
  // never runs.
  TextureParams params;
  AsTexture(Dialog().Effect(), [&params](const auto& effect) { effect.GetTextureParams(params); });
  return params;
}

void TextureAddon::SetTexture(const TextureParams& params) {
  AsTexture(Dialog().Effect(), [&params](auto& effect) { effect.SetTextureParams(params, false); });
}

void TextureAddon::PutValue(const TextureParams& params) {
  // The box is updated even when the effect is not a texture, so it can show settings the effect
  // did not take.
  box_->SetParams(params);
  SetTexture(params);
  Dialog().Refresh();
}

}  // namespace captrix
