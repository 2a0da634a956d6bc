#pragma once

#include <cstdint>

namespace captrix {

// The template of the new-region dialog and its controls.
namespace new_region_dialog {
inline constexpr int kTemplateId = 6800;
inline constexpr int kNameId = 6809;
inline constexpr int kWidthPixelsId = 6801;
inline constexpr int kHeightPixelsId = 6802;
inline constexpr int kWidthUnitValueId = 6803;
inline constexpr int kHeightUnitValueId = 6804;
inline constexpr int kResolutionId = 6805;
inline constexpr int kWidthUnitId = 6806;
inline constexpr int kHeightUnitId = 6807;
inline constexpr int kResolutionUnitId = 6808;

// The longest name, in characters.
inline constexpr int kMaxName = 259;
// A side in pixels.
inline constexpr std::int32_t kMinSide = 4;
inline constexpr std::int32_t kMaxSide = 8192;
// A side in inches or centimetres: 4 pixels at the highest resolution.
inline constexpr float kMinUnitValue = 4.0F / 1500.0F;
inline constexpr float kMaxUnitValue = 8192.0F;
// Pixels per inch.
inline constexpr float kMinResolution = 1.0F;
inline constexpr float kMaxResolution = 1500.0F;
inline constexpr float kDefaultResolution = 72.0F;
}  // namespace new_region_dialog

// The units a side is entered in, as the unit lists order them.
enum class LengthUnit { kPixels = 0, kInches = 1, kCentimetres = 2 };
// The units of the resolution.
enum class ResolutionUnit { kPerInch = 0, kPerCentimetre = 1 };

// Inches in a centimetre.
inline constexpr double kInchesPerCentimetre = 0.3937007874;

// `value` in `unit` as whole pixels at `dpi` pixels per inch, rounded half
// up and truncated toward zero (pixels as they are).
std::int32_t ToPixels(double value, LengthUnit unit, double dpi);
// `pixels` in `unit` at `dpi`.
double FromPixels(std::int32_t pixels, LengthUnit unit, double dpi);
// The resolution `dpi` as shown in `unit`, and a value shown in `unit` as
// pixels per inch.
double ShownResolution(double dpi, ResolutionUnit unit);
double ResolutionFromShown(double value, ResolutionUnit unit);
// A side held within the sides a region can have.
std::int32_t HeldSide(std::int32_t pixels);

}  // namespace captrix
