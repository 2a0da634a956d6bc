#pragma once

namespace captrix::effect_dialog_ids {

// Controls every effect dialog holds besides OK (1), Cancel (2), Help (9)
// and Apply (7114).
inline constexpr int kOffsetEdit = 5102;
inline constexpr int kXOffsetEdit = 5103;
inline constexpr int kYOffsetEdit = 5104;
inline constexpr int kCellCheck = 5105;
inline constexpr int kSetAsDefault = 5106;

// The parameter boxes.
inline constexpr int kColorBox = 5408;
inline constexpr int kSunBox = 5409;
inline constexpr int kFlatGradientBox = 5701;
inline constexpr int kGradientBox = 5801;
inline constexpr int kTextureBox = 5901;

// The stripe and glow controls.
inline constexpr int kWidthEdit = 2105;
inline constexpr int kFalloffCombo = 5301;

// The bevels' slope edits.
inline constexpr int kSlopeEdit = 5406;
inline constexpr int kInnerSlopeEdit = 5407;

// The placement buttons: width 5702-5705, height 5706-5709, each group
// "Region", "Object", "String", "Symbol".
inline constexpr int kFirstPlacementButton = 5702;
inline constexpr int kFirstHeightPlacementButton = 5706;
inline constexpr int kLastPlacementButton = 5709;

}  // namespace captrix::effect_dialog_ids
