#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace captrix {

// The parts an effect dialog is assembled from besides the common
// parameters, each editing one more group of the effect's parameters.
enum class EffectAddonKind : std::uint8_t {
  kColor,           // the colour box 5408
  kStripe,          // the band width 2105
  kGlow,            // the glow width 2105 and fall-off 5301
  kFlat,            // the placement buttons 5702-5709
  kSun,             // the lighting box 5409 (next to a colour part)
  kFlatGradient,    // the four-corner box 5701
  kLinearGradient,  // the gradient box 5801
  kTexture,         // the texture box 5901
};

// The shape of the gradient box 5801 of the linear gradient dialogs.
enum class GradientBoxShape : std::uint8_t { kNone, kRadial, kHorizontal, kVertical };

// Controls and handlers a kind adds of its own.
enum class EffectDialogExtras : std::uint8_t {
  kNone,
  kSlope,      // 5406 "Slope"
  kTwoSlopes,  // 5406 "Outer slope", 5407 "Inner slope"
};

// One effect kind's dialog: which resource it shows and the add-ons, in
// the order of their set-up, message handling and controls.
struct EffectDialogRow {
  std::uint32_t kind;
  int resource_id;
  const char* resource_title;  // replaced by the effect's name at run time
  std::vector<EffectAddonKind> addons;
  EffectDialogExtras extras = EffectDialogExtras::kNone;
  GradientBoxShape gradient_box = GradientBoxShape::kNone;
  // The help topic of a kind whose resource another kind owns (0: the
  // resource's own), so that each kind's Help explains that kind.
  int own_help_id = 0;

  int HelpId() const { return own_help_id != 0 ? own_help_id : resource_id; }
};

// Every kind's row, in kind order.
std::span<const EffectDialogRow> EffectDialogRows();
// The row of `kind`, or null.
const EffectDialogRow* FindEffectDialogRow(std::uint32_t kind);

}  // namespace captrix
