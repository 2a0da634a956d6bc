/*
 * Checks the pixel kernels beneath every effect. Covered are per-byte compositing, the two edge
 * profiles that turn signed mask distances into coverage, and how fills, bands and glows paint
 * across a straight edge. It also checks glow fall-off tables, the arguments each base class asks
 * of its colour function, edge angles, clipping, margins, shifts, flat placement, extents and the
 * round test mask. Mask distances count 32 to a pixel, positive inside and negative outside; a
 * pixel's top byte is its transparency, 0xFF for nothing and 0 for opaque. DrawOverMask paints
 * over a buffer the size of the mask, probes record colour-function calls in a ProbeLog, and the
 * fixture resets the shared edge type to 0 after each test.
 */
#include "engine/effects/effect_kernels.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "engine/effects/constant_color_effects.h"
#include "engine/effects/effect_tables.h"
#include "tests/engine/effects/effect_test_support.h"

namespace captrix {
namespace {

using testing::EdgeRow;
using testing::FamilylessFunction;
using testing::MakeMask;
using testing::ProbeLog;
using testing::RPhiProbe;
using testing::RProbe;
using testing::TestEffect;
using testing::TestFlatEffect;
using testing::XYProbe;

// Opaque white painted fully over nothing: each byte gains 255 * 255 / 256.
constexpr Pixel32 kPaintedWhite = 0x00FEFEFE;

// A pixel of nothing painted after one layer of `colour` at `coverage`.
Pixel32 Painted(std::uint32_t coverage, EffectColor colour = kWhite) {
  // Starting from a fully transparent pixel shows exactly what one layer adds.
  Pixel32 pixel = kTransparentPixel;
  CompositePixel(pixel, colour, coverage);
  return pixel;
}

// Draws `effect` over `mask` centred at the origin of a buffer the size of
// the mask.
PixelBuffer32 DrawOverMask(const TLBaseEffect& effect, const MaskInfo& mask,
                           Pixel32 fill = kTransparentPixel) {
  const Rect area{mask.left, mask.top, mask.right, mask.bottom};
  PixelBuffer32 buffer(area, fill);
  // All four reference rectangles are the area itself and the origin is (0, 0), so mask cells land
  // at their own coordinates and buffer.At takes mask coordinates.
  effect.Draw(buffer.Pixels(), area, area, ReferenceRects{area, area, area, area}, 0, 0, mask);
  return buffer;
}

class EffectKernelTest : public ::testing::Test {
 protected:
  // Tests here change the process-wide edge type, and resetting it keeps the other tests on type
  // 0.
  void TearDown() override { SetEdgeType(0); }
};

TEST_F(EffectKernelTest, CompositingAddsEachByteWithinItself) {
  // At half coverage of white, the transparency byte halves from 0xFF to 0x7F and each colour byte
  // gains 127.
  EXPECT_EQ(Painted(32768), 0x7F7F7F7Fu);
  // At full coverage a colour byte is scaled by 255/256: 0x10 becomes 15, 0x20 becomes 31 and 0x30
  // becomes 47.
  EXPECT_EQ(Painted(65536, 0x00102030), 0x000F1F2Fu) << "a full layer over nothing keeps 255/256";
  EXPECT_EQ(Painted(65536), kPaintedWhite);

  Pixel32 half_red = 0x80100000;
  // Over transparency 0x80, full red adds 255 * 128 / 256 = 127 to 0x10, giving 0x8F, and the
  // transparency byte drops to 0.
  CompositePixel(half_red, 0x00FF0000, 65536);
  EXPECT_EQ(half_red, 0x008F0000u);

  Pixel32 nearly_full_blue = 0xFF0000F0;  // the sum runs over, without carrying
  // Blue 0xF0 plus 254 is 494, which is kept as 494 - 256 = 0xEE, while the transparency byte
  // above still reads 0.
  CompositePixel(nearly_full_blue, 0x000000FF, 65536);
  EXPECT_EQ(nearly_full_blue, 0x000000EEu);
}

// For each type, the table rises from 0, is full from index full onward and passes 32768 at full /
// 2. It is point-symmetric about that middle: c[k] + c[full - k] = 65536.
TEST_F(EffectKernelTest, EdgeProfilesRunFromNothingToFullAboutTheirMiddle) {
  for (const int type : {0, 1}) {
    SetEdgeType(type);
    const EdgeProfile& edge = CurrentEdgeProfile();
    EXPECT_EQ(edge.full, type == 0 ? 32 : 64);
    EXPECT_EQ(edge.bias, type == 0 ? 32 : 48);
    EXPECT_EQ(edge.coverage[0], 0);
    EXPECT_EQ(edge.coverage[static_cast<std::size_t>(edge.full / 2)], 32768);
    for (int k = 1; k <= 64; ++k) {
      const auto at = static_cast<std::size_t>(k);
      EXPECT_GE(edge.coverage[at], edge.coverage[at - 1]) << "type " << type << " k " << k;
      if (k >= edge.full) {
        EXPECT_EQ(edge.coverage[at], 65536);
      } else {
        EXPECT_EQ(edge.coverage[at] + edge.coverage[static_cast<std::size_t>(edge.full - k)],
                  65536);
      }
    }
  }
}

// A fill's coverage at distance d is coverage[d + bias]. Type 0 starts at -31 and is full from 0,
// while type 1 (bias 48, full 64) starts at -47 and is full from 16. Both reach half at -16, since
// -16 + 32 = 16 and -16 + 48 = 32 are each half of their full.
TEST_F(EffectKernelTest, StraightEdgeCoverageForBothEdgeTypes) {
  struct Case {
    int edge_type;
    int last_untouched;  // the largest distance left unpainted
    int first_full;      // the smallest distance painted fully
  };
  for (const Case c : {Case{0, -32, 0}, Case{1, -48, 16}}) {
    SetEdgeType(c.edge_type);
    TLFillColorEffect fill;
    fill.ColorFunction()->SetColor(kWhite);
    const MaskInfo mask = EdgeRow(-64, 64);
    const PixelBuffer32 buffer = DrawOverMask(fill, mask);
    const auto at = [&buffer](int dist) { return buffer.At(dist + 64, 0); };
    SCOPED_TRACE(c.edge_type);
    EXPECT_EQ(at(-16), Painted(32768));
    for (int dist = -64; dist <= c.last_untouched; ++dist) {
      EXPECT_EQ(at(dist), kTransparentPixel) << dist;
    }
    for (int dist = c.last_untouched + 1; dist < c.first_full; ++dist) {
      // Each step inward must strictly lower the transparency byte.
      EXPECT_LT(at(dist) >> 24, at(dist - 1) >> 24) << dist;
      EXPECT_EQ(
          at(dist),
          Painted(static_cast<std::uint32_t>(
              CurrentEdgeProfile().coverage[static_cast<std::size_t>(dist - c.last_untouched)])));
    }
    for (int dist = c.first_full; dist <= 64; ++dist) {
      EXPECT_EQ(at(dist), kPaintedWhite) << dist;
    }
  }
}

TEST_F(EffectKernelTest, OffsetAndOpacityMoveAndScaleTheEdge) {
  TLFillColorEffect fill;
  fill.ColorFunction()->SetColor(0x40FFFFFF);  // opacity 191/256
  fill.SetOffset(64);                          // two pixels outwards
  const PixelBuffer32 buffer = DrawOverMask(fill, EdgeRow(-128, 0));
  // Offset 64 moves the ramp 64 outward: half coverage from -16 to -80, full from 0 to -64, and
  // nothing from -32 to -96. Top byte 0x40 leaves opacity 255 - 64 = 191 of 256, so full coverage
  // becomes 65536 * 191 / 256 = 191 << 8.
  EXPECT_EQ(buffer.At(128 - 80, 0), Painted(32768 * 191 / 256, 0x40FFFFFF));
  EXPECT_EQ(buffer.At(128 - 64, 0), Painted(191 << 8, 0x40FFFFFF));
  EXPECT_EQ(buffer.At(128 - 96, 0), kTransparentPixel);
}

TEST_F(EffectKernelTest, BandsHaveAnOuterAndAnInnerEdge) {
  TLNOutlineEffect outline;  // 320 wide
  outline.ColorFunction()->SetColor(kWhite);
  // A band paints inward from its outer edge, which is the fill's ramp about -16. Its inner edge
  // mirrors that ramp 320 further in: half at 304 and clear from 320.
  const PixelBuffer32 buffer = DrawOverMask(outline, EdgeRow(-64, 400));
  const auto at = [&buffer](int dist) { return buffer.At(dist + 64, 0); };
  EXPECT_EQ(at(-32), kTransparentPixel);
  EXPECT_EQ(at(-16), Painted(32768));
  EXPECT_EQ(at(0), kPaintedWhite);
  EXPECT_EQ(at(288), kPaintedWhite);
  EXPECT_EQ(at(304), Painted(32768));
  EXPECT_EQ(at(320), kTransparentPixel);
  EXPECT_EQ(at(400), kTransparentPixel);
}

TEST_F(EffectKernelTest, GlowFalloffTables) {
  struct Case {
    int kind;
    int width;
    std::vector<std::int32_t> leading;  // the table up to its first 0
  };
  const Case cases[] = {
      {0, 64, {65536, 32768}},
      {0, 160, {65536, 52429, 39322, 26214, 13107}},
      {1,
       512,
       {65536, 54585, 45844, 38707, 32768, 27749, 23453, 19732, 16480, 13612, 11065, 8786, 6737,
        4884, 3200, 1663}},
      {2,
       512,
       {65536, 44654, 32768, 25095, 19732, 15773, 12730, 10318, 8360, 6737, 5372, 4206, 3200, 2323,
        1551, 866}},
      // Single precision decides this one: in double, T[1] would differ.
      {1, 100, {65536, 27199, 10495}},
  };
  for (const Case& c : cases) {
    TestEffect<TLGlowEffect> glow;
    glow.SetGlow(c.width, 0, c.kind);
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " width " << c.width);
    EXPECT_EQ(glow.FalloffKind(), c.kind);
    // Every entry past the listed ones, across the whole table, must be 0.
    for (std::size_t i = 0; i < TLGlowEffect::kFalloffSize; ++i) {
      EXPECT_EQ(glow.Falloff()[i], i < c.leading.size() ? c.leading[i] : 0) << i;
    }
  }
}

TEST_F(EffectKernelTest, GlowWidthsAndKindsStayWithinTheTable) {
  TestEffect<TLGlowEffect> glow;
  // SetWidth clamps to the range 0 to kMaxGlowWidth; at the maximum, entry 511 is still non-zero
  // and entry 512 is 0.
  glow.SetWidth(99999);
  EXPECT_EQ(glow.GlowWidth(), kMaxGlowWidth);
  EXPECT_EQ(glow.Falloff()[511] > 0, true);
  EXPECT_EQ(glow.Falloff()[512], 0);
  glow.SetWidth(-5);
  EXPECT_EQ(glow.GlowWidth(), 0);
  // With width 0 and inner offset 0, the base offset is 0 as well.
  EXPECT_EQ(glow.TLBaseEffect::GetOffset(), 0);

  // No such kind: the kind and its table stay, so that glows that compare
  // equal paint alike.
  glow.SetWidth(512);
  TestEffect<TLGlowEffect> unchanged;
  unchanged.SetWidth(512);
  // 3 is rejected too, one past the kinds 0 to 2 that the tables test accepts.
  for (const std::int32_t unknown : {7, -1, 3}) {
    glow.SetFalloffKind(unknown);
    EXPECT_EQ(glow.FalloffKind(), 1);
    EXPECT_EQ(glow.Falloff(), unchanged.Falloff());
    EXPECT_TRUE(testing::SameEffect(glow, unchanged));
  }
  // Kind 0 is accepted, and its linear table differs from kind 1's.
  glow.SetFalloffKind(0);
  EXPECT_EQ(glow.FalloffKind(), 0);
  EXPECT_NE(glow.Falloff(), unchanged.Falloff());
}

TEST_F(EffectKernelTest, GlowFallsOffBeyondItsInnerEdge) {
  TestEffect<TLGlowEffect> glow;
  glow.SetColorFunction(MakeColorFunction<TLConstColorFunction>(kWhite));
  // Here d = -(dist + 32): d is 0 at dist -32, and the table runs out at d = W = 64, which is dist
  // -96.
  glow.SetGlow(64, 32, 0);  // inner edge one pixel inside, two pixels wide
  const PixelBuffer32 buffer = DrawOverMask(glow, EdgeRow(-128, 64));
  const auto at = [&buffer](int dist) { return buffer.At(dist + 128, 0); };
  EXPECT_EQ(at(64), kPaintedWhite);
  EXPECT_EQ(at(-32), kPaintedWhite);   // d = 0
  EXPECT_EQ(at(-64), Painted(32768));  // d = 32: T[1]
  // Between entries the coverage interpolates: d = 16 lies halfway from T[0] to T[1], so it loses
  // (32768 * 16 + 15) >> 5 = 16384 and leaves 49152.
  EXPECT_EQ(at(-48), Painted(65536 - ((32768 * 16 + 15) >> 5)));
  EXPECT_EQ(at(-96), kTransparentPixel);  // d = W
}

// One effect of each painting base class.
std::vector<std::unique_ptr<TLBaseEffect>> EveryBaseEffect() {
  // These four effects, combined with EveryFamily's four functions, give sixteen draws per test.
  std::vector<std::unique_ptr<TLBaseEffect>> effects;
  effects.push_back(std::make_unique<TestEffect<TLFillEffect>>());
  effects.push_back(std::make_unique<TestEffect<TLStripeEffect>>());
  effects.push_back(std::make_unique<TestEffect<TLGlowEffect>>());
  effects.push_back(std::make_unique<TestEffect<TLGlowStripeEffect>>());
  return effects;
}

// A colour function of each family, all of `color`; the probes log to `log`.
std::vector<ColorFunctionRef> EveryFamily(EffectColor color, ProbeLog& log) {
  // Only the three probes log; the constant function is given no log.
  return {MakeColorFunction<TLConstColorFunction>(color), MakeColorFunction<XYProbe>(color, &log),
          MakeColorFunction<RProbe>(color, &log), MakeColorFunction<RPhiProbe>(color, &log)};
}

TEST_F(EffectKernelTest, OpaquePixelsAreNeverTouched) {
  // Every mask cell is drawn over an opaque pixel, and each such pixel must stay exactly as it
  // was.
  const MaskInfo mask = MakeMask(16, 16, 2, [](int c, int r) { return (c - 8) * 40 + r * 3; });
  constexpr Pixel32 kOpaque = 0x00123456;
  ProbeLog log;
  for (auto& effect : EveryBaseEffect()) {
    for (const auto& function : EveryFamily(kWhite, log)) {
      effect->SetColorFunction(function);
      const PixelBuffer32 buffer = DrawOverMask(*effect, mask, kOpaque);
      for (const Pixel32 pixel : buffer.Pixels()) {
        ASSERT_EQ(pixel, kOpaque);
      }
    }
  }
  EXPECT_TRUE(log.arguments.empty()) << "no colour was asked for an opaque pixel";
  // Of the sixteen draws, the four with the constant function log nothing. Each of the other 12
  // opens and closes its pass once, even though no colour is asked for.
  EXPECT_EQ(log.begin_calls, 12);
  EXPECT_EQ(log.end_calls, 12);
}

TEST_F(EffectKernelTest, AClearColourPaintsNothing) {
  // A top byte of 0xFF is full transparency, so every effect with every family leaves the buffer
  // untouched.
  const MaskInfo mask = MakeMask(16, 16, 2, [](int c, int r) { return (c - 8) * 40 + r * 3; });
  constexpr EffectColor kClear = 0xFF00FF00;
  ProbeLog log;
  for (auto& effect : EveryBaseEffect()) {
    for (const auto& function : EveryFamily(kClear, log)) {
      effect->SetColorFunction(function);
      const PixelBuffer32 buffer = DrawOverMask(*effect, mask);
      for (const Pixel32 pixel : buffer.Pixels()) {
        ASSERT_EQ(pixel, kTransparentPixel);
      }
    }
  }
}

TEST_F(EffectKernelTest, FillsPaintWithConstantAndPerPixelColoursOnly) {
  // Fills use only the constant and the per-pixel (x, y) families. Distance, distance-and-angle
  // and familyless functions leave every pixel transparent and are asked for no colour.
  const MaskInfo mask = MakeMask(
      4, 3, 0, [](int, int) { return 100; }, -2, -1);
  ProbeLog log;
  TestEffect<TLFillEffect> fill;
  for (const ColorFunctionRef& function :
       {ColorFunctionRef(MakeColorFunction<RProbe>(kWhite, &log)),
        ColorFunctionRef(MakeColorFunction<RPhiProbe>(kWhite, &log)),
        ColorFunctionRef(MakeColorFunction<FamilylessFunction>(&log))}) {
    fill.SetColorFunction(function);
    const PixelBuffer32 buffer = DrawOverMask(fill, mask);
    for (const Pixel32 pixel : buffer.Pixels()) {
      EXPECT_EQ(pixel, kTransparentPixel);
    }
  }
  EXPECT_TRUE(log.arguments.empty());
  EXPECT_EQ(log.begin_calls, 3) << "every pass is still opened and closed once";
  EXPECT_EQ(log.end_calls, 3);

  // With XYProbe each pixel is asked once, in area coordinates starting at (0, 0) rather than the
  // buffer coordinates, which start at (-2, -1).
  fill.SetColorFunction(MakeColorFunction<XYProbe>(kWhite, &log));
  const PixelBuffer32 buffer = DrawOverMask(fill, mask);
  EXPECT_EQ(buffer.At(-2, -1), kPaintedWhite);
  std::vector<std::int32_t> expected;
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 4; ++i) {
      expected.push_back(i);
      expected.push_back(j);
    }
  }
  EXPECT_EQ(log.arguments, expected) << "(column, row) of the area, top row first";
}

