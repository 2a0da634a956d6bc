// Fitting a region's frame to its region and zooming a region to its frame.
#include "editor/frame/frame_fit.h"

#include <gtest/gtest.h>

#include <ostream>

namespace captrix {

void PrintTo(const Rect& rect, std::ostream* out) {
  *out << "{" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << "}";
}

namespace {

// A frame whose chrome takes 10 pixels across and 30 down, in an MDI client
// of 1000 by 800 with scroll bars 15 pixels thick.
FrameFitInput Fit(Rect frame, int canvas_width, int canvas_height) {
  FrameFitInput input;
  input.frame = frame;
  input.host_full_width = frame.Width() - 10;
  input.host_full_height = frame.Height() - 30;
  input.canvas_width = canvas_width;
  input.canvas_height = canvas_height;
  input.client_width = 1000;
  input.client_height = 800;
  input.hscroll_height = 15;
  input.vscroll_width = 15;
  return input;
}

TEST(FitFrameToRegionTest, Table) {
  const struct {
    const char* name;
    FrameFitInput input;
    Rect expected;
  } cases[] = {
      {"fits: chrome plus canvas, in place", Fit({10, 20, 310, 270}, 402, 302), {10, 20, 422, 352}},
      {"larger both ways: the client less 2, moved in",
       Fit({300, 200, 600, 450}, 2002, 1502),
       {1, 1, 999, 799}},
      {"larger both ways from the corner", Fit({0, 0, 300, 250}, 2002, 1502), {0, 0, 998, 798}},
      {"too wide: a horizontal bar's height more",
       Fit({50, 20, 350, 270}, 1200, 302),
       {1, 20, 999, 367}},
      {"too tall: a vertical bar's width more",
       Fit({10, 20, 310, 270}, 402, 900),
       {10, 1, 437, 799}},
      {"past the right: moved left only",
       Fit({900, 700, 1000, 800}, 102, 52),
       {887, 700, 999, 782}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FitFrameToRegion(c.input), c.expected) << c.name;
  }
}

TEST(FitFrameToRegionTest, AFrameIsAtLeastFourByFour) {
  FrameFitInput input = Fit({5, 5, 105, 105}, 2, 2);
  input.host_full_width = 200;  // a host larger than its frame: a negative wish
  input.host_full_height = 200;
  EXPECT_EQ(FitFrameToRegion(input), (Rect{5, 5, 9, 9}));
}

TEST(FitFrameToRegionTest, AClientSmallerThanAFrameGivesFourByFourAtTheOrigin) {
  FrameFitInput input = Fit({50, 50, 350, 300}, 402, 302);
  input.client_width = 3;
  input.client_height = 0;
  EXPECT_EQ(FitFrameToRegion(input), (Rect{0, 0, 4, 4}));
}

TEST(ZoomToFitChoiceTest, Table) {
  const struct {
    int client_width, client_height, region_width, region_height;
    ZoomChoice expected;
  } cases[] = {
      {400, 300, 400, 300, {1, true}},      // equal: 1:1
      {400, 300, 800, 600, {2, false}},     // half
      {400, 300, 720, 576, {2, false}},     // 0.52: 1.92 + 0.125
      {1000, 1000, 100, 300, {3, true}},    // the tighter side: 3.33
      {290, 1000, 100, 100, {3, true}},     // 2.9 + 0.125 rounds up
      {287, 1000, 100, 100, {2, true}},     // 2.87 + 0.125 does not
      {100, 1000, 290, 100, {3, false}},    // 1 / 0.345 = 2.9 rounds up
      {10, 10, 10000, 10000, {16, false}},  // held at 16
      {1 << 30, 1 << 30, 1, 1, {16, true}},
      {0, 0, 4, 4, {4, false}},      // an empty client counts as 1 by 1
      {100, 100, 0, 0, {16, true}},  // a region of no size counts as 1 by 1
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ZoomToFitChoice(c.client_width, c.client_height, c.region_width, c.region_height),
              c.expected)
        << c.client_width << "x" << c.client_height << " " << c.region_width << "x"
        << c.region_height;
  }
}

}  // namespace
}  // namespace captrix
