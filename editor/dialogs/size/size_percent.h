#pragma once

#include <cstdint>

namespace captrix {

// The templates of the size dialogs and their controls.
namespace size_dialog {
inline constexpr int kResizeObjectId = 6200;
inline constexpr int kResizeRegionId = 6220;
inline constexpr int kScreenSizesId = 6100;
// The base size ("Actual" or "Current"), shown as text.
inline constexpr int kBaseWidthId = 2107;
inline constexpr int kBaseHeightId = 6101;
inline constexpr int kNewWidthId = 5103;
inline constexpr int kNewHeightId = 5104;
inline constexpr int kWidthPercentId = 6201;
inline constexpr int kHeightPercentId = 6202;
// The objects' extents and the two "Fit" buttons of the region's dialog.
inline constexpr int kExtentLeftId = 6221;
inline constexpr int kExtentTopId = 6222;
inline constexpr int kExtentRightId = 6223;
inline constexpr int kExtentBottomId = 6224;
inline constexpr int kFitWidthId = 6225;
inline constexpr int kFitHeightId = 6226;
// The screen size dialog's edits share the base size's ids.
inline constexpr int kScreenWidthId = 2107;
inline constexpr int kScreenHeightId = 6101;

inline constexpr std::int32_t kMinSize = 4;
inline constexpr std::int32_t kMaxSize = 8192;
inline constexpr std::int32_t kMinPercent = 1;
inline constexpr std::int32_t kMaxPercent = 9999;
inline constexpr std::int32_t kMinScreenSize = 1;
inline constexpr std::int32_t kMaxScreenSize = 1024;
}  // namespace size_dialog

// The percentage `size` is of `base`, rounded as the dialogs round:
// trunc(size * 100 / base + 0.499). A base below 1 counts as 1; the result
// is held within the 32-bit range.
std::int32_t PercentOfSize(std::int32_t size, std::int32_t base);

// The size `percent` percent of `base` stands for: trunc(base * factor +
// 0.499), the factor percent * 0.01 in single precision; held within the
// 32-bit range.
std::int32_t SizeOfPercent(std::int32_t percent, std::int32_t base);

}  // namespace captrix