TEST_F(EffectKernelTest, BandsPassTheirOuterIndexAsTheDistance) {
  ProbeLog log;
  TestEffect<TLStripeEffect> band;  // 320 wide
  band.SetColorFunction(MakeColorFunction<RProbe>(kWhite, &log));
  // The distance passed is the index into the edge profile, dist + 32. So -31, the first pixel
  // past -32, passes 1, and 319, the last pixel before the inner edge at 320, passes 351.
  DrawOverMask(band, EdgeRow(-40, 330));
  ASSERT_FALSE(log.arguments.empty());
  EXPECT_EQ(log.arguments.front(), -31 + 32) << "the first covered pixel";
  EXPECT_EQ(log.arguments.back(), 319 + 32) << "the last covered pixel";
}

TEST_F(EffectKernelTest, GlowsWithDistanceColoursLeaveTheDeepInsideAlone) {
  // Inside deeper than the edge profile (d <= -FULL) is not painted; the
  // profile's width inside passes r = 0, outside r = d.
  ProbeLog log;
  TestEffect<TLGlowEffect> glow;  // 512 wide, inner offset 0
  glow.SetColorFunction(MakeColorFunction<RProbe>(kWhite, &log));
  // The probe is asked once per painted pixel, from -511, just within the table's reach of 512, to
  // 31, the last inside pixel the edge profile covers.
  const PixelBuffer32 buffer = DrawOverMask(glow, EdgeRow(-600, 100));
  const auto at = [&buffer](int dist) { return buffer.At(dist + 600, 0); };
  EXPECT_EQ(at(100), kTransparentPixel);
  EXPECT_EQ(at(32), kTransparentPixel);
  EXPECT_EQ(at(16), Painted(32768));
  EXPECT_EQ(at(0), kPaintedWhite);
  EXPECT_EQ(at(-512), kTransparentPixel);
  std::vector<std::int32_t> expected;
  for (int dist = -511; dist <= 31; ++dist) {
    expected.push_back(dist < 0 ? -dist : 0);
  }
  EXPECT_EQ(log.arguments, expected);

  TestEffect<TLGlowEffect> solid;
  // A constant colour is handled differently: this glow paints the whole inside, shown here at
  // dist 100 and dist 0.
  solid.SetColorFunction(MakeColorFunction<TLConstColorFunction>(kWhite));
  const PixelBuffer32 filled = DrawOverMask(solid, EdgeRow(-600, 100));
  EXPECT_EQ(filled.At(700, 0), kPaintedWhite) << "a constant glow fills the whole inside";
  EXPECT_EQ(filled.At(600, 0), kPaintedWhite);
}

