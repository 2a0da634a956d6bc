// The values behind the new-region and background image dialogs and the
// roll and crawl strips: unit conversions, the placement word and the
// strip sizes.
#include <gtest/gtest.h>

#include <vector>

#include "editor/dialogs/background/background_choice.h"
#include "editor/dialogs/new_region/new_region_units.h"
#include "editor/export/strip_export.h"

namespace captrix {
namespace {

namespace bd = background_dialog;

// At 72 dpi: 640 px / 72 = 8.8889 in. 8.889 × 72 = 640.008, which rounds to 640. 480 / 72 × 2.54 =
// 16.9333 cm. 2.54 cm is one inch, so 72 px. Pixels pass through unchanged. HeldSide clamps a side
// to 4..8192: 0 → 4, 9000 → 8192, and 720 is kept.
TEST(NewRegionUnits, SidesConvertBetweenPixelsInchesAndCentimetres) {
  EXPECT_NEAR(FromPixels(640, LengthUnit::kInches, 72.0), 8.8889, 1e-4);
  EXPECT_EQ(ToPixels(8.889, LengthUnit::kInches, 72.0), 640);
  EXPECT_NEAR(FromPixels(480, LengthUnit::kCentimetres, 72.0), 16.9333, 1e-4);
  EXPECT_EQ(ToPixels(2.54, LengthUnit::kCentimetres, 72.0), 72);
  EXPECT_EQ(FromPixels(300, LengthUnit::kPixels, 72.0), 300.0);
  // 4/1500 inch at 72 dpi: 0.192 pixels, rounded to none.
  EXPECT_EQ(ToPixels(4.0 / 1500.0, LengthUnit::kInches, 72.0), 0);
  EXPECT_EQ(HeldSide(0), 4);
  EXPECT_EQ(HeldSide(9000), 8192);
  EXPECT_EQ(HeldSide(720), 720);
}

// 72 per inch / 2.54 = 28.3465 per centimetre. The way back is checked only to 1e-3 because
// 28.3465 is already rounded.
TEST(NewRegionUnits, TheResolutionShowsPerInchOrPerCentimetre) {
  EXPECT_NEAR(ShownResolution(72.0, ResolutionUnit::kPerCentimetre), 28.3465, 1e-4);
  EXPECT_EQ(ShownResolution(72.0, ResolutionUnit::kPerInch), 72.0);
  EXPECT_NEAR(ResolutionFromShown(28.3465, ResolutionUnit::kPerCentimetre), 72.0, 1e-3);
  EXPECT_EQ(ResolutionFromShown(300.0, ResolutionUnit::kPerInch), 300.0);
}

// The cases show the word's layout. The top nibble is the horizontal radio's offset plus one, the
// next nibble the vertical's, and the low byte is 5 for fit. Place-at clears fit and defaults each
// unset nibble to 1. No-background clears fit only. A placement radio sets its nibble and drops
// fit. An unknown id leaves the word as it is.
TEST(BackgroundWord, EachRadioChangesItsPartOfTheWord) {
  struct Case {
    std::uint32_t start;
    int id;
    std::uint32_t expected;
  };
  const Case cases[] = {
      {0x33000000, bd::kFitRegion, 0x33000005},
      {0x33000005, bd::kPlaceAt, 0x33000000},
      {0x00000000, bd::kPlaceAt, 0x11000000},
      {0x00000005, bd::kPlaceAt, 0x11000000},
      {0x33000005, bd::kNoBackground, 0x33000000},
      {0x33000005, bd::kFirstHorizontal + 3, 0x43000000},  // tile across, fit dropped
      {0x33000000, bd::kFirstVertical + 4, 0x35000000},    // scale down
      {0x00000000, bd::kFirstHorizontal, 0x10000000},
      {0x21000000, 6999, 0x21000000},  // no such radio
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ApplyBackgroundRadio(c.start, c.id), c.expected) << c.id;
  }
}

// A fit word checks only fit, a zero word only no-background, and any other word place-at with its
// two radios. A nibble with no radio, such as 6 across, checks none. ResultPlacement reduces a fit
// word to 5 and passes the others through.
TEST(BackgroundWord, RadiosShowTheWordAndTheAnswerDropsPlacementsOfAFit) {
  struct Case {
    std::uint32_t placement;
    CheckedRadios radios;
    std::uint32_t answer;
  };
  const Case cases[] = {
      {0x33000000, {bd::kPlaceAt, bd::kFirstHorizontal + 2, bd::kFirstVertical + 2}, 0x33000000},
      {0x00000000, {bd::kNoBackground, 0, 0}, 0},
      {0x33000005, {bd::kFitRegion, 0, 0}, 5},
      {0x54000000, {bd::kPlaceAt, bd::kFirstHorizontal + 4, bd::kFirstVertical + 3}, 0x54000000},
      {0x61000000, {bd::kPlaceAt, 0, bd::kFirstVertical}, 0x61000000},  // 6: none across
  };
  for (const Case& c : cases) {
    const CheckedRadios radios = RadiosOfPlacement(c.placement);
    EXPECT_EQ(radios.mode, c.radios.mode) << std::hex << c.placement;
    EXPECT_EQ(radios.horizontal, c.radios.horizontal) << std::hex << c.placement;
    EXPECT_EQ(radios.vertical, c.radios.vertical) << std::hex << c.placement;
    EXPECT_EQ(ResultPlacement(c.placement), c.answer) << std::hex << c.placement;
  }
}

// A roll keeps the region width, rounded up to a multiple of 4 (721 → 724). Its height is bottom +
// 8, rounded up to even: 301 → 310, 300 → 308. A crawl's width is right + 8, rounded up to a
// multiple of 4 (1001 → 1012). Its height is the region height rounded up to even (575 → 576).
// Neither is capped at the region's limits.
TEST(StripSizes, RollsFollowTheTextsBottomAndCrawlsItsRightEdge) {
  EXPECT_EQ(RollStripSize(720, Rect{10, 20, 600, 301}), (StripSize{720, 310}));
  EXPECT_EQ(RollStripSize(720, Rect{10, 20, 600, 300}), (StripSize{720, 308}));
  EXPECT_EQ(RollStripSize(721, Rect{10, 20, 600, 300}), (StripSize{724, 308}));
  EXPECT_EQ(CrawlStripSize(576, Rect{10, 20, 1001, 300}), (StripSize{1012, 576}));
  EXPECT_EQ(CrawlStripSize(575, Rect{10, 20, 1001, 300}), (StripSize{1012, 576}));
  EXPECT_EQ(CrawlStripSize(576, Rect{10, 20, 1004, 300}), (StripSize{1012, 576}));
  // Longer than a region may be.
  EXPECT_EQ(RollStripSize(720, Rect{10, 20, 600, 20001}), (StripSize{720, 20010}));
  EXPECT_EQ(CrawlStripSize(576, Rect{5000, 20, 30001, 300}), (StripSize{30012, 576}));
}

// Rows allowed = max_bytes / (width × 4), so 100 × 127 × 4 + 399 still gives only 127 rows. Each
// line needs its end + 8 rows: 48, 88, 128, 168. The strip is cut at the last line that fits, and
// the lines left out are named by their 1-based first and last numbers. 169 rows fit every line
// but not the full 170, and still give zeros.
TEST(StripSizes, AStripTooLargeToHoldKeepsTheLinesThatFitAndNamesTheRest) {
  // Lines ending at rows 40, 80, 120, 160; a strip 100 wide and 170 high.
  const std::vector<std::int32_t> lines{40, 80, 120, 160};
  const StripSize size{100, 170};
  const struct Case {
    const char* name;
    std::int64_t max_bytes;
    StripFit fit;
  } cases[] = {
      {"whole", 100 * 170 * 4, {170, 0, 0}},
      // 129 rows: the third line needs 120 + 8 = 128, the fourth 168.
      {"cut below the third line", 100 * 129 * 4, {128, 4, 4}},
      {"cut on the row the third line needs", 100 * 128 * 4, {128, 4, 4}},
      {"a row short of the third line", 100 * 127 * 4 + 399, {88, 3, 4}},
      {"not even the first line", 100 * 47 * 4, {0, 0, 0}},
      // Every line fits, but not the rows of what lies below them.
      {"only the rows below the lines", 100 * 169 * 4, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    const StripFit fit = FitStrip(size, lines, c.max_bytes);
    EXPECT_EQ(fit.height, c.fit.height) << c.name;
    EXPECT_EQ(fit.first_left_out, c.fit.first_left_out) << c.name;
    EXPECT_EQ(fit.last_left_out, c.fit.last_left_out) << c.name;
    EXPECT_EQ(fit.Whole(size), c.fit.height == size.height) << c.name;
  }
}

}  // namespace
}  // namespace captrix
