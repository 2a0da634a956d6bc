#include "effect_ui/effect_dialogs/effect_dialog_builder.h"

#include <memory>

#include "effect_ui/effect_addons/color_addon.h"
#include "effect_ui/effect_addons/flat_addon.h"
#include "effect_ui/effect_addons/flat_gradient_addon.h"
#include "effect_ui/effect_addons/glow_addon.h"
#include "effect_ui/effect_addons/linear_gradient_addon.h"
#include "effect_ui/effect_addons/slope_part.h"
#include "effect_ui/effect_addons/stripe_addon.h"
#include "effect_ui/effect_addons/sun_addon.h"
#include "effect_ui/effect_addons/texture_addon.h"
#include "effect_ui/effect_dialogs/effect_dialog_table.h"
#include "effect_ui/effect_dialogs/std_effect_dialog.h"

namespace captrix {
namespace {

LinearGradientSample::Shape ShapeOf(GradientBoxShape shape) {
  switch (shape) {
    case GradientBoxShape::kHorizontal:
      return LinearGradientSample::Shape::kHorizontal;
    case GradientBoxShape::kVertical:
      return LinearGradientSample::Shape::kVertical;
    default:
      return LinearGradientSample::Shape::kRadial;
  }
}

std::unique_ptr<EffectAddon> MakeAddon(EffectAddonKind kind, const EffectDialogRow& row,
                                       TLStdEffectDialog& dialog) {
  const EffectToolLinks& links = InstalledToolLinks();
  switch (kind) {
    case EffectAddonKind::kColor:
      return std::make_unique<ColorAddon>(dialog, links.color);
    case EffectAddonKind::kStripe:
      return std::make_unique<StripeAddon>(dialog);
    case EffectAddonKind::kGlow:
      return std::make_unique<GlowAddon>(dialog);
    case EffectAddonKind::kFlat:
      return std::make_unique<FlatAddon>(dialog);
    case EffectAddonKind::kSun:
      return std::make_unique<SunAddon>(dialog, links.sun);
    case EffectAddonKind::kFlatGradient:
      return std::make_unique<FlatGradientAddon>(dialog, links.flat_gradient);
    case EffectAddonKind::kLinearGradient:
      return std::make_unique<LinearGradientAddon>(dialog, links.linear_gradient,
                                                   ShapeOf(row.gradient_box));
    case EffectAddonKind::kTexture:
      return std::make_unique<TextureAddon>(dialog, links.texture);
  }
  return nullptr;
}

}  // namespace

TLStdEffectDialog* BuildEffectDialog(const EffectDialogRow& row, TLBaseEffect& effect,
                                     const QString& caption, QWidget* parent, QWidget* refresh,
                                     int index) {
  auto* dialog = new TLStdEffectDialog(parent, row.resource_id, caption, refresh, effect,
                                       index);  // deletes itself when its window closes
  dialog->SetHelpId(row.HelpId());
  for (const EffectAddonKind kind : row.addons) {
    if (auto addon = MakeAddon(kind, row, *dialog)) {
      dialog->AddAddon(std::move(addon));
    }
  }
  if (row.extras != EffectDialogExtras::kNone) {
    dialog->SetKindPart(
        std::make_unique<SlopePart>(*dialog, row.extras == EffectDialogExtras::kTwoSlopes));
  }
  return dialog;
}

}  // namespace captrix