TEST_F(EffectKernelTest, RingsFadeTheInsideOverTheProfile) {
  TLNOutlineGlowColorEffect ring;
  ring.ColorFunction()->SetColor(kWhite);
  // Inside, the ring fades over the edge profile just as the distance glow does; outside, it
  // follows the fall-off table. -128 is four pixels out and lands exactly on T[4], with nothing to
  // interpolate.
  const PixelBuffer32 buffer = DrawOverMask(ring, EdgeRow(-600, 100));
  const auto at = [&buffer](int dist) { return buffer.At(dist + 600, 0); };
  EXPECT_EQ(at(100), kTransparentPixel);
  EXPECT_EQ(at(32), kTransparentPixel);
  EXPECT_EQ(at(16), Painted(32768));
  EXPECT_EQ(at(0), kPaintedWhite);
  EXPECT_EQ(at(-128), Painted(static_cast<std::uint32_t>(ring.Falloff()[4])));
}

TEST_F(EffectKernelTest, EdgeAnglesByOctant) {
  struct Case {
    std::int32_t gx, gy, angle;
  };
  // Angles are whole degrees with +x at 0 and +y at 90, rounded: (2, 1) gives 26.57 as 27 and (1,
  // 2) gives 63.43 as 63, while a zero gradient gives 0.
  const Case cases[] = {{0, 0, 0},    {1, 0, 0},    {0, 1, 90},    {-1, 0, 180},  {0, -1, 270},
                        {1, 1, 45},   {-1, 1, 135}, {-1, -1, 225}, {1, -1, 315},  {2, 1, 27},
                        {1, 2, 63},   {-2, 1, 153}, {-1, 2, 117},  {-2, -1, 207}, {-1, -2, 243},
                        {1, -2, 297}, {2, -1, 333}};
  for (const Case& c : cases) {
    EXPECT_EQ(EdgeAngle(c.gx, c.gy), c.angle) << c.gx << ", " << c.gy;
  }
  // The table's entries 128 and 256 hold 27 and 45, the angles of (2, 1) and (1, 1).
  EXPECT_EQ(AngleTable()[0], 0);
  EXPECT_EQ(AngleTable()[128], 27);
  EXPECT_EQ(AngleTable()[256], 45);
}

