#include "shell/help/help_placement.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/case_name.h"

namespace captrix {
namespace {

constexpr Rect kHelpScreen{0, 0, 1280, 1024};

struct HelpPlacementCase {
  std::string name;
  Rect explained;
  int width;
  int height;
  Rect screen;
  Rect expected;
};

void PrintTo(const HelpPlacementCase& c, std::ostream* out) {
  *out << c.name;
}

class HelpPlacementTest : public ::testing::TestWithParam<HelpPlacementCase> {};

TEST_P(HelpPlacementTest, BesideTheExplainedWindowWhollyOnTheScreen) {
  const HelpPlacementCase& c = GetParam();
  const Rect place = PlaceHelpBeside(c.explained, {c.width, c.height},
                                     {kHelpMinimumWidth, kHelpMinimumHeight}, c.screen);
  EXPECT_EQ(place, c.expected) << "at " << place.left << "," << place.top << " " << place.Width()
                               << "x" << place.Height();
  EXPECT_EQ(Intersect(place, c.screen), place) << "wholly on the screen";
}

// The window's own minimum, when more than the placement's, is kept: a
// window the system would make taller than placed would hang off the
// screen.
TEST(HelpPlacementTest, KeepsTheWindowsOwnMinimum) {
  const Rect place = PlaceHelpBeside({300, 50, 1000, 700}, {700, 600}, {480, 400}, kHelpScreen);
  EXPECT_EQ(place, (Rect{300, 624, 1000, 1024}));  // below, 400 high where 324 is room
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HelpPlacementTest,
    ::testing::Values(
        // Room on the right: there, level with the dialog's top, whole.
        HelpPlacementCase{
            "Right", {100, 200, 500, 500}, 700, 600, kHelpScreen, {500, 200, 1200, 800}},
        // Pulled up so that its bottom stays on the screen.
        HelpPlacementCase{
            "RightPulledUp", {100, 700, 500, 900}, 700, 600, kHelpScreen, {500, 424, 1200, 1024}},
        // No room on the right, room on the left.
        HelpPlacementCase{
            "Left", {800, 100, 1200, 400}, 700, 600, kHelpScreen, {100, 100, 800, 700}},
        // Narrower than it was, to fit the wider side (the right, 530).
        HelpPlacementCase{
            "Narrowed", {300, 100, 750, 400}, 700, 600, kHelpScreen, {750, 100, 1280, 700}},
        // Neither side holds the minimum width; below holds the minimum
        // height: below, lower than it was.
        HelpPlacementCase{
            "Below", {300, 50, 1000, 600}, 700, 600, kHelpScreen, {300, 600, 1000, 1024}},
        HelpPlacementCase{
            "Above", {300, 500, 1000, 1000}, 700, 600, kHelpScreen, {300, 0, 1000, 500}},
        // A dialog over most of the screen: no side has room; the least
        // overlap, above at the minimum height (it covers 700 by 270 there,
        // 700 by 296 below, 400 by 600 on the right).
        HelpPlacementCase{
            "LeastOverlap", {50, 50, 1200, 1000}, 700, 600, kHelpScreen, {50, 0, 750, 320}},
        // Bigger than the screen: no bigger than the room beside and the
        // screen's height.
        HelpPlacementCase{"BiggerThanTheScreen",
                          {0, 0, 300, 200},
                          2000,
                          1500,
                          {0, 0, 800, 600},
                          {300, 0, 800, 600}},
        // A screen that does not start at the origin (a second screen, or
        // a panel above): within it.
        HelpPlacementCase{"OffsetScreen",
                          {1400, 100, 1800, 400},
                          700,
                          600,
                          {1280, 30, 2560, 1024},
                          {1800, 100, 2500, 700}},
        // A dialog partly off the screen still gets the help on it.
        HelpPlacementCase{"DialogOffTheScreen",
                          {-200, -50, 300, 300},
                          700,
                          600,
                          kHelpScreen,
                          {300, 0, 1000, 600}}),
    testing::CaseNameField());

}  // namespace
}  // namespace captrix
