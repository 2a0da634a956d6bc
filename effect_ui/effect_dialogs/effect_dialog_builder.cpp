/*
 * Turns a row of the effect dialog table into a working dialog, and into the list of texts its
 * controls show. BuildEffectDialog creates the dialog and adds one add-on per kind in the row's
 * order, each built by MakeAddon with the installed tool link for its kind. It then gives the
 * slope part as the kind's own part when the row asks for one. EffectDialogControlTexts walks the
 * same row in the same order, so add-on texts, slope texts and the common texts come out in that
 * sequence.
 */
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
#include "effect_ui/effect_dialogs/effect_dialog_texts.h"
#include "effect_ui/effect_dialogs/std_effect_dialog.h"

namespace captrix {
namespace {

LinearGradientSample::Shape ShapeOf(GradientBoxShape shape) {
  switch (shape) {
    case GradientBoxShape::kHorizontal:
      return LinearGradientSample::Shape::kHorizontal;
    case GradientBoxShape::kVertical:
      return LinearGradientSample::Shape::kVertical;
    // Any other shape, including the radial one, gives a radial sample.
    default:
      return LinearGradientSample::Shape::kRadial;
  }
}

std::unique_ptr<EffectAddon> MakeAddon(EffectAddonKind kind, const EffectDialogRow& row,
                                       TLStdEffectDialog& dialog) {
  // A null link in this table is passed on as is, and the add-on then disables its box.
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
  // Reached only for a kind value outside the enumerators; the builder skips a null add-on.
  return nullptr;
}

// The words on the controls an add-on adds; the colour, lighting, gradient
// and texture boxes are pictures.
void AddAddonTexts(EffectAddonKind kind, std::vector<std::string_view>& texts) {
  namespace t = effect_dialog_texts;
  switch (kind) {
    case EffectAddonKind::kStripe:
      texts.emplace_back(t::kSize);
      break;
    case EffectAddonKind::kGlow:
      texts.insert(texts.end(), {t::kSize, t::kFalloff});
      break;
    case EffectAddonKind::kFlat:
      texts.emplace_back(t::kPlacementWidth);
      texts.insert(texts.end(), t::kPlacements.begin(), t::kPlacements.end());
      texts.emplace_back(t::kPlacementHeight);
      break;
    case EffectAddonKind::kColor:
    case EffectAddonKind::kSun:
    case EffectAddonKind::kFlatGradient:
    case EffectAddonKind::kLinearGradient:
    case EffectAddonKind::kTexture:
      break;
  }
}

}  // namespace

std::vector<std::string_view> EffectDialogControlTexts(const EffectDialogRow& row) {
  namespace t = effect_dialog_texts;
  std::vector<std::string_view> texts;
  for (const EffectAddonKind kind : row.addons) {
    AddAddonTexts(kind, texts);
  }
  // Slope words come after all add-on texts and before the six common ones.
  if (row.extras == EffectDialogExtras::kSlope) {
    texts.emplace_back(t::kSlope);
  } else if (row.extras == EffectDialogExtras::kTwoSlopes) {
    texts.insert(texts.end(), {t::kOuterSlope, t::kInnerSlope});
  }
  texts.insert(texts.end(), {t::kXOffset, t::kYOffset, t::kOffset, t::kWidthToCell, t::kApply,
                             t::kSetAsDefault});
  return texts;
}

TLStdEffectDialog* BuildEffectDialog(const EffectDialogRow& row, TLBaseEffect& effect,
                                     const QString& caption, QWidget* parent, QWidget* refresh,
                                     int index) {
  // The dialog must exist before any add-on, since each add-on's constructor creates its controls
  // on it.
  auto* dialog = new TLStdEffectDialog(parent, row.resource_id, caption, refresh, effect,
                                       index);  // deletes itself when its window closes
  dialog->SetHelpId(row.HelpId());
  // Order matters: add-ons add their fields to the dialog in their constructors, and the dialog
  // offers messages to add-ons in the order they were added.
  for (const EffectAddonKind kind : row.addons) {
    if (auto addon = MakeAddon(kind, row, *dialog)) {
      dialog->AddAddon(std::move(addon));
    }
  }
  // kTwoSlopes builds the rounded layout with an inner edit; kSlope builds the single edit.
  if (row.extras != EffectDialogExtras::kNone) {
    dialog->SetKindPart(
        std::make_unique<SlopePart>(*dialog, row.extras == EffectDialogExtras::kTwoSlopes));
  }
  return dialog;
}

}  // namespace captrix