TEST_F(EffectKernelTest, EdgeAnglesReadNoNeighbourOutsideTheMask) {
  // A band over a 3 by 3 mask whose every cell is painted: the border cells'
  // neighbours are read at the border. A vertical left edge gives 180.
  const MaskInfo mask = MakeMask(3, 3, 0, [](int c, int) { return c * 32 - 16; });
  ProbeLog log;
  TestEffect<TLStripeEffect> band;
  band.SetOffset(64);
  band.SetColorFunction(MakeColorFunction<RPhiProbe>(kWhite, &log));
  DrawOverMask(band, mask);
  // Nine cells, each logging a distance and then an angle, make 18 values, with the angles at the
  // odd indices.
  ASSERT_EQ(log.arguments.size(), 18u);
  for (std::size_t i = 1; i < log.arguments.size(); i += 2) {
    EXPECT_EQ(log.arguments[i], 180) << "cell " << i / 2;
  }
}

TEST_F(EffectKernelTest, AnAreaClippedAwayPaintsNothing) {
  const MaskInfo mask = MakeMask(8, 8, 0, [](int, int) { return 200; });
  ProbeLog log;
  TestEffect<TLFillEffect> fill;
  fill.SetColorFunction(MakeColorFunction<XYProbe>(kWhite, &log));
  const Rect buffer_rect{0, 0, 8, 8};
  PixelBuffer32 buffer(buffer_rect);
  const ReferenceRects rects{buffer_rect, buffer_rect, buffer_rect, buffer_rect};
  // None of these three draws may paint: the first clip lies right of the 8-wide buffer, the
  // second origin moves the mask 20 to the right and out, and the third clip is empty.
  fill.Draw(buffer.Pixels(), buffer_rect, Rect{8, 0, 16, 8}, rects, 0, 0, mask);
  fill.Draw(buffer.Pixels(), buffer_rect, Rect{0, 0, 8, 8}, rects, 20, 0, mask);
  fill.Draw(buffer.Pixels(), buffer_rect, Rect{0, 0, 0, 0}, rects, 0, 0, mask);
  for (const Pixel32 pixel : buffer.Pixels()) {
    EXPECT_EQ(pixel, kTransparentPixel);
  }
  // When nothing is painted, no pass is even opened.
  EXPECT_EQ(log.begin_calls, 0);

  // A clip larger than the buffer still paints only inside the buffer.
  fill.Draw(buffer.Pixels(), Rect{0, 0, 4, 4}, Rect{-100, -100, 100, 100}, rects, -2, -2, mask);
  // Only the 4 by 4 buffer rectangle is painted: 16 pixels, each logging two coordinates.
  EXPECT_EQ(log.arguments.size(), 2u * 16u);
}

