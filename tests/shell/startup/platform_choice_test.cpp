/*
 * Checks, row by row, how a chosen platform and what the display questions answer decide how a
 * start goes on. Each row is asked twice, once as a batch and once as a window. Where the platform
 * has no display to reach, a batch renders offscreen and a window ends for want of a display.
 */
#include "shell/startup/platform_choice.h"

#include <gtest/gtest.h>

#include <ostream>

namespace captrix {
namespace {

// One row: the platform as chosen, what the two display questions answer, and the start expected
// of a batch and of a window.
struct PlatformCase {
  const char* name;
  const char* platform;  // as chosen; empty: Qt's own choice
  bool x_server;
  bool wayland;
  PlatformStart batch;
  PlatformStart window;
};

// Lets gtest name a failing row by its name alone.
void PrintTo(const PlatformCase& c, std::ostream* out) {
  *out << c.name;
}

class PlatformChoiceTest : public ::testing::TestWithParam<PlatformCase> {};

TEST_P(PlatformChoiceTest, ABatchRendersOffscreenAndAWindowEndsWithoutADisplay) {
  const PlatformCase& c = GetParam();
  // Both questions read the row, so each row alone decides which displays there are.
  const DisplayAnswers answers{[&c] { return c.x_server; }, [&c] { return c.wayland; }};
  // true asks for a batch, false for a window.
  EXPECT_EQ(ChoosePlatformStart(c.platform, true, answers), c.batch);
  EXPECT_EQ(ChoosePlatformStart(c.platform, false, answers), c.window);
}

constexpr PlatformStart kChosen = PlatformStart::kAsChosen;
constexpr PlatformStart kOffscreen = PlatformStart::kOffscreen;
constexpr PlatformStart kNoDisplay = PlatformStart::kNoDisplay;

// XcbNoDisplay and WaylandNoCompositor show that a named platform is judged by its own display:
// Wayland alone does not serve xcb. OnlySeparators is taken as no platform chosen at all.
INSTANTIATE_TEST_SUITE_P(
    Table, PlatformChoiceTest,
    ::testing::Values(
        PlatformCase{"NoneChosenNoDisplay", "", false, false, kOffscreen, kNoDisplay},
        PlatformCase{"NoneChosenX", "", true, false, kChosen, kChosen},
        PlatformCase{"NoneChosenWayland", "", false, true, kChosen, kChosen},
        PlatformCase{"XcbNoDisplay", "xcb", false, true, kOffscreen, kNoDisplay},
        PlatformCase{"XcbWithParameters", "xcb:nograb", true, false, kChosen, kChosen},
        PlatformCase{"WaylandNoCompositor", "wayland", true, false, kOffscreen, kNoDisplay},
        PlatformCase{"WaylandEgl", "wayland-egl", false, true, kChosen, kChosen},
        PlatformCase{"FallbackToX", "wayland;xcb", true, false, kChosen, kChosen},
        PlatformCase{"FallbackToOffscreen", "xcb;offscreen", false, false, kChosen, kChosen},
        PlatformCase{"Offscreen", "offscreen", false, false, kChosen, kChosen},
        // Qt says when a plug-in of another kind cannot start.
        PlatformCase{"OtherPlugin", "vnc", false, false, kChosen, kChosen},
        PlatformCase{"OnlySeparators", ";:", false, false, kOffscreen, kNoDisplay}),
    [](const ::testing::TestParamInfo<PlatformCase>& row) { return row.param.name; });

}  // namespace
}  // namespace captrix
