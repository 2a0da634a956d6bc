#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace captrix {

// The option pages' templates and controls.
namespace general_page {
inline constexpr int kTemplateId = 8000;
inline constexpr int kShowStartDialogId = 8001;
inline constexpr int kEdgeTypeId = 8002;
inline constexpr int kDoubleClickId = 8003;
inline constexpr int kUndoLevelId = 8004;
inline constexpr std::int32_t kMinUndoLevel = 1;
inline constexpr std::int32_t kMaxUndoLevel = 100;
}  // namespace general_page

namespace region_settings_page {
inline constexpr int kTemplateId = 8100;
inline constexpr int kSelectThickId = 8101;
inline constexpr int kSelectThinId = 8102;
inline constexpr int kMoveNoneId = 8103;
inline constexpr int kMoveThickId = 8104;
inline constexpr int kMoveThinId = 8105;
inline constexpr int kSizeNoneId = 8106;
inline constexpr int kSizeThickId = 8107;
inline constexpr int kSizeThinId = 8108;
inline constexpr int kFocusThickId = 8113;
inline constexpr int kFocusThinId = 8114;
inline constexpr int kTreeWarningId = 8115;
}  // namespace region_settings_page

namespace transparency_page {
inline constexpr int kTemplateId = 8200;
inline constexpr int kFirstGridSizeId = 8201;  // "&None", then Small, Medium, Large
inline constexpr int kFirstColorId = 8205;
inline constexpr int kSecondColorId = 8206;
inline constexpr int kExampleId = 8207;
inline constexpr int kPresetId = 8208;
}  // namespace transparency_page

// Which radio button of a frame-style group shows a style.
enum class FrameChoice { kThick, kThin, kNone };
// The groups of thick and thin (selected and focused objects): 1 is thin,
// anything else thick.
FrameChoice TwoWayFrameChoice(int style);
// The groups that add "No frame" (moving and resizing): 1 thin, 2 thick,
// anything else none.
FrameChoice ThreeWayFrameChoice(int style);
// The style a checked radio button stores: thick 2, thin 1, none 0.
int FrameStyleOf(FrameChoice choice);

// The transparency grid's cell sizes, by radio button.
inline constexpr std::array<int, 4> kGridSizes = {0, 4, 8, 16};
// The radio button a cell size checks; any size not offered checks
// "&Medium".
int GridSizeRadio(int cell_size);

// The two grid colours of a preset, engine colour words.
struct GridPreset {
  std::uint32_t first;
  std::uint32_t second;
};
// Presets 0 ("Custom", which holds none) to 8.
inline constexpr int kGridPresetCount = 9;
// The colours of preset `index`; none for "Custom" and unknown indexes.
std::optional<GridPreset> GridPresetColors(int index);

// The colour of pixel (x, y) of the grid preview: cells of `cell_size`
// from the top-left corner, the second colour where row + column is even;
// a cell size of 0 is the first colour throughout.
std::uint32_t CheckerPixelColor(int x, int y, int cell_size, std::uint32_t first,
                                std::uint32_t second);

}  // namespace captrix