TEST_F(EffectKernelTest, TheMarginIsTrimmedAndTheAreaShifted) {
  // Margin 4 at offset 0 trims 2 cells on each side.
  const MaskInfo mask = MakeMask(
      8, 8, 4, [](int, int) { return 200; }, -4, -4);
  TLNShadowEffect shadow;  // shifted by (5, 5)
  shadow.ColorFunction()->SetColor(kWhite);
  const Rect area{0, 0, 30, 30};
  PixelBuffer32 buffer(area);
  shadow.Draw(buffer.Pixels(), area, area, ReferenceRects{area, area, area, area}, 10, 10, mask);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) {
      // The square starts at the origin 10, plus shift 5, plus the mask's left edge -4 trimmed by
      // 2 cells: 10 + 5 - 4 + 2 = 13. It is four cells wide, ending at 16, and the same holds
      // vertically.
      const bool inside = x >= 13 && x < 17 && y >= 13 && y < 17;
      EXPECT_EQ(buffer.At(x, y), inside ? kPaintedWhite : kTransparentPixel) << x << ", " << y;
    }
  }
}

TEST_F(EffectKernelTest, FlatEffectsLayTheirImageOverTheChosenRectangles) {
  const MaskInfo mask = MakeMask(
      4, 3, 0, [](int, int) { return 100; }, -2, -1);
  ProbeLog log;
  TestFlatEffect<TLFillEffect> flat;
  flat.SetColorFunction(MakeColorFunction<XYProbe>(kWhite, &log));
  flat.SetOffset(64);
  flat.SetShift(1, 1);
  const Rect buffer_rect{0, 0, 40, 40};
  PixelBuffer32 buffer(buffer_rect);
  const ReferenceRects rects{buffer_rect, Rect{8, 19, 12, 22}, Rect{5, 5, 15, 15},
                             Rect{0, 0, 1, 1}};

  flat.Draw(buffer.Pixels(), buffer_rect, buffer_rect, rects, 10, 20, mask);
  // The area starts at (9, 20); object, string and symbol move with the
  // shift and grow by the offset's two pixels.
  EXPECT_EQ(log.placement.reference, (Rect{-2, -2, 6, 5}));
  // The drawn rectangle is the 4 by 3 area itself.
  EXPECT_EQ(log.placement.drawn, (Rect{0, 0, 4, 3}));
  EXPECT_EQ(log.placement.mode, 0x22);
  EXPECT_EQ(buffer.At(9, 20), kPaintedWhite);

  flat.SetPlacementReference(0x41);  // region across, string down
  flat.SetPlacementMode(0x55);
  flat.Draw(buffer.Pixels(), buffer_rect, buffer_rect, rects, 10, 20, mask);
  // Across, the first rectangle's 0 to 40 less 9 gives -9 to 31, neither grown nor shifted. Down,
  // the third's 5 to 15, grown and shifted to 4 to 18, less 20 gives -16 to -2.
  EXPECT_EQ(log.placement.reference, (Rect{-9, -16, 31, -2}));
  EXPECT_EQ(log.placement.mode, 0x55);

  TestEffect<TLFillEffect> plain;
  plain.SetColorFunction(MakeColorFunction<XYProbe>(kWhite, &log));
  plain.Draw(buffer.Pixels(), buffer_rect, buffer_rect, rects, 10, 20, mask);
  // A plain base leaves the placement record at its default.
  EXPECT_EQ(log.placement, PlacementRecord{}) << "no placement without a flat base";
}

