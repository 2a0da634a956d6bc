/*
 * Turns a list-box key and the Shift state into a dialog list command, or into none.
 */
#include "shell/widgets/list_box_keys.h"

namespace captrix {

std::optional<int> ListBoxKeyCommand(ListBoxKey key, bool shift) {
  switch (key) {
    case ListBoxKey::kSpace:
      return list_box_command::kEdit;
    case ListBoxKey::kUp:
      // Plain Up and Down give none, so the list box moves its selection as usual; with Shift held
      // they give the move command.
      return shift ? std::optional<int>(list_box_command::kMoveUp) : std::nullopt;
    case ListBoxKey::kDown:
      return shift ? std::optional<int>(list_box_command::kMoveDown) : std::nullopt;
    case ListBoxKey::kInsert:
      return shift ? list_box_command::kAddBelow : list_box_command::kAddAbove;
    case ListBoxKey::kDelete:
      return list_box_command::kRemove;
    case ListBoxKey::kOther:
      break;
  }
  return std::nullopt;
}

}  // namespace captrix
