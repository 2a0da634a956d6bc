// The keys' and the mouse's decisions of a collection window, without
// widgets.
#include "shell/collection/clip_input.h"

#include <gtest/gtest.h>

#include <Qt>

namespace captrix {
namespace {

// One key case: the Qt key code, the two modifiers and the command expected; an empty command
// means the window leaves the key alone.
struct InputKeyCase {
  const char* name;
  int key;
  bool ctrl;
  bool shift;
  ClipKeyCommand command;
};

TEST(ClipInputTest, KeysSelectMoveOrActOnTheSelectedStyle) {
  // Style 4 of 10 selected in a grid of 3 columns and 2 rows.
  const InputKeyCase cases[] = {
      {"right selects the next", Qt::Key_Right, false, false, {ClipKeyAction::kSelect, 5}},
      {"down selects a row on", Qt::Key_Down, false, false, {ClipKeyAction::kSelect, 7}},
      {"page down a page on", Qt::Key_PageDown, false, false, {ClipKeyAction::kSelect, 10}},
      {"end the last", Qt::Key_End, false, false, {ClipKeyAction::kSelect, 9}},
      {"shift moves the style", Qt::Key_Home, false, true, {ClipKeyAction::kMoveStyle, 0}},
      {"shift up moves it a row back", Qt::Key_Up, false, true, {ClipKeyAction::kMoveStyle, 1}},
      {"enter edits the effects", Qt::Key_Return, false, false, {ClipKeyAction::kEditEffects, 4}},
      {"the keypad's enter too", Qt::Key_Enter, false, false, {ClipKeyAction::kEditEffects, 4}},
      {"insert adds a style", Qt::Key_Insert, false, false, {ClipKeyAction::kAddStyle, 4}},
      {"delete deletes it", Qt::Key_Delete, false, false, {ClipKeyAction::kDeleteStyle, 4}},
      {"shift delete is not ours", Qt::Key_Delete, false, true, {}},
      {"ctrl leaves the arrows to the region editor", Qt::Key_Right, true, false, {}},
      {"ctrl leaves delete too", Qt::Key_Delete, true, false, {}},
      {"another key goes on", Qt::Key_A, false, false, {}},
  };
  for (const InputKeyCase& c : cases) {
    // Selection 4 of 10 in 3 x 2 cells. The select targets are not clamped here, so page down
    // gives 4 + 6 = 10, one past the last. Enter, Insert and Delete act on style 4 itself.
    EXPECT_EQ(KeyCommand(c.key, c.ctrl, c.shift, 4, 10, 3, 2), c.command) << c.name;
  }
}

TEST(ClipInputTest, AStyleFollowsTheLeftButtonOnlyWithShiftAndOnlyFromAStyle) {
  // The bool passed to the move and release checks decides whether the style follows. A drag
  // starts only when Pressed gets a style index, not -1. Each release ends it, whether given true
  // or false, and so does Cancel.
  ClipPointerDrag drag;
  EXPECT_FALSE(drag.MovesOnMove(true));
  drag.Pressed(-1);  // beside the styles
  EXPECT_FALSE(drag.Dragging());
  EXPECT_FALSE(drag.MovesOnRelease(true));

  drag.Pressed(2);
  EXPECT_TRUE(drag.Dragging());
  EXPECT_FALSE(drag.MovesOnMove(false));
  EXPECT_TRUE(drag.MovesOnMove(true));
  EXPECT_TRUE(drag.MovesOnRelease(true));
  EXPECT_FALSE(drag.Dragging());
  EXPECT_FALSE(drag.MovesOnRelease(true));  // one release ends it

  drag.Pressed(0);
  EXPECT_FALSE(drag.MovesOnRelease(false));
  EXPECT_FALSE(drag.MovesOnMove(true));

  drag.Pressed(0);
  drag.Cancel();  // the focus went
  EXPECT_FALSE(drag.MovesOnMove(true));
}

}  // namespace
}  // namespace captrix
