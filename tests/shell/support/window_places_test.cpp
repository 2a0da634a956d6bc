// The places windows are tried at, and the parts of a window a place keeps
// clear: the rules the help window and the tool windows share.
#include "shell/support/window_places.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace captrix {
namespace {

constexpr Rect kPlacesScreen{0, 0, 800, 600};

TEST(WindowPlacesTest, ADialogsRowOfButtonsIsItsBottomOrTheWholeOfALowerOne) {
  EXPECT_EQ(ButtonRowOf({100, 100, 500, 400}), (Rect{100, 352, 500, 400}));
  EXPECT_EQ(ButtonRowOf({100, 100, 500, 148}), (Rect{100, 100, 500, 148}));
  // Lower than the row: the dialog itself, never reaching above it.
  EXPECT_EQ(ButtonRowOf({100, 100, 500, 130}), (Rect{100, 100, 500, 130}));
}

TEST(WindowPlacesTest, HeldOnTheScreenAtItsMargin) {
  const struct {
    std::int64_t x;
    std::int64_t y;
    PlaceSize size;
    std::int32_t margin;
    Rect expected;
  } cases[] = {
      {100, 100, {200, 100}, 0, {100, 100, 300, 200}},  // on the screen: stays
      {700, 550, {200, 100}, 0, {600, 500, 800, 600}},  // pulled back to the edge
      {700, 550, {200, 100}, 1, {599, 499, 799, 599}},  // and to the margin
      {-50, -50, {200, 100}, 0, {0, 0, 200, 100}},      // from the top left too
      {-50, -50, {200, 100}, 1, {1, 1, 201, 101}},      //
      {300, 300, {900, 700}, 0, {0, 0, 900, 700}},      // too large: the top left
      {300, 300, {900, 700}, 1, {1, 1, 901, 701}},      // at the margin
      {-5000000000, 5000000000, {200, 100}, 0, {0, 500, 200, 600}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HeldOnScreen(c.x, c.y, c.size, kPlacesScreen, c.margin), c.expected)
        << c.x << "," << c.y << " margin " << c.margin;
  }
}

TEST(WindowPlacesTest, CoveredAreaCountsEachWindowAndTheGapIsAcrossPlusAlong) {
  const Rect place{0, 0, 100, 100};
  const std::vector<Rect> windows = {{50, 50, 150, 150}, {90, 0, 200, 10}, {}, {300, 0, 400, 10}};
  EXPECT_EQ(CoveredArea(place, windows), 50 * 50 + 10 * 10);
  EXPECT_EQ(AreaOf({}), 0);
  EXPECT_EQ(GapBetween(place, {100, 0, 120, 20}), 0);  // touching
  EXPECT_EQ(GapBetween(place, {130, 150, 140, 160}), 30 + 50);
}

TEST(WindowPlacesTest, PlacesBesideAWindowSideBySideLevelThenAtEitherEndOfTheScreen) {
  const Rect window{300, 200, 500, 300};
  const std::vector<BesidePlace> places = PlacesBeside(window, {100, 50}, kPlacesScreen, 0);
  const Rect expected[] = {
      {500, 200, 600, 250}, {500, 0, 600, 50},  {500, 550, 600, 600},  // right
      {200, 200, 300, 250}, {200, 0, 300, 50},  {200, 550, 300, 600},  // left
      {300, 300, 400, 350}, {0, 300, 100, 350}, {700, 300, 800, 350},  // below
      {300, 150, 400, 200}, {0, 150, 100, 200}, {700, 150, 800, 200},  // above
  };
  ASSERT_EQ(places.size(), std::size(expected));
  for (std::size_t i = 0; i < places.size(); ++i) {
    EXPECT_EQ(places[i].place, expected[i]) << i;
    EXPECT_EQ(places[i].side, static_cast<PlaceSide>(i / 3)) << i;
    EXPECT_EQ(places[i].along, static_cast<PlaceAlong>(i % 3)) << i;
    EXPECT_TRUE(places[i].on_its_side) << i;
  }
  // At the screen's right edge the place on the right is pushed across the
  // window: no longer on its side; with a margin, off the edge by it.
  const Rect at_edge{650, 200, 800, 300};
  const std::vector<BesidePlace> pushed = PlacesBeside(at_edge, {100, 50}, kPlacesScreen, 1);
  EXPECT_EQ(pushed[0].place, (Rect{699, 200, 799, 250}));
  EXPECT_FALSE(pushed[0].on_its_side);
  EXPECT_EQ(pushed[3].place, (Rect{550, 200, 650, 250}));
  EXPECT_TRUE(pushed[3].on_its_side);
}

TEST(WindowPlacesTest, PlacesAgainstEdgesOnceEachByLeftThenTop) {
  const Rect rects[] = {{300, 200, 500, 300}};
  const std::vector<Rect> places = PlacesAgainstEdges({100, 50}, kPlacesScreen, rects, 0);
  // Lefts 0, 200 (left of it), 500 (right of it), 700; tops 0, 150, 300, 550.
  std::vector<Rect> expected;
  for (const int x : {0, 200, 500, 700}) {
    for (const int y : {0, 150, 300, 550}) {
      expected.push_back({x, y, x + 100, y + 50});
    }
  }
  EXPECT_EQ(places, expected);
  // Edges the screen holds the window off from give one place, not two.
  const Rect at_corner[] = {{0, 0, 10, 10}, {-20, -20, -10, -10}};
  const std::vector<Rect> held = PlacesAgainstEdges({100, 50}, kPlacesScreen, at_corner, 0);
  EXPECT_EQ(std::count(held.begin(), held.end(), Rect{0, 0, 100, 50}), 1);
}

}  // namespace
}  // namespace captrix
