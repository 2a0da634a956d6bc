#pragma once

#include <optional>

namespace captrix {

// The commands of the list box keys, as the effect-list dialog's buttons
// take them.
namespace list_box_command {
inline constexpr int kEdit = 3102;
inline constexpr int kMoveUp = 3103;
inline constexpr int kMoveDown = 3104;
inline constexpr int kAddAbove = 3105;
inline constexpr int kAddBelow = 3106;
inline constexpr int kRemove = 3107;
}  // namespace list_box_command

// The keys of the list box.
enum class ListBoxKey { kSpace, kUp, kDown, kInsert, kDelete, kOther };

// The command a key posts: Space edits, Shift+Up and Shift+Down move,
// Insert adds above and Shift+Insert below, Delete removes. None for any
// other key, which works as in every list box.
std::optional<int> ListBoxKeyCommand(ListBoxKey key, bool shift);

}  // namespace captrix
