/*
 * Converts side lengths between pixels, inches and centimetres at a resolution in pixels per inch,
 * converts the resolution between its per-inch and per-centimetre forms, and holds a side in
 * pixels within the dialog's range.
 */
#include "editor/dialogs/new_region/new_region_units.h"

#include <algorithm>

namespace captrix {

namespace nd = new_region_dialog;

std::int32_t ToPixels(double value, LengthUnit unit, double dpi) {
  switch (unit) {
    case LengthUnit::kInches:
      // For example, 2 inches at 72 dpi give 144 + 0.5, which truncates to 144.
      return static_cast<std::int32_t>(value * dpi + 0.5);
    case LengthUnit::kCentimetres:
      // For example, 1 cm at 72 dpi gives about 28.35 + 0.5, which truncates to 28.
      return static_cast<std::int32_t>(kInchesPerCentimetre * dpi * value + 0.5);
    case LengthUnit::kPixels:
      break;
  }
  return static_cast<std::int32_t>(value);
}

double FromPixels(std::int32_t pixels, LengthUnit unit, double dpi) {
  switch (unit) {
    case LengthUnit::kInches:
      return pixels / dpi;
    case LengthUnit::kCentimetres:
      return pixels / (kInchesPerCentimetre * dpi);
    case LengthUnit::kPixels:
      break;
  }
  return pixels;
}

double ShownResolution(double dpi, ResolutionUnit unit) {
  return unit == ResolutionUnit::kPerCentimetre ? kInchesPerCentimetre * dpi : dpi;
}

double ResolutionFromShown(double value, ResolutionUnit unit) {
  return unit == ResolutionUnit::kPerCentimetre ? value * 2.54 : value;
}

std::int32_t HeldSide(std::int32_t pixels) {
  // For example, 10000 becomes 8192 and 0 becomes 4.
  return std::clamp(pixels, nd::kMinSide, nd::kMaxSide);
}

}  // namespace captrix