TEST_F(EffectKernelTest, ExtentsOfFillsAndBands) {
  MaskInfo mask = MakeMask(
      20, 20, 8, [](int, int) { return 0; }, -10, -10);
  mask.needed_extent = 1;
  TLFillColorEffect fill;
  fill.SetOffset(100);  // q = 3
  EffectExtents extents = fill.GetExtents(mask);
  // needed_extent rises from 1 to 5, which is q + 2.
  EXPECT_EQ(mask.needed_extent, 5);
  EXPECT_EQ(extents.horizontal_pad, 4);
  EXPECT_EQ(extents.vertical_pad, 4);
  // The mask's -10 to 10, trimmed by its margin of 8, is -2 to 2; grown by 5, it becomes -7 to 7.
  EXPECT_EQ(extents.painted, (Rect{-7, -7, 7, 7}));
  EXPECT_EQ(extents.extent_above, 6);
  EXPECT_EQ(extents.extent_below, 6);

  fill.SetWidthToCell(0);
  fill.SetShift(5, -5);
  mask.needed_extent = 9;
  extents = fill.GetExtents(mask);
  EXPECT_EQ(mask.needed_extent, 9) << "only raised, never lowered";
  EXPECT_EQ(extents.horizontal_pad, 1);
  EXPECT_EQ(extents.extent_above, 1 + 10 - 8);
  EXPECT_EQ(extents.extent_below, 10 + 1 - 8);
  // This is the first painted area moved by the shift (5, -5). It is still grown by the effect's
  // own 5, not by the mask's 9.
  EXPECT_EQ(extents.painted, (Rect{-2, -12, 12, 2}));
}

