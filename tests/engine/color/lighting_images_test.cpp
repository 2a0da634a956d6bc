/*
 * Checks the lighting model and the three lit colour sources against worked numbers: a lit colour
 * (TLSunColorFunction), a bevel of one slope (TLFaskaImage) and a rounded bevel
 * (TLRoundedFaskaImage). Each source shades its base colour under five light parameters. The
 * bevels build a table of colours per direction on BeginRender, and only a setter that really
 * changes a value marks that table invalid. Rounded bevels also give one row of tilts per 32 width
 * units and blend neighbouring rows by 32nds. The record tests fix the byte layout: the light,
 * then 90 minus each slope, then the colour; reading checks the length before changing anything.
 */
#include "engine/color/lighting_images.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/field_io.h"
#include "tests/engine/effects/record_test_helpers.h"

namespace captrix {
namespace {

using testing::ErrorOf;
using testing::PutWord;
using testing::RecordOf;
using testing::WordAt;

// By the cases below, the fields are diffuse, matte (highlight strength), shine, elevation in
// degrees (90 in front, -90 behind) and azimuth in degrees; the record test shows them stored in
// this order as the first five words.
constexpr LightParameters kDefault = {25, 100, 10, 0, 135};
// Multiplies degrees into radians so that row tilts, which come back in radians, can be compared
// with whole-degree slopes.
constexpr double kDegree = std::numbers::pi / 180.0;

// The low byte of a colour. The bevel tests rank brightness by it alone, because every channel of
// one base colour scales with the same factor.
std::uint32_t Blue(EffectColor color) {
  return color & 0xFF;
}

TEST(LitColourTest, TheLightingModelsWorkedCases) {
  struct Case {
    const char* what;
    LightParameters light;
    EffectColor color;
    EffectColor lit;
  };
  // Worked case "light behind": no highlight, and D = 25 / 100 = 0.25 scales each colour byte, so
  // C8 (200) gives 0x32, 64 (100) gives 0x19 and FF (255 × 0.25 = 63.75) rounds to 0x40. The top
  // byte 0x80 passes through unchanged. A full highlight instead lifts every byte to FF and clears
  // the top byte.
  const Case cases[] = {
      // D = 0.625, h = cos 45 degrees, a highlight of 1/32.
      {"the effects' default light", kDefault, kCyan, 0x0008A2A2},
      // z = 0: D = 1 and h = 1.
      {"light in front, no highlight", {25, 0, 10, 90, 135}, 0x40123456, 0x40123456},
      {"light in front, full highlight", {25, 100, 10, 90, 135}, 0x80C864FF, 0x00FFFFFF},
      {"light in front, full highlight, shine 2", {25, 100, 2, 90, 0}, 0x80C864FF, 0x00FFFFFF},
      {"light in front, full highlight, shine 100", {25, 100, 100, 90, 0}, 0x10000000, 0x00FFFFFF},
      // z = pi in single precision: h lies just below 0, no highlight;
      // D = diffuse / 100.
      {"light behind", {25, 100, 10, -90, 135}, 0x80C864FF, 0x80321940},
      {"light behind, no diffuse light", {0, 100, 10, -90, 135}, 0x20FFFFFF, 0x20000000},
  };
  for (const Case& c : cases) {
    const TLSunColorFunction sun(c.color, c.light);
    // Evaluate, GetColor and LightModel::Shade must agree, so the cached lit colour and the model
    // give the same result, and lighting never alters the stored base colour.
    EXPECT_EQ(sun.Evaluate(), c.lit) << c.what << std::hex << ": " << sun.Evaluate();
    EXPECT_EQ(sun.GetColor(), c.color) << c.what;
    EXPECT_EQ(LightModel(c.light).Shade(c.color, 0.0, 1.0), c.lit) << c.what;
  }
}

TEST(LitColourTest, ChangesRelightAtOnceAndEqualityCountsTheLight) {
  auto sun = MakeColorFunction<TLSunColorFunction>(kCyan, kDefault);
  // Elevation 90 with matte 0 lights a colour to itself, so the next two checks see the new light
  // and the new colour at once, without any render pass.
  sun->SetLight({25, 0, 10, 90, 0});
  EXPECT_EQ(sun->Evaluate(), kCyan);
  sun->SetColor(0x00102030);
  EXPECT_EQ(sun->Evaluate(), 0x00102030u);
  EXPECT_EQ(sun->GetLight(), (LightParameters{25, 0, 10, 90, 0}));

  const ColorFunctionRef clone = sun->Clone();
  EXPECT_TRUE(clone->IsEqual(sun.get()));
  // A clone is a new object held by one reference, and it compares equal because both its colour
  // and its light match.
  EXPECT_EQ(clone->ReferenceCount(), 1);
  const auto other_light = MakeColorFunction<TLSunColorFunction>(0x00102030, kDefault);
  EXPECT_FALSE(other_light->IsEqual(sun.get()));
  // A constant colour equals any lit colour of its base colour, not the
  // other way round.
  const auto constant = MakeColorFunction<TLConstColorFunction>(0x00102030);
  // The comparison is one-sided: a constant compares only base colours, while a lit colour also
  // requires a matching light, and a constant has none.
  EXPECT_TRUE(constant->IsEqual(sun.get()));
  EXPECT_FALSE(sun->IsEqual(constant.get()));
  EXPECT_FALSE(sun->IsEqual(nullptr));
}

TEST(BevelTableTest, AFlatBevelIsOneColourInEveryDirection) {
  TLFaskaImage bevel(kCyan, kDefault, 0);
  EXPECT_FALSE(bevel.TableValid());
  bevel.BeginRender(PlacementRecord{});
  EXPECT_TRUE(bevel.TableValid());
  const EffectColor flat = TLSunColorFunction(kCyan, kDefault).Evaluate();
  // The direction runs 0..360 inclusive, so the table has an entry at 360 as well as at 0; slope 0
  // makes every entry the unsloped lit colour.
  for (std::int32_t phi = 0; phi <= 360; ++phi) {
    EXPECT_EQ(bevel.Evaluate(0, phi), flat) << phi;
  }
}

TEST(BevelTableTest, ASlopeIsBrightestFacingTheLight) {
  TLFaskaImage bevel(kCyan, kDefault, 45);
  TLFaskaImage leaning(kCyan, kDefault, -45);
  bevel.BeginRender(PlacementRecord{});
  leaning.BeginRender(PlacementRecord{});
  // Brightest facing the light (the azimuth), darkest facing away.
  for (std::int32_t phi = 0; phi < 360; ++phi) {
    // With azimuth 135, the face turned toward 135 is the brightest and the face turned toward 315
    // (135 + 180) is the darkest.
    EXPECT_LE(Blue(bevel.Evaluate(0, phi)), Blue(bevel.Evaluate(0, 135))) << phi;
    EXPECT_GE(Blue(bevel.Evaluate(0, phi)), Blue(bevel.Evaluate(0, 315))) << phi;
  }
  EXPECT_GT(Blue(bevel.Evaluate(0, 135)), Blue(bevel.Evaluate(0, 225)));
  EXPECT_GT(Blue(bevel.Evaluate(0, 225)), Blue(bevel.Evaluate(0, 315)));
  for (std::int32_t d = 1; d <= 45; ++d) {
    // Brightness depends only on the angle away from the azimuth, so directions 135 ± d give the
    // same colour.
    EXPECT_EQ(bevel.Evaluate(0, 135 + d), bevel.Evaluate(0, 135 - d)) << d;
  }
  // Leaning the other way turns the table half round.
  for (std::int32_t phi = 0; phi < 180; ++phi) {
    // A negative slope tilts the face the other way, which moves every entry by 180 degrees.
    EXPECT_EQ(leaning.Evaluate(0, phi), bevel.Evaluate(0, phi + 180)) << phi;
  }
  EXPECT_EQ(bevel.Evaluate(0, 360), bevel.Evaluate(0, 0));
  // A single-slope bevel ignores the first argument, and a direction below 0 is held to 0.
  EXPECT_EQ(bevel.Evaluate(99, -5), bevel.Evaluate(0, 0)) << "directions held to 0..360";
}

TEST(BevelTableTest, OnlyRealChangesInvalidateTheTable) {
  TLFaskaImage bevel(kCyan, kDefault, 45);
  const std::vector<std::pair<const char*, std::function<void()>>> keep = {
      {"same slope", [&] { bevel.SetSlope(45); }},
      {"same colour", [&] { bevel.SetColor(kCyan); }},
      {"same light", [&] { bevel.SetLight(kDefault); }},
  };
  // BeginRender rebuilds the table before each change, so each check sees only the effect of that
  // one setter.
  for (const auto& [what, change] : keep) {
    bevel.BeginRender(PlacementRecord{});
    change();
    EXPECT_TRUE(bevel.TableValid()) << what;
  }
  const std::vector<std::pair<const char*, std::function<void()>>> invalidate = {
      {"slope", [&] { bevel.SetSlope(30); }},
      {"colour", [&] { bevel.SetColor(0x00FF0000); }},
      {"shine",
       [&] {
         bevel.SetLight({25, 100, 11, 0, 135});
       }},
      {"azimuth",
       [&] {
         // Shine is already 11 from the previous case, so this light differs only in azimuth.
         bevel.SetLight({25, 100, 11, 0, 136});
       }},
  };
  for (const auto& [what, change] : invalidate) {
    bevel.BeginRender(PlacementRecord{});
    change();
    EXPECT_FALSE(bevel.TableValid()) << what;
  }
}

TEST(RoundedBevelTest, TheDefaultArcIsAQuarterCircle) {
  // Outer slope 90, inner 0, 10 pixels: R = -10, tilts asin((10 - j) / 10).
  const TLRoundedFaskaImage bevel(kCyan, kDefault, 90, 0, 320);
  const std::vector<double> tilts = bevel.RowTilts();
  // Width 320 gives 11 rows. Every case in these tests fits a row count of ceil(width / 32) + 1 (0
  // → 1, 40 → 3, 64 → 3, 100 → 5, 1600 → 51). Row 0 has the outer slope and the last row has the
  // inner slope.
  ASSERT_EQ(tilts.size(), 11u);
  for (std::size_t j = 0; j <= 10; ++j) {
    EXPECT_NEAR(tilts[j], std::asin((10.0 - static_cast<double>(j)) / 10.0), 1e-12) << j;
  }
  EXPECT_NEAR(tilts[0], 90 * kDegree, 1e-12);
  EXPECT_NEAR(tilts[5], 30 * kDegree, 1e-12);
  EXPECT_EQ(tilts[10], 0.0);
}

TEST(RoundedBevelTest, RowsFollowTheWidth) {
  struct Case {
    const char* what;
    std::int32_t outer, inner, width;
    std::vector<double> tilts_degrees;  // empty: not checked
  };
  // When both slopes have the same sine (30 and 150), there is no arc: every row but the last
  // keeps the outer slope, and the last takes the inner one.
  const Case cases[] = {
      {"equal slopes: every row alike", 30, 30, 100, {30, 30, 30, 30, 30}},
      {"width 0: one row of the inner slope", 90, 10, 0, {10}},
      {"width 40: rows 0, 1 and 2", 90, 0, 40, {}},
      {"sines that coincide have no arc", 30, 150, 64, {30, 30, 150}},
  };
  for (const Case& c : cases) {
    const TLRoundedFaskaImage bevel(kCyan, kDefault, c.outer, c.inner, c.width);
    const std::vector<double> tilts = bevel.RowTilts();
    if (c.tilts_degrees.empty()) {
      EXPECT_EQ(tilts.size(), 3u) << c.what;
      continue;
    }
    ASSERT_EQ(tilts.size(), c.tilts_degrees.size()) << c.what;
    for (std::size_t j = 0; j < tilts.size(); ++j) {
      EXPECT_NEAR(tilts[j], c.tilts_degrees[j] * kDegree, 1e-12) << c.what << " row " << j;
    }
  }
}

TEST(RoundedBevelTest, EvaluationInterpolatesRowsInThirtySecondsOfAPixel) {
  TLRoundedFaskaImage bevel(0x40FF8000, kDefault, 90, 0, 40);
  // Before the first BeginRender there are no rows, so every colour is kNoColor.
  EXPECT_EQ(bevel.Evaluate(0, 0), kNoColor) << "nothing before the first pass";
  bevel.BeginRender(PlacementRecord{});
  const std::span<const BevelRow> rows = bevel.Rows();
  ASSERT_EQ(rows.size(), 3u);
  for (const std::int32_t phi : {0, 90, 135, 200, 360}) {
    const auto p = static_cast<std::size_t>(phi);
    EXPECT_EQ(bevel.Evaluate(-5, phi), rows[0][p]);
    EXPECT_EQ(bevel.Evaluate(0, phi), rows[0][p]);
    // Radii below 0 are held to row 0. Radii from the width up give row width >> 5 (40 >> 5 = 1),
    // so the last row of three is reached only by blending, as at r = 39.
    EXPECT_EQ(bevel.Evaluate(40, phi), rows[1][p]) << "at the width: row width >> 5";
    EXPECT_EQ(bevel.Evaluate(5000, phi), rows[1][p]);
    // r = 39: rows 1 and 2, 7/32 of the way.
    EffectColor expected = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      const auto a = static_cast<std::int32_t>((rows[1][p] >> shift) & 0xFF);
      const auto b = static_cast<std::int32_t>((rows[2][p] >> shift) & 0xFF);
      // Each byte moves (b - a) × 7/32 of the way from row 1 toward row 2, rounded by the +15 and
      // floored by the arithmetic shift. For example, a = 0x40, b = 0x80 gives (448 + 15) >> 5 =
      // 14, so 0x4E; a = 0x80, b = 0x40 gives (-433) >> 5 = -14, so 0x72.
      expected |= (static_cast<std::uint32_t>(a + (((b - a) * 7 + 15) >> 5)) & 0xFF) << shift;
    }
    EXPECT_EQ(bevel.Evaluate(39, phi), expected) << phi;
  }

