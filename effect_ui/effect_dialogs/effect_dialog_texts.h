#pragma once

#include <array>

// The words on the effect dialogs' controls ('&' marks the mnemonic), used
// by the dialog and its parts to make their controls and by the builder to
// list them for the help pages.
namespace captrix::effect_dialog_texts {

// The parameters and buttons every effect dialog has.
inline constexpr const char* kXOffset = "&X offset";
inline constexpr const char* kYOffset = "&Y offset";
inline constexpr const char* kOffset = "+&offset";
inline constexpr const char* kWidthToCell = "+width to &Cell";
inline constexpr const char* kApply = "Apply";
inline constexpr const char* kSetAsDefault = "Set as default";

// The width of the stripe and of the glow, and the glow's fall-off.
inline constexpr const char* kSize = "Si&ze";
inline constexpr const char* kFalloff = "&Type";

// The placement groups and the four choices of each.
inline constexpr const char* kPlacementWidth = "Width";
inline constexpr const char* kPlacementHeight = "Height";
inline constexpr std::array<const char*, 4> kPlacements = {"&Region", "&Object", "&String",
                                                           "&Symbol"};

// The bevels' slopes.
inline constexpr const char* kSlope = "Slope";
inline constexpr const char* kOuterSlope = "Outer slope";
inline constexpr const char* kInnerSlope = "Inner slope";

}  // namespace captrix::effect_dialog_texts