TEST_F(EffectKernelTest, ExtentsOfGlowsCountTheStrongPartOfTheTable) {
  MaskInfo mask = MakeMask(
      20, 20, 8, [](int, int) { return 0; }, -10, -10);
  TestEffect<TLGlowEffect> glow;
  glow.SetGlow(64, 64, 0);  // T = 65536, 32768, 0: two strong entries
  glow.SetWidthToCell(1);
  const EffectExtents extents = glow.GetExtents(mask);
  // Painted grows the trimmed -2 to 2 by this same 6, giving -8 to 8, just as the fill grew by its
  // 5.
  EXPECT_EQ(mask.needed_extent, 4 + 2);
  EXPECT_EQ(extents.horizontal_pad, 2 + 1 + 2);
  EXPECT_EQ(extents.extent_above, 5 - 8 + 10);
  EXPECT_EQ(extents.extent_below, 5 - 8 + 10);
  EXPECT_EQ(extents.painted, (Rect{-8, -8, 8, 8}));
}

TEST_F(EffectKernelTest, TheRoundTestMaskIsADiscAboutTheCentre) {
  std::vector<std::int16_t> cells(64 * 64, 0);
  FillRadialDistanceMask(cells, 64, 64);
  const auto at = [&cells](int row, int column) {
    return cells[static_cast<std::size_t>(row * 64 + column)];
  };
  // The four centre cells share one value, so the disc's centre lies between cells 31 and 32.
  EXPECT_EQ(at(32, 32), 682 - 21);
  EXPECT_EQ(at(31, 31), 682 - 21);
  EXPECT_EQ(at(0, 0), 682 - 1424);
  EXPECT_EQ(at(63, 63), at(0, 0));
  // Cells are positive inside, so (32, 53), at -5, lies just outside the disc.
  EXPECT_EQ(at(32, 53), 682 - 687);  // just outside, 21 pixels right of centre
  // Every cell must equal its mirror about both middle lines.
  for (int row = 0; row < 64; ++row) {
    for (int column = 0; column < 64; ++column) {
      EXPECT_EQ(at(row, column), at(63 - row, column));
      EXPECT_EQ(at(row, column), at(row, 63 - column));
    }
  }
}

}  // namespace
}  // namespace captrix
