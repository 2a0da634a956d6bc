#pragma once

#include <QImage>
#include <cstdint>

namespace captrix {

class TTreeManager;
class TTreeObject;

// The icons of the object tree's rows and of its window.
namespace tree_icon {
inline constexpr int kWindow = 9905;
inline constexpr int kOpenGroup = 9907;
inline constexpr int kClosedGroup = 9908;
inline constexpr int kTextBox = 9909;
inline constexpr int kRoot = 9913;
inline constexpr int kOther = 9923;
}  // namespace tree_icon

// The icon of `node`'s row: the root's, a group's (open or closed), a
// text box's, or any other node's.
int TreeNodeIconId(const TTreeManager& manager, const TTreeObject& node);

// How the status list shows one state bit of a row.
enum class StateLook { kSet, kMixed, kClear };
// Mixed wins over set, set over clear.
StateLook StateLookOf(std::uint32_t bit, std::uint32_t common, std::uint32_t mixed);
// The icon of state column `column` (0 visible, 1 anchored, 2 effects
// locked) in `look`; 0 for another column.
int StateIconId(int column, StateLook look);
// The string of the tooltip over column `column`: what a click does when
// the bit is set or mixed (`bit_set`), or clear; 0 for another column.
int StateTipId(int column, bool bit_set);

// The 16 by 16 image of icon `id`, made once and kept; null for an
// unknown id.
const QImage& TreeIconImage(int id);

}  // namespace captrix
