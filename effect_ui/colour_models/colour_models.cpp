/*
 * Converts between 32-bit colour words (red in bits 16..23, green in 8..15, blue in 0..7) and
 * three values of a colour model. RGB values run 0..255, hue 0..359, and the other HLS and HSV
 * values 0..100. A ColorMode indexes kModes, which picks the model and the order in which the
 * three arguments map onto its parts. The top byte of an input is ignored, and every output has a
 * top byte of 0.
 */
#include "effect_ui/colour_models/colour_models.h"

#include <algorithm>

namespace captrix {
namespace {

// What a component holds, for clamping.
enum class Component { kByte, kHue, kPercent };

// slot scatters the arguments into the model's parts in ModelToColor and gathers them back in
// ColorToModel, so the two functions are inverses in ordering.
struct ModeLayout {
  bool valid;
  enum class Model { kRgb, kHls, kHsv } model;
  // Where each argument goes: for RGB the index into (R, G, B), for HLS
  // into (H, L, S), for HSV into (H, S, V).
  std::array<int, 3> slot;
};

// Fills the gaps in the table and stands in for modes out of range; the conversions stop at it.
constexpr ModeLayout kInvalid{false, ModeLayout::Model::kRgb, {0, 1, 2}};
// Indexed by ColorMode; indices 3 to 8 hold no layout.
constexpr std::array<ModeLayout, kColorModeCount> kModes = {{
    {true, ModeLayout::Model::kRgb, {0, 1, 2}},  // R G B
    {true, ModeLayout::Model::kRgb, {1, 2, 0}},  // G B R
    {true, ModeLayout::Model::kRgb, {2, 0, 1}},  // B R G
    kInvalid,
    kInvalid,
    kInvalid,
    kInvalid,
    kInvalid,
    kInvalid,
    {true, ModeLayout::Model::kHls, {0, 1, 2}},  // H L S
    {true, ModeLayout::Model::kHls, {1, 0, 2}},  // L H S
    {true, ModeLayout::Model::kHls, {2, 0, 1}},  // S H L
    {true, ModeLayout::Model::kHsv, {0, 1, 2}},  // H S V
    {true, ModeLayout::Model::kHsv, {1, 0, 2}},  // S H V
    {true, ModeLayout::Model::kHsv, {2, 0, 1}},  // V H S
    {true, ModeLayout::Model::kHls, {0, 2, 1}},  // H S L
    {true, ModeLayout::Model::kHls, {2, 0, 1}},  // S H L
    {true, ModeLayout::Model::kHls, {1, 0, 2}},  // L H S
}};

const ModeLayout& LayoutOf(ColorMode mode) {
  return mode < kColorModeCount ? kModes[mode] : kInvalid;
}

std::int32_t ClampByte(std::int32_t value) {
  return std::clamp(value, 0, 255);
}

// Floating value to byte: rounded by 0.5, truncated, held to 0..255.
std::int32_t RoundToByte(double value) {
  // Callers add 0.5 before calling, so 254.6 + 0.5 gives 255. Clamping happens before the cast.
  return static_cast<std::int32_t>(std::clamp(value, 0.0, 255.0));
}

// Each part must already be 0..255, or it would spill into its neighbour's byte.
std::uint32_t Pack(std::int32_t red, std::int32_t green, std::int32_t blue) {
  return (static_cast<std::uint32_t>(red) << 16) | (static_cast<std::uint32_t>(green) << 8) |
         static_cast<std::uint32_t>(blue);
}

std::uint32_t Grey(std::int32_t percent) {
  // Percent to byte, rounded: 50 gives 12800 / 100 = 128, and 100 gives 255.
  const std::int32_t grey = std::min((percent * 255 + 50) / 100, 255);
  return Pack(grey, grey, grey);
}

// The hue of a colour with largest byte `max` and spread `d` (not 0), as
// integer quotients truncated towards zero, then brought into 0..359.
std::int32_t Hue(std::int32_t red, std::int32_t green, std::int32_t blue, std::int32_t max,
                 std::int32_t d) {
  // Each branch rounds for positive values by adding d / 2 before dividing. Example: (255, 0, 51)
  // gives d = 255 and (-3060 + 127) / 255 = -11, which wraps to 349. Pure green gives 120.
  std::int32_t hue = 0;
  if (max == red) {
    hue = ((green - blue) * 60 + d / 2) / d;
  } else if (max == green) {
    hue = ((blue - red) * 60 + d / 2) / d + 120;
  } else {
    hue = ((red - green) * 60 + d / 2) / d + 240;
  }
  if (hue < 0) {
    hue += 360;
  }
  return std::clamp(hue, 0, 359);
}

// One channel of an HLS colour at hue angle `h` (0 <= h < 360).
float HlsValue(float m1, float m2, std::int32_t h) {
  const auto angle = static_cast<float>(h);
  if (h < 60) {
    return m1 + (m2 - m1) * angle / 60.0F;
  }
  if (h < 180) {
    return m2;
  }
  if (h < 240) {
    return m1 + (m2 - m1) * (240.0F - angle) / 60.0F;
  }
  return m1;
}

// One step is enough because callers pass hue ± 120 with hue in 0..359.
std::int32_t WrapAngle(std::int32_t angle) {
  if (angle < 0) {
    return angle + 360;
  }
  if (angle >= 360) {
    return angle - 360;
  }
  return angle;
}

std::uint32_t HlsToColor(std::int32_t hue, std::int32_t lightness, std::int32_t saturation) {
  // A saturation of 0 gives a grey of the lightness, and hue is ignored.
  if (saturation == 0) {
    return Grey(lightness);
  }
  const auto l = static_cast<float>(lightness);
  const auto s = static_cast<float>(saturation);
  // Example with hue 0, lightness 50 and saturation 100: m2 = 200 * 50 * 0.0001 = 1 and m1 = 0.
  // Red samples angle 120 and gives 255, green samples 0 and gives 0, blue samples 240 and gives
  // 0, so the result is pure red.
  const float m2 =
      lightness > 50 ? (l + s) * 0.01F - (s * l) * 0.0001F : (s + 100.0F) * l * 0.0001F;
  const float m1 = l * 0.02F - m2;
  const auto channel = [m1, m2](std::int32_t angle) {
    return RoundToByte(static_cast<double>(HlsValue(m1, m2, WrapAngle(angle)) * 255.0F + 0.5F));
  };
  return Pack(channel(hue + 120), channel(hue), channel(hue - 120));
}

std::uint32_t HsvToColor(std::int32_t hue, std::int32_t saturation, std::int32_t value) {
  if (saturation == 0) {
    return Grey(value);
  }
  const float h = static_cast<float>(hue) / 60.0F;
  // i is the 60-degree sector, 0..5; hue 359 gives 5.98, which lands in the default case.
  const auto i = static_cast<std::int32_t>(h);
  const float f = h - static_cast<float>(i);
  const std::int32_t v = (value * 255 + 50) / 100;
  const double s = saturation;
  const double level = value;
  // Multiplying 0.0255 by a percent and another percent scales 100 * 100 to 255. Example with hue
  // 0, saturation 100 and value 100: p = 0, t = 0 and v = 255, which packs to (255, 0, 0).
  const auto p = static_cast<std::int32_t>((100.0 - s) * level * 0.0255 + 0.5);
  const auto q =
      static_cast<std::int32_t>((100.0 - static_cast<double>(f) * s) * level * 0.0255 + 0.5);
  const auto t = static_cast<std::int32_t>(
      (100.0 - (1.0 - static_cast<double>(f)) * s) * level * 0.0255 + 0.5);
  switch (i) {
    case 0:
      return Pack(v, t, p);
    case 1:
      return Pack(q, v, p);
    case 2:
      return Pack(p, v, t);
    case 3:
      return Pack(p, q, v);
    case 4:
      return Pack(t, p, v);
    default:
      return Pack(v, p, q);
  }
}

void ColorToHls(std::uint32_t colour, std::array<std::int32_t, 3>& hls) {
  const auto red = static_cast<std::int32_t>((colour >> 16) & 0xFF);
  const auto green = static_cast<std::int32_t>((colour >> 8) & 0xFF);
  const auto blue = static_cast<std::int32_t>(colour & 0xFF);
  const std::int32_t max = std::max({red, green, blue});
  const std::int32_t min = std::min({red, green, blue});
  // Rounded percent of (max + min) / 510; pure red gives 25755 / 510 = 50.
  const std::int32_t lightness = std::min(((max + min) * 100 + 255) / 510, 100);
  if (max == min) {
    hls = {0, lightness, 0};
    return;
  }
  const std::int32_t d = max - min;
  // Pure red: lightness 50 gives den = 255 and saturation 25627 / 255 = 100, with hue 0.
  const std::int32_t den = lightness <= 50 ? max + min : 510 - (max + min);
  const std::int32_t saturation = std::clamp((d * 100 + den / 2) / den, 0, 100);
  hls = {Hue(red, green, blue, max, d), lightness, saturation};
}

void ColorToHsv(std::uint32_t colour, std::array<std::int32_t, 3>& hsv) {
  const auto red = static_cast<std::int32_t>((colour >> 16) & 0xFF);
  const auto green = static_cast<std::int32_t>((colour >> 8) & 0xFF);
  const auto blue = static_cast<std::int32_t>(colour & 0xFF);
  const std::int32_t max = std::max({red, green, blue});
  const std::int32_t min = std::min({red, green, blue});
  // Rounded percent of max: 128 gives 12928 / 255 = 50.
  const std::int32_t value = std::min((max * 100 + 128) / 255, 100);
  std::int32_t saturation = 0;
  if (max != 0) {
    saturation = std::clamp(
        static_cast<std::int32_t>(static_cast<double>(max - min) * 100.0 / max + 0.5), 0, 100);
  }
  // A colour with no saturation gets hue 0, which also keeps Hue from dividing by a spread of 0.
  const std::int32_t hue = saturation == 0 ? 0 : Hue(red, green, blue, max, max - min);
  hsv = {hue, saturation, value};
}

}  // namespace

std::uint32_t ModelToColor(ColorMode mode, std::int32_t a1, std::int32_t a2, std::int32_t a3) {
  const ModeLayout& layout = LayoutOf(mode);
  // A mode without a layout yields 0, which is black.
  if (!layout.valid) {
    return 0;
  }
  std::array<std::int32_t, 3> parts{};
  const std::array<std::int32_t, 3> arguments = {a1, a2, a3};
  for (std::size_t i = 0; i < 3; ++i) {
    parts[static_cast<std::size_t>(layout.slot[i])] = arguments[i];
  }
  switch (layout.model) {
    case ModeLayout::Model::kRgb:
      return Pack(ClampByte(parts[0]), ClampByte(parts[1]), ClampByte(parts[2]));
    case ModeLayout::Model::kHls:
      // Each part is clamped to its own range before conversion, so out-of-range field values
      // still produce a colour.
      return HlsToColor(std::clamp(parts[0], 0, 359), std::clamp(parts[1], 0, 100),
                        std::clamp(parts[2], 0, 100));
    case ModeLayout::Model::kHsv:
      return HsvToColor(std::clamp(parts[0], 0, 359), std::clamp(parts[1], 0, 100),
                        std::clamp(parts[2], 0, 100));
  }
  return 0;
}

void ColorToModel(std::uint32_t colour, ColorMode mode, std::int32_t& a1, std::int32_t& a2,
                  std::int32_t& a3) {
  const ModeLayout& layout = LayoutOf(mode);
  if (!layout.valid) {
    // A mode without a layout leaves a1, a2 and a3 as the caller had them.
    return;
  }
  std::array<std::int32_t, 3> parts{};
  switch (layout.model) {
    case ModeLayout::Model::kRgb:
      parts = {static_cast<std::int32_t>((colour >> 16) & 0xFF),
               static_cast<std::int32_t>((colour >> 8) & 0xFF),
               static_cast<std::int32_t>(colour & 0xFF)};
      break;
    case ModeLayout::Model::kHls:
      ColorToHls(colour, parts);
      break;
    case ModeLayout::Model::kHsv:
      ColorToHsv(colour, parts);
      break;
  }
  a1 = parts[static_cast<std::size_t>(layout.slot[0])];
  a2 = parts[static_cast<std::size_t>(layout.slot[1])];
  a3 = parts[static_cast<std::size_t>(layout.slot[2])];
}

}  // namespace captrix
