/*
 * Keeps one fixed table that gives, for each effect kind, the dialog resource and title it shows,
 * the add-ons it is built from, and any extra slope controls, gradient box shape or help topic of
 * its own. The table is built on the first call to Rows and lives until the program ends. The span
 * from EffectDialogRows and the pointers from FindEffectDialogRow therefore stay valid.
 * MakeEffectDialog uses FindEffectDialogRow to turn a requested kind into a row.
 */
#include "effect_ui/effect_dialogs/effect_dialog_table.h"

#include <algorithm>

#include "engine/effects/effect_kind_registry.h"

namespace captrix {
namespace {

using A = EffectAddonKind;
using X = EffectDialogExtras;
using G = GradientBoxShape;
namespace k = effect_kind;

const std::vector<EffectDialogRow>& Rows() {
  // A function-local static, built once on first use with the language's thread-safe
  // initialisation and never rebuilt. Several kinds share a resource: kOutlineGlow and kGlow both
  // show 5300, but HelpId() gives 5390 for the first and 5300 for the second.
  static const std::vector<EffectDialogRow> rows = {
      {k::kFillColor, 5100, "Fill Color", {A::kColor}},
      {k::kFill3DColor, 5500, "3D Color", {A::kColor, A::kSun}},
      {k::kOutline, 5200, "Outline", {A::kStripe, A::kColor}},
      {k::kOutline3DColor, 5510, "Outline 3D Color", {A::kStripe, A::kColor, A::kSun}},
      {k::kBevel, 5400, "Bevel", {A::kStripe, A::kColor, A::kSun}, X::kSlope},
      {k::kRoundedBevel, 5600, "Rounded Bevel", {A::kStripe, A::kColor, A::kSun}, X::kTwoSlopes},
      {k::kGlow, 5300, "Glow", {A::kGlow, A::kColor}},
      // The kinds that show another kind's resource have topics of their own,
      // numbered beside that resource.
      {k::kOutlineGlow, 5300, "Glow", {A::kGlow, A::kColor}, X::kNone, G::kNone, 5390},
      {k::kShadow, 5100, "Fill Color", {A::kColor}, X::kNone, G::kNone, 5190},
      {k::kFuzzyShadow, 5300, "Glow", {A::kGlow, A::kColor}, X::kNone, G::kNone, 5391},
      {k::kFourPointGradient, 5700, "Flat Gradient", {A::kFlat, A::kFlatGradient}},
      {k::kOutlineFourPointGradient,
       5720,
       "Outline Gradient",
       {A::kFlat, A::kFlatGradient, A::kStripe}},
      {k::kRadialGradient,
       5800,
       "Radial gradient",
       {A::kStripe, A::kLinearGradient},
       X::kNone,
       G::kRadial},
      {k::kHorizontalGradient,
       5810,
       "Horizontal Gradient",
       {A::kFlat, A::kLinearGradient},
       X::kNone,
       G::kHorizontal},
      {k::kOutlineHorizontalGradient,
       5811,
       "Horizontal Outline Gradient",
       {A::kFlat, A::kLinearGradient, A::kStripe},
       X::kNone,
       G::kHorizontal},
      {k::kVerticalGradient,
       5820,
       "Vertical Gradient",
       {A::kFlat, A::kLinearGradient},
       X::kNone,
       G::kVertical},
      {k::kOutlineVerticalGradient,
       5821,
       "Vertical Outline Gradient",
       {A::kFlat, A::kLinearGradient, A::kStripe},
       X::kNone,
       G::kVertical},
      {k::kTexture, 5900, "Texture", {A::kFlat, A::kTexture}},
      {k::kOutlineTexture, 5920, "Outline Texture", {A::kFlat, A::kTexture, A::kStripe}},
      {k::kGlowTexture, 5930, "Outline Texture", {A::kFlat, A::kTexture, A::kGlow}},
  };
  return rows;
}

}  // namespace

std::span<const EffectDialogRow> EffectDialogRows() {
  return Rows();
}

const EffectDialogRow* FindEffectDialogRow(std::uint32_t kind) {
  const auto& rows = Rows();
  // A linear search in table order, where the first row with the kind wins. An unknown kind gives
  // null, and for that MakeEffectDialog makes no dialog.
  const auto found = std::find_if(rows.begin(), rows.end(),
                                  [kind](const EffectDialogRow& row) { return row.kind == kind; });
  return found == rows.end() ? nullptr : &*found;
}

}  // namespace captrix
