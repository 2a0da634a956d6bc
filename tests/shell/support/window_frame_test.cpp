#include "shell/support/window_frame.h"

#include <gtest/gtest.h>

namespace captrix {
namespace {

// What Qt reports as a window's frame: a window manager's frame, or what it
// works out for a window withdrawn from the window manager against the
// window's own size on the X server (seen: the help window, closed and
// asked for again, had "margins" of 0, 0, -797, -420 and opened 797 pixels
// too wide).
TEST(WindowFrameTest, OnlyAWindowManagersFrameIsTakenForOne) {
  struct Case {
    QMargins margins;
    bool frame;
  };
  const Case cases[] = {
      {{1, 20, 1, 5}, true},        // openbox's title bar and borders
      {{4, 28, 4, 4}, true},        // another window manager's
      {{0, 24, 0, 0}, true},        // a title bar only
      {{0, 0, 0, 0}, true},         // none: nothing to add
      {{0, 0, -797, -420}, false},  // withdrawn, its X window smaller than Qt has it
      {{0, 0, 200, 100}, false},    // withdrawn, its X window larger
      {{-3, 20, 1, 1}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsWindowManagerFrame(c.margins), c.frame)
        << c.margins.left() << "," << c.margins.top() << "," << c.margins.right() << ","
        << c.margins.bottom();
  }
}

}  // namespace
}  // namespace captrix
