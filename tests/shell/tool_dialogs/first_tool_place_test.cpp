// Where a tool window with no stored place first opens: on the screen,
// clear of the main window's menu, title and menu bars, not over the other
// windows where the screen has room.
#include "shell/tool_dialogs/first_tool_place.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "shell/tool_dialogs/tool_dialog_state.h"
#include "tests/shell/tool_dialogs/tool_place_test_support.h"
#include "tests/support/case_name.h"

namespace captrix {
namespace {

using testing::kMaximisedBars;
using testing::kMenuTitles;
using testing::kToolScreen;
using testing::kToolSizes;
using testing::Placed;
using testing::WhollyOn;

struct PlaceCase {
  const char* name;
  std::vector<std::vector<Rect>> keep_clear;
  Point expected;  // of a window of 200 x 100
};

void PrintTo(const PlaceCase& c, std::ostream* out) {
  *out << c.name;
}

class FirstToolPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(FirstToolPlaceTest, TakesTheFirstClearPlace) {
  const PlaceCase& c = GetParam();
  EXPECT_EQ(FirstToolPlace(200, 100, kToolScreen, c.keep_clear), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FirstToolPlaceTest,
    ::testing::Values(
        PlaceCase{"AloneAtTheTopRight", {}, {599, 1}},
        PlaceCase{"BelowTheMenuBar", {{kMaximisedBars}}, {599, 41}},
        PlaceCase{"BelowTheWindowBefore", {{kMaximisedBars}, {{599, 41, 799, 141}}}, {599, 141}},
        // The right-hand column full: the column left of it.
        PlaceCase{"LeftOfAFullColumn", {{kMaximisedBars}, {{599, 41, 799, 599}}}, {399, 41}},
        PlaceCase{"BelowAWideOne", {{kMaximisedBars}, {{150, 41, 799, 141}}}, {599, 141}},
        // A main window that is not maximised: its bars only are kept clear.
        PlaceCase{"ClearOfASmallerMainWindowsBars", {{{500, 20, 800, 60}}}, {599, 60}},
        // No room left clear: the bars stay uncovered, the window covers the
        // least of the others.
        PlaceCase{"FullScreenCoversTheLeast",
                  {{kMaximisedBars}, {{1, 41, 799, 400}, {1, 400, 500, 599}, {500, 400, 799, 560}}},
                  {599, 499}},
        // The first group goes before the later ones, whatever they lose:
        // clear of the menu titles, below them rather than over them at the
        // top, where it would cover as much of the window.
        PlaceCase{"TheMenuTitlesBeforeTheWindows", {{kMenuTitles}, {{120, 0, 799, 599}}}, {1, 38}},
        // Places that cover as much of the first group: the later ones
        // choose.
        PlaceCase{"TheWindowsOnlyAfterTheMenuTitles",
                  {{{0, 0, 799, 599}}, {{1, 1, 100, 100}}},
                  {599, 1}}),
    testing::CaseNameField{});

TEST(FirstToolPlaceTest, AWindowLargerThanTheScreenKeepsTheMargin) {
  EXPECT_EQ(FirstToolPlace(900, 700, kToolScreen, std::vector<std::vector<Rect>>{{kMaximisedBars}}),
            (Point{1, 1}));
}

TEST(FirstToolPlaceTest, FollowsAScreenThatDoesNotStartAtTheOrigin) {
  const Rect screen{800, 100, 1600, 700};
  EXPECT_EQ(
      FirstToolPlace(200, 100, screen, std::vector<std::vector<Rect>>{{{800, 100, 1600, 141}}}),
      (Point{1399, 141}));
}

// The tool windows opened one after another, each kept clear of the
// ones before and of the objects tree window at its default place, on a
// screen with room for all: each lies wholly on the screen, clear of the
// bars and of the others; NormalizePlacement leaves each where it is.
TEST(FirstToolPlaceTest, TheToolWindowsOpenedInTurnDoNotCoverOneAnother) {
  const Rect screen{0, 0, 1600, 1200};
  const Rect bars{0, 0, 1600, 41};
  std::vector<Rect> windows{{400, 10, 600, 310}};  // the objects tree window
  for (const auto& [width, height] : kToolSizes) {
    const std::vector<std::vector<Rect>> keep_clear{{bars}, windows};
    const Rect placed = Placed(FirstToolPlace(width, height, screen, keep_clear), width, height);
    EXPECT_TRUE(WhollyOn(placed, screen));
    EXPECT_FALSE(Overlaps(placed, bars));
    for (const Rect& other : windows) {
      EXPECT_FALSE(Overlaps(placed, other)) << width << "x" << height;
    }
    EXPECT_EQ(NormalizePlacement(placed, placed, screen), placed);
    windows.push_back(placed);
  }
}

// On a screen of 800 x 600 the same windows cannot all stand apart, nor the
// colour window below the bars: each still lies wholly on the screen and
// leaves the menu titles free.
TEST(FirstToolPlaceTest, OnASmallScreenTheMenuTitlesStayFree) {
  std::vector<Rect> windows;
  for (const auto& [width, height] : kToolSizes) {
    const std::vector<std::vector<Rect>> keep_clear{{kMenuTitles}, {kMaximisedBars}, windows};
    const Rect placed =
        Placed(FirstToolPlace(width, height, kToolScreen, keep_clear), width, height);
    EXPECT_TRUE(WhollyOn(placed, kToolScreen));
    EXPECT_FALSE(Overlaps(placed, kMenuTitles)) << width << "x" << height;
    windows.push_back(placed);
  }
}

}  // namespace
}  // namespace captrix
