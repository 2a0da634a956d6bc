#pragma once

#include <climits>
#include <cstdint>
#include <span>

namespace captrix {

// The template of the background image dialog and its controls.
namespace background_dialog {
inline constexpr int kTemplateId = 6900;
inline constexpr int kNameId = 6902;
inline constexpr int kBrowseId = 6903;
inline constexpr int kNoBackground = 6904;
inline constexpr int kFitRegion = 6901;
inline constexpr int kPlaceAt = 6915;
// The five horizontal placements (left, centre, right, tile, scale), then
// the five vertical ones (top, centre, bottom, tile, scale).
inline constexpr int kFirstHorizontal = 6905;
inline constexpr int kFirstVertical = 6910;
inline constexpr int kPlacementCount = 5;

// The longest file name, in characters: the longest path this platform
// opens, so that a path is held whole.
inline constexpr int kMaxName = PATH_MAX - 1;
}  // namespace background_dialog

// The codes of the placement word as this dialog writes them: per
// direction 1 start, 2 centre, 3 end, 4 tile, 5 scale (a texture's
// placement flags have tile and scale the other way round), and the low
// bits 0 and 2 that fit the region to the image.
namespace background_word {
inline constexpr std::uint32_t kNone = 0;
inline constexpr std::uint32_t kFitBits = 0x5;
// What the constructor keeps of the word it is given.
inline constexpr std::uint32_t kKeptBits = 0xFF000005;
inline constexpr std::uint32_t kHorizontalMask = 0xF0000000;
inline constexpr std::uint32_t kVerticalMask = 0x0F000000;
inline constexpr int kHorizontalShift = 28;
inline constexpr int kVerticalShift = 24;
// Left and top, what "Place background at..." starts from.
inline constexpr std::uint32_t kLeftTop = 0x11000000;
}  // namespace background_word

// The word after a click on radio button `id` of the dialog; other ids
// leave it as it is.
std::uint32_t ApplyBackgroundRadio(std::uint32_t placement, int id);

// The radio buttons that show `placement`: "No background" or "Fit region"
// alone, or "Place background at..." with the radio of each direction
// whose code is 1..5.
struct CheckedRadios {
  int mode = 0;
  int horizontal = 0;  // 0: none
  int vertical = 0;    // 0: none
};
CheckedRadios RadiosOfPlacement(std::uint32_t placement);

// What the dialog answers: 5 for a word that fits the region (the
// placement bits dropped), else the word itself.
std::uint32_t ResultPlacement(std::uint32_t placement);

// Every radio button of the dialog, in the order the dialog shows them.
std::span<const int> BackgroundRadios();

}  // namespace captrix
