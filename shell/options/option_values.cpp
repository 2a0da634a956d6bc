/*
 * Maps stored option values to and from the controls of the option pages: frame styles to radio
 * choices and back, grid cell sizes to radio indexes, preset indexes to colour pairs, and preview
 * pixels to checker colours. These are pure functions over constants.
 */
#include "shell/options/option_values.h"

#include <algorithm>

#include "shell/options/frame_styles.h"

namespace captrix {
namespace {

// Holds presets 1 to 8 only. Preset 0 ("Custom") has no entry, which is why the array has one slot
// fewer and lookups subtract 1.
constexpr GridPreset kPresets[kGridPresetCount - 1] = {
    {0xFFFFFF, 0xD4D4D4},  // Light
    {0x909090, 0x606060},  // Medium
    {0x333333, 0x666666},  // Dark
    {0xFFFFFF, 0xFFCCCC},  // Red
    {0xFFFFFF, 0xFFD8BD},  // Orange
    {0xFFFFFF, 0xCCE4CC},  // Green
    {0xFFFFFF, 0xCCE0F8},  // Blue
    {0xFFFFFF, 0xDCCCF8},  // Purple
};

// The radio button of the medium cells.
constexpr int kMediumGridRadio = 2;

}  // namespace

FrameChoice TwoWayFrameChoice(int style) {
  // Any value other than thin, such as 0 or 7, shows as thick.
  return style == kThinFrame ? FrameChoice::kThin : FrameChoice::kThick;
}

FrameChoice ThreeWayFrameChoice(int style) {
  switch (style) {
    case kThinFrame:
      return FrameChoice::kThin;
    case kThickFrame:
      return FrameChoice::kThick;
    default:
      return FrameChoice::kNone;
  }
}

// Returning after the switch also maps values outside the enum to kNoFrame.
int FrameStyleOf(FrameChoice choice) {
  switch (choice) {
    case FrameChoice::kThick:
      return kThickFrame;
    case FrameChoice::kThin:
      return kThinFrame;
    case FrameChoice::kNone:
      break;
  }
  return kNoFrame;
}

int GridSizeRadio(int cell_size) {
  const auto* it = std::find(kGridSizes.begin(), kGridSizes.end(), cell_size);
  // A size of 8 gives radio 2; an unlisted size such as 12 also gives radio 2.
  return it != kGridSizes.end() ? static_cast<int>(it - kGridSizes.begin()) : kMediumGridRadio;
}

std::optional<GridPreset> GridPresetColors(int index) {
  if (index < 1 || index >= kGridPresetCount) {
    return std::nullopt;
  }
  return kPresets[index - 1];
}

std::uint32_t CheckerPixelColor(int x, int y, int cell_size, std::uint32_t first,
                                std::uint32_t second) {
  // A size of 0 (the "None" grid) would divide by zero, so the whole preview takes the first
  // colour.
  if (cell_size <= 0) {
    return first;
  }
  // With a cell size of 4, pixel (5, 2) lies in cell (1, 0), whose sum of 1 is odd, so it takes
  // the first colour.
  return (x / cell_size + y / cell_size) % 2 == 0 ? second : first;
}

}  // namespace captrix