  TLRoundedFaskaImage level(kCyan, kDefault, 30, 30, 320);
  level.BeginRender(PlacementRecord{});
  for (const std::int32_t r : {0, 17, 100, 319, 320, 999}) {
    // With equal slopes every row is the same, so the radius, even beyond the width, never changes
    // the colour.
    EXPECT_EQ(level.Evaluate(r, 135), level.Evaluate(0, 135)) << r;
  }
  TLFaskaImage flat(kCyan, kDefault, 30);
  flat.BeginRender(PlacementRecord{});
  // A rounded bevel with both slopes at 30 matches a one-slope bevel of 30 in every direction.
  EXPECT_EQ(level.Evaluate(50, 77), flat.Evaluate(0, 77));
}

TEST(RoundedBevelTest, WidthsStayWithinFiftyPixels) {
  TLRoundedFaskaImage bevel(kCyan, kDefault, 90, 0, 320);
  // Widths are in 32nds of a pixel and held to 0..1600, that is 50 pixels. The constructor and a
  // record read clamp in the same way as SetWidth.
  bevel.SetWidth(2000);
  EXPECT_EQ(bevel.GetWidth(), 1600);
  bevel.SetWidth(-3);
  EXPECT_EQ(bevel.GetWidth(), 0);
  EXPECT_EQ(TLRoundedFaskaImage(kCyan, kDefault, 90, 0, 99999).GetWidth(), 1600);

  bevel.SetWidth(1600);
  bevel.BeginRender(PlacementRecord{});
  EXPECT_EQ(bevel.Rows().size(), 51u);
  // Setting the width it already has keeps the built table, while a new inner slope marks it
  // invalid.
  bevel.SetWidth(1600);
  EXPECT_TRUE(bevel.TableValid());
  bevel.SetInnerSlope(5);
  EXPECT_FALSE(bevel.TableValid());

  std::vector<std::uint8_t> record = RecordOf(bevel);
  for (const auto& [stored, kept] : {std::pair{5000, 1600}, std::pair{-40, 0}, std::pair{64, 64}}) {
    // The width is the word at byte 28, after the light (0..19) and the two stored slopes (20 and
    // 24).
    PutWord(record, 28, stored);
    bevel.ReadFullRecord(record);
    EXPECT_EQ(bevel.GetWidth(), kept) << stored;
    bevel.BeginRender(PlacementRecord{});
    // An INT_MAX radius must land on the last row without overflowing, for every clamped width.
    EXPECT_EQ(bevel.Evaluate(INT_MAX, 0), bevel.Rows().back()[0]);
  }
}

TEST(LightingRecordTest, LayoutsStoreTheLightThenNinetyMinusTheSlopes) {
  const LightParameters light = {10, 20, 30, 40, 50};
  const TLSunColorFunction sun(0x11223344, light);
  std::vector<std::uint8_t> bytes = RecordOf(sun);
  // Five light words and the colour make 24 bytes, and ParamSize must give the same count as the
  // full record.
  ASSERT_EQ(bytes.size(), 24u);
  EXPECT_EQ(sun.ParamSize(), 24u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(WordAt(bytes, 4 * i), light[i]);
  }
  EXPECT_EQ(static_cast<std::uint32_t>(WordAt(bytes, 20)), 0x11223344u);

  const TLFaskaImage bevel(0x11223344, light, 30);
  bytes = RecordOf(bevel);
  ASSERT_EQ(bytes.size(), 28u);
  EXPECT_EQ(WordAt(bytes, 16), 50);
  // The slope is stored as 90 minus itself: 90 - 30 = 60.
  EXPECT_EQ(WordAt(bytes, 20), 60);
  EXPECT_EQ(static_cast<std::uint32_t>(WordAt(bytes, 24)), 0x11223344u);

  const TLRoundedFaskaImage rounded(0x11223344, light, 90, -10, 640);
  bytes = RecordOf(rounded);
  ASSERT_EQ(bytes.size(), 36u);
  EXPECT_EQ(WordAt(bytes, 20), 0);
  EXPECT_EQ(WordAt(bytes, 24), 100);
  // Outer 90 is stored as 0 and inner -10 as 100, then the raw width 640, then the colour.
  EXPECT_EQ(WordAt(bytes, 28), 640);
  EXPECT_EQ(static_cast<std::uint32_t>(WordAt(bytes, 32)), 0x11223344u);
}

TEST(LightingRecordTest, RecordsRoundTripAndShortOnesChangeNothing) {
  const LightParameters light = {10, 20, 30, 40, 50};
  const auto check = [](TLColorFunction& written, TLColorFunction& target) {
    const std::vector<std::uint8_t> bytes = RecordOf(written);
    std::vector<std::uint8_t> params(written.ParamSize());
    written.GetParams(params);
    // GetParams writes exactly the bytes of the full record, so either one can be read back with
    // ReadFullRecord.
    EXPECT_EQ(params, bytes) << "both records share their layout";
    const std::vector<std::uint8_t> before = RecordOf(target);
    // A record one byte short, or a 3-byte parameter block, must fail with kBadFormat before any
    // field is changed, which the comparison with before then confirms.
    EXPECT_EQ(ErrorOf([&] { target.ReadFullRecord(std::span(bytes).first(bytes.size() - 1)); }),
              Errors::kBadFormat);
    EXPECT_EQ(ErrorOf([&] { target.SetParams(std::span(bytes).first(3)); }), Errors::kBadFormat);
    EXPECT_EQ(RecordOf(target), before);
    target.ReadFullRecord(bytes);
    EXPECT_TRUE(target.IsEqual(&written));
    EXPECT_TRUE(written.IsEqual(&target));
  };
  TLSunColorFunction sun(0x11223344, light);
  TLSunColorFunction sun_target(kCyan, kDefault);
  check(sun, sun_target);
  EXPECT_EQ(sun_target.Evaluate(), sun.Evaluate()) << "reading relights";

  // Slopes at the ends of the 32-bit range come back as they were stored.
  for (const std::int32_t slope : {45, -90, INT_MIN, INT_MAX}) {
    TLFaskaImage bevel(0x11223344, light, slope);
    TLFaskaImage bevel_target(kCyan, kDefault, 45);
    bevel_target.BeginRender(PlacementRecord{});
    check(bevel, bevel_target);
    EXPECT_EQ(bevel_target.Slope(), slope);
    // Reading a record counts as a real change even for a table that BeginRender had just built.
    EXPECT_FALSE(bevel_target.TableValid());
  }
  TLRoundedFaskaImage rounded(0x11223344, light, 80, -20, 100);
  TLRoundedFaskaImage rounded_target(kCyan, kDefault, 90, 0, 320);
  check(rounded, rounded_target);
  EXPECT_EQ(rounded_target.OuterSlope(), 80);
  EXPECT_EQ(rounded_target.InnerSlope(), -20);
  EXPECT_EQ(rounded_target.GetWidth(), 100);

  // Storing a slope twice through NinetyMinus must give back INT_MIN. Under two's-complement
  // wrapping, 90 - INT_MIN becomes INT_MIN + 90, and 90 minus that becomes INT_MIN again.
  EXPECT_EQ(NinetyMinus(NinetyMinus(INT_MIN)), INT_MIN);
}

TEST(LightingRecordTest, ExtremeStoredLightStillGivesColours) {
  // Nothing an editor makes, but a record may hold it: each byte keeps the
  // low 8 bits of whatever the model gives, and nothing overflows.
  const LightParameters extremes[] = {
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
      {INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
      {25, 1000, -100, 45, 0},
      {25, 100, INT_MIN, 89, 0},
  };
  for (const LightParameters& light : extremes) {
    TLRoundedFaskaImage rounded(0x80FFFFFF, light, INT_MIN, INT_MAX, 1600);
    rounded.BeginRender(PlacementRecord{});
    TLFaskaImage bevel(0x80FFFFFF, light, INT_MAX);
    bevel.BeginRender(PlacementRecord{});
    // The results are discarded: the test only requires that building the tables and evaluating
    // them finish, without overflow traps, for any stored light.
    const TLSunColorFunction sun(0x80FFFFFF, light);
    (void)sun.Evaluate();
    (void)rounded.Evaluate(700, 200);
  }
  // A matte above 100 gives a highlight beyond white: bytes wrap.
  const TLSunColorFunction bright(0x00000000, {25, 200, 10, 90, 0});
  // Black in front with matte 200 gives a highlight of twice full white in each byte: 2 × 0xFF =
  // 0x1FE, whose low byte is 0xFE, and the top byte is cleared.
  EXPECT_EQ(bright.Evaluate(), 0x00FEFEFEu);
}

}  // namespace
}  // namespace captrix
