/*
 * Checks the overlay that holds selection frame marks apart from the picture. Drawing the same
 * frame again removes it, and each mark asks the repaint callback for its area. ApplyTo inverts
 * the band pixels under each mark, clipped to the band's rectangle.
 */
#include "editor/canvas/frame_overlay.h"

#include <gtest/gtest.h>

#include <vector>

#include "document/tree/selection_frame.h"

namespace captrix {
namespace {

TEST(FrameOverlayTest, ASecondDrawingTakesTheFirstAwayAndEachAsksForARepaint) {
  std::vector<Rect> repaints;
  FrameOverlay overlay([&repaints](const Rect& rect) { repaints.push_back(rect); });
  // This frame makes 16 marks.
  DrawSelectionFrame(overlay, Rect{20, 20, 60, 40}, Rect{0, 0, 100, 100}, Point{}, 2);
  EXPECT_EQ(overlay.Count(), 16u);
  const std::size_t asked = repaints.size();
  DrawSelectionFrame(overlay, Rect{20, 20, 60, 40}, Rect{0, 0, 100, 100}, Point{}, 2);
  EXPECT_TRUE(overlay.IsEmpty());
  // The second drawing asks for as many repaints as the first, one for each mark it removes.
  EXPECT_EQ(repaints.size(), 2 * asked);
}

TEST(FrameOverlayTest, AppliedToABandItInvertsWhatItHolds) {
  FrameOverlay overlay;
  overlay.XorLine(Point{4, 1}, Point{1, 1});  // x 2..4, the end left out
  overlay.InvertRect(Rect{0, 2, 2, 3});
  overlay.PatternInvertRect(Rect{0, 0, 8, 1}, 0);  // 0x33: columns 2, 3, 6, 7
  // A band from view (0, 0), 8 x 3, rows bottom-up.
  std::vector<Pixel32> band(24, 0x00000000);
  overlay.ApplyTo(band, Rect{0, 0, 8, 3});
  // at(x, y) reads the bottom-up band, so view row 0 is the band's last row.
  const auto at = [&band](int x, int y) { return band[static_cast<std::size_t>((2 - y) * 8 + x)]; };
  // The line's end at x 1 stays; x 2 through 4 flip. Inverting 0 sets the low 24 bits and leaves
  // the top byte 0.
  EXPECT_EQ(at(1, 1), 0u);
  EXPECT_EQ(at(2, 1), 0x00FFFFFFu);
  EXPECT_EQ(at(4, 1), 0x00FFFFFFu);
  EXPECT_EQ(at(5, 1), 0u);
  EXPECT_EQ(at(1, 2), 0x00FFFFFFu);
  EXPECT_EQ(at(2, 2), 0u);
  const std::vector<int> hatched{0, 0, 1, 1, 0, 0, 1, 1};
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(at(x, 0), hatched[static_cast<std::size_t>(x)] != 0 ? 0x00FFFFFFu : 0u) << x;
  }
  // A band further down sees only what lies in it.
  std::vector<Pixel32> lower(8, 0);
  // This band covers only view row 2: (0, 2) under the inverted rectangle flips, while (2, 2) does
  // not.
  overlay.ApplyTo(lower, Rect{0, 2, 8, 3});
  EXPECT_EQ(lower[0], 0x00FFFFFFu);
  EXPECT_EQ(lower[2], 0u);
}

}  // namespace
}  // namespace captrix
