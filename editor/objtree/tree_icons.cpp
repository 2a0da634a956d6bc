/*
 * Chooses resource ids for tree node icons and for state-column icons and tips, and caches the
 * loaded images. A node's icon depends on whether it is the manager's root, a group (open or
 * closed), a page object or anything else. A fixed table of three columns maps a state look to an
 * icon id and a bit value to a tip id. Columns outside that table yield 0.
 */
#include "editor/objtree/tree_icons.h"

#include <array>
#include <map>

#include "document/tree/tree_group.h"
#include "document/tree/tree_manager.h"
#include "engine/core/class_records.h"
#include "resources/string_ids.h"
#include "shell/support/window_icon.h"

namespace captrix {
namespace {

// Per column: the icons when set, mixed and clear, and the tips.
struct StateColumn {
  int set_icon;
  int mixed_icon;
  int clear_icon;
  int set_tip;
  int clear_tip;
};
// Rows are indexed by the column number passed to StateIconId and StateTipId.
constexpr std::array<StateColumn, 3> kStateColumns = {{
    {9912, 9917, 9920, ids::kMakeInvisibleTip, ids::kMakeVisibleTip},
    {9910, 9918, 9921, ids::kUnanchorTip, ids::kAnchorTip},
    {9911, 9919, 9922, ids::kUnlockEffectsTip, ids::kLockEffectsTip},
}};

}  // namespace

int TreeNodeIconId(const TTreeManager& manager, const TTreeObject& node) {
  // The root is tested first, so it gets kRoot whatever its type.
  if (&node == manager.Root()) {
    return tree_icon::kRoot;
  }
  if (AsGroup(&node) != nullptr) {
    return node.HasFlags(tree_flag::kOpen) ? tree_icon::kOpenGroup : tree_icon::kClosedGroup;
  }
  if (node.IsA(classes::TTreePageObject)) {
    return tree_icon::kTextBox;
  }
  return tree_icon::kOther;
}

StateLook StateLookOf(std::uint32_t bit, std::uint32_t common, std::uint32_t mixed) {
  // Mixed wins: a bit that is in both masks shows as mixed.
  if ((mixed & bit) != 0) {
    return StateLook::kMixed;
  }
  return (common & bit) != 0 ? StateLook::kSet : StateLook::kClear;
}

int StateIconId(int column, StateLook look) {
  if (column < 0 || column >= static_cast<int>(kStateColumns.size())) {
    return 0;
  }
  const StateColumn& entry = kStateColumns[static_cast<std::size_t>(column)];
  switch (look) {
    case StateLook::kSet:
      return entry.set_icon;
    case StateLook::kMixed:
      return entry.mixed_icon;
    case StateLook::kClear:
      return entry.clear_icon;
  }
  // Reached only by a look value outside the enumerators.
  return 0;
}

int StateTipId(int column, bool bit_set) {
  if (column < 0 || column >= static_cast<int>(kStateColumns.size())) {
    return 0;
  }
  const StateColumn& entry = kStateColumns[static_cast<std::size_t>(column)];
  return bit_set ? entry.set_tip : entry.clear_tip;
}

const QImage& TreeIconImage(int id) {
  // Loaded once and kept for the life of the process.
  static std::map<int, QImage> loaded;
  // The first request for an id loads it. Later requests return the same reference, which stays
  // valid because std::map never moves elements on insertion.
  auto it = loaded.find(id);
  if (it == loaded.end()) {
    it = loaded.emplace(id, WindowIconImage(id)).first;
  }
  return it->second;
}

}  // namespace captrix
