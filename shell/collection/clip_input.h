#pragma once

#include "shell/collection/clip_grid.h"

namespace captrix {

// What the keys and the mouse do in a styles collection window, as plain
// decisions the window acts on. No widgets here.

// What a key asks of the window.
enum class ClipKeyAction {
  kNone,         // not the window's key: it goes on
  kSelect,       // selects the style at the target
  kMoveStyle,    // moves the selected style to the target (Shift held)
  kEditEffects,  // Enter: the selected style's effect list
  kAddStyle,     // Insert: a new style after the selected one
  kDeleteStyle,  // Delete: the selected style
};

struct ClipKeyCommand {
  ClipKeyAction action = ClipKeyAction::kNone;
  int target = 0;  // for kSelect and kMoveStyle, before clamping
  constexpr bool operator==(const ClipKeyCommand&) const = default;
};

// The command of the key `key` (a Qt key code) with Ctrl or Shift held,
// with style `selected` of `count` selected in a grid of `columns` x
// `rows`. With Ctrl nothing (the region editor's zoom keys); the keys that
// walk the grid select, with Shift they move the style; Enter, Insert and
// Delete act without Shift.
ClipKeyCommand KeyCommand(int key, bool ctrl, bool shift, int selected, int count, int columns,
                          int rows);

// The left button's drag over the window and its tiles: a press on a style
// starts it, and with Shift held the selected style follows the pointer to
// the style under it, as it moves and where the button comes up. User-
// interface thread only.
class ClipPointerDrag {
 public:
  // The left button went down on style `index` (-1: none).
  void Pressed(int index) { dragging_ = index >= 0; }
  // The pointer moved: whether the selected style moves to the one under it.
  bool MovesOnMove(bool shift) const { return dragging_ && shift; }
  // The left button came up: whether the selected style moves to the one
  // under the pointer. The drag ends.
  bool MovesOnRelease(bool shift) {
    const bool moves = dragging_ && shift;
    dragging_ = false;
    return moves;
  }
  // The window lost the focus.
  void Cancel() { dragging_ = false; }
  bool Dragging() const { return dragging_; }

 private:
  bool dragging_ = false;
};

}  // namespace captrix
