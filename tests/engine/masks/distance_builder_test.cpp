#include "engine/masks/distance_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/text_exception.h"
#include "engine/masks/distance_fronts.h"
#include "engine/masks/scan_converter.h"
#include "engine/vector/ai_symbol.h"
#include "tests/engine/masks/distance_oracle.h"
#include "tests/support/fake_glyph_device.h"
#include "tests/support/native_outline_writer.h"

namespace captrix {
namespace {

using ::captrix::testing::FakeGlyphDevice;
using ::captrix::testing::NativeOutlineWriter;

using SymbolPtr = AISymbolRef;

// A segment of a test contour: a line to `end`, or a cubic when `curve`.
struct Segment {
  FloatPoint c1;
  FloatPoint c2;
  FloatPoint end;
  bool curve;
};
Segment Line(float x, float y) {
  return {{}, {}, {x, y}, false};
}
Segment Cubic(float x1, float y1, float x2, float y2, float x3, float y3) {
  return {{x1, y1}, {x2, y2}, {x3, y3}, true};
}

struct TestContour {
  FloatPoint start;
  std::vector<Segment> segments;
};

// A symbol of the given contours with its extents as given.
SymbolPtr MakeSymbol(const std::vector<TestContour>& contours, float width, float height) {
  SymbolPtr symbol = AISymbol::Create();
  std::unique_ptr<FloatContour>* link = &symbol->contours;
  for (const TestContour& test : contours) {
    auto contour = std::make_unique<FloatContour>(test.start.x, test.start.y);
    for (const Segment& s : test.segments) {
      if (s.curve) {
        contour->AppendNode(
            std::make_unique<FloatBezier>(s.c1.x, s.c1.y, s.c2.x, s.c2.y, s.end.x, s.end.y));
      } else {
        contour->AppendNode(std::make_unique<FloatVector>(s.end.x, s.end.y));
      }
    }
    *link = std::move(contour);
    link = &(*link)->next;
  }
  symbol->width = width;
  symbol->height = height;
  return symbol;
}

TestContour Square(float half) {
  return {{-half, -half},
          {Line(half, -half), Line(half, half), Line(-half, half), Line(-half, -half)}};
}

TestContour ReversedSquare(float half) {
  return {{-half, -half},
          {Line(-half, half), Line(half, half), Line(half, -half), Line(-half, -half)}};
}

// A built mask, read at lattice points.
class Mask {
 public:
  explicit Mask(const Symbol& symbol)
      : left_(symbol.Left() + 2),
        top_(symbol.Top() - 3),
        width_(symbol.MaskWidth()),
        height_(symbol.MaskHeight()),
        values_(static_cast<std::size_t>(width_ * height_)) {
    symbol.ConvertToMask(values_);
  }
  std::int16_t At(std::int32_t x, std::int32_t y) const {
    const std::int32_t c = x - left_;
    const std::int32_t r = top_ - y;
    EXPECT_TRUE(c >= 0 && r >= 0 && c < width_ && r < height_) << x << ", " << y;
    return values_[static_cast<std::size_t>(r * width_ + c)];
  }
  std::int32_t Left() const { return left_; }
  std::int32_t Top() const { return top_; }
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  const std::vector<std::int16_t>& Values() const { return values_; }

 private:
  std::int32_t left_;
  std::int32_t top_;
  std::int32_t width_;
  std::int32_t height_;
  std::vector<std::int16_t> values_;
};

// The value of the grid's lattice point (x, y), converted as the mask is;
// the grid reaches two cells beyond the mask on every side.
int GridValue(const Symbol& builder, std::int32_t x, std::int32_t y) {
  const DistanceGrid& grid = builder.Grid();
  std::uint32_t cell = 0;
  EXPECT_TRUE(grid.IndexOf(x, y, cell)) << x << ", " << y;
  const int magnitude = static_cast<int>(grid.Distance()[cell] * 32 + 0.499);
  return grid.Outside()[cell] != 0 ? -magnitude : magnitude;
}

TEST(SymbolTest, TheSquareAtMarginEight) {
  SymbolPtr square = MakeSymbol({Square(5)}, 10, 10);
  Symbol builder(Symbol::kInsideCap, 8, Symbol::kTolerance);
  builder.RenderAISymbol(*square, 10, 10);
  EXPECT_EQ(builder.Left(), -15);
  EXPECT_EQ(builder.Top(), 15);
  EXPECT_EQ(builder.Width(), 30);
  EXPECT_EQ(builder.Height(), 30);
  EXPECT_EQ(builder.Advance(), 10);
  EXPECT_EQ(GridValue(builder, 0, 0), 160);
  EXPECT_EQ(GridValue(builder, 8, 0), -96);
  EXPECT_EQ(GridValue(builder, 13, 0), -256);
  const Mask mask(builder);
  EXPECT_EQ(mask.Left(), -13);
  EXPECT_EQ(mask.Top(), 12);
  EXPECT_EQ(mask.At(0, 0), 160);
  EXPECT_EQ(mask.At(8, 0), -96);
  // Moved up by 1/256, the square's right edge is 5 + 1/256 from the centre.
  EXPECT_EQ(mask.At(5, 0), 0);
  EXPECT_EQ(mask.At(-5, 0), -0);
  EXPECT_EQ(mask.At(7, 7), -90);  // round outside a convex corner
}

TEST(SymbolTest, OutsideValuesSaturateAtTheMargin) {
  SymbolPtr square = MakeSymbol({Square(5)}, 10, 10);
  Symbol builder(Symbol::kInsideCap, 8, Symbol::kTolerance);
  builder.RenderAISymbol(*square, 10, 10);
  const Mask mask(builder);
  EXPECT_EQ(*std::min_element(mask.Values().begin(), mask.Values().end()), -256);
  // 6.996 px away: reached. 7.004 px away: beyond (margin - 1), keeps the cap.
  EXPECT_EQ(mask.At(12, 0), -224);
  EXPECT_EQ(mask.At(-12, 0), -256);
  EXPECT_EQ(mask.At(0, -12), -256);
}

TEST(SymbolTest, ALatticePointOnAnEdgeReadsZero) {
  // The long side runs through the lattice points with x + y = -1.
  SymbolPtr triangle = MakeSymbol(
      {{{-4.5f, -4.5f}, {Line(3.5f, -4.5f), Line(-4.5f, 3.5f), Line(-4.5f, -4.5f)}}}, 8, 8);
  Symbol builder(Symbol::kInsideCap, 8, Symbol::kTolerance);
  builder.RenderAISymbol(*triangle, 8, 8);
  const Mask mask(builder);
  for (std::int32_t x = -4; x <= 3; ++x) {
    EXPECT_EQ(mask.At(x, -1 - x), 0) << x;
  }
  EXPECT_GT(mask.At(-3, -3), 0);
  EXPECT_LT(mask.At(1, 1), 0);
}

TEST(SymbolTest, InsideAndOutsideOfTheSquareAreExact) {
  SymbolPtr square = MakeSymbol({Square(6)}, 12, 12);
  Symbol builder(Symbol::kInsideCap, 16, Symbol::kTolerance);
  builder.RenderAISymbol(*square, 12, 12);
  const Mask mask(builder);
  const testing::DistanceOracle oracle(builder.Contours());
  for (std::int32_t y = mask.Top() - mask.Height() + 1; y <= mask.Top(); ++y) {
    for (std::int32_t x = mask.Left(); x < mask.Left() + mask.Width(); ++x) {
      const double distance = oracle.Distance(x, y);
      if (distance < 14) {
        EXPECT_EQ(mask.At(x, y), oracle.MaskValue(x, y)) << x << ", " << y;
      }
    }
  }
}

// A ring: two nested squares. Each side measures to the nearer contour.
TEST(SymbolTest, NestedContoursMeasureTheNearerContour) {
  for (const TestContour& inner : {Square(4), ReversedSquare(4)}) {
    SymbolPtr ring = MakeSymbol({Square(10), inner}, 20, 20);
    Symbol builder(Symbol::kInsideCap, 8, Symbol::kTolerance);
    builder.RenderAISymbol(*ring, 20, 20);
    const Mask mask(builder);
    EXPECT_EQ(mask.At(0, 0), -128);  // the hole, 3.996 + 1/256 from the inner square
    EXPECT_EQ(mask.At(3, 0), -32);
    EXPECT_EQ(mask.At(5, 0), 32);  // the band, next to the inner square
    EXPECT_EQ(mask.At(7, 0), 96);  // halfway
    EXPECT_EQ(mask.At(-7, 0), 96);
    EXPECT_EQ(mask.At(0, 9), 32);  // next to the outer square
    EXPECT_EQ(mask.At(12, 0), -64);
    // Inside, the band follows the inner square's sides past its corner
    // (sharp offsets) instead of rounding off: 1.996 px, not 2.82 px.
    EXPECT_EQ(mask.At(6, 6), 64);
  }
}

TEST(SymbolTest, ACubicSymbolMatchesTheSegmentDistanceOutside) {
  // A heart: four cubic arcs with a reflex vertex at the top.
  SymbolPtr heart =
      MakeSymbol({{{0, -60},
                   {Cubic(40, -60, 60, -20, 60, 10), Cubic(60, 50, 20, 60, 0, 30),
                    Cubic(-20, 60, -60, 50, -60, 10), Cubic(-60, -20, -40, -60, 0, -60)}}},
                 120, 120);
  Symbol builder(Symbol::kInsideCap, 16, Symbol::kTolerance);
  builder.RenderAISymbol(*heart, 240, 200);
  const Mask mask(builder);
  const testing::DistanceOracle oracle(builder.Contours());
  int outside = 0;
  for (std::int32_t y = mask.Top() - mask.Height() + 1; y <= mask.Top(); ++y) {
    for (std::int32_t x = mask.Left(); x < mask.Left() + mask.Width(); ++x) {
      const std::int16_t value = mask.At(x, y);
      if (oracle.Inside(x, y)) {
        ASSERT_GE(value, 0) << x << ", " << y;
      } else {
        ASSERT_LE(value, 0) << x << ", " << y;
      }
      if (!oracle.Inside(x, y) && oracle.Distance(x, y) < 14) {
        ++outside;
        ASSERT_NEAR(value, oracle.MaskValue(x, y), 1) << x << ", " << y;
      }
    }
  }
  EXPECT_GT(outside, 5000);
}

TEST(SymbolTest, PreviewCapsStayWithinTheirGrid) {
  SymbolPtr square = MakeSymbol({Square(5)}, 10, 10);
  for (const std::int16_t margin : {std::int16_t{0}, std::int16_t{1}, Symbol::kPreviewMargin}) {
    Symbol builder(Symbol::kPreviewInsideCap, margin, Symbol::kTolerance);
    builder.RenderAISymbol(*square, 10, 10);
    const Mask mask(builder);
    // Inside, only cells within (cap - 1) = 1 px of the edge are reached.
    EXPECT_EQ(mask.At(0, 0), 64);
    EXPECT_EQ(mask.At(-4, 0), 32);  // 0.996 px from the left side
    EXPECT_EQ(mask.At(4, 0), 64);   // 1.004 px from the right side
  }
}

// At caps of 2 and less a finalised cell may be reopened for a nearer edge;
// a candidate exactly as near as the cell's own distance must not reopen it,
// however the square root rounds, or two cells trade records forever.
TEST(SymbolTest, SmallMarginsFinishOnCurvedGlyphs) {
  LOGFONTA font;
  font.lfHeight = -24;
  std::snprintf(font.lfFaceName, sizeof(font.lfFaceName), "DejaVu Sans");
  std::unique_ptr<GlyphDevice> device = CreateGlyphDevice(font);
  ASSERT_NE(device, nullptr);
  for (const std::int16_t margin : {std::int16_t{0}, std::int16_t{1}, std::int16_t{2}}) {
    for (const char code : {'a', 'g', 'O', 'S'}) {
      Symbol builder(Symbol::kInsideCap, margin, Symbol::kTolerance);
      ASSERT_TRUE(builder.RenderGlyph(*device, static_cast<std::uint8_t>(code), kIdentityMatrix));
      const Mask mask(builder);
      EXPECT_GT(*std::max_element(mask.Values().begin(), mask.Values().end()), 32) << code;
    }
  }
}

TEST(SymbolTest, UnusableSymbolsAndSizesFailWithoutCrashing) {
  SymbolPtr flat = MakeSymbol({Square(5)}, 0, 10);  // no width: an infinite scale
  Symbol builder(Symbol::kInsideCap, 8, Symbol::kTolerance);
  EXPECT_THROW(builder.RenderAISymbol(*flat, 10, 10), TextException);
  SymbolPtr square = MakeSymbol({Square(5)}, 10, 10);
  EXPECT_THROW(builder.RenderAISymbol(*square, -100, 10), TextException);
  try {
    builder.RenderAISymbol(*square, 30000, 30000);
    FAIL() << "built";
  } catch (const TextException& e) {
    EXPECT_EQ(e.Message(), "Not enough memory");
  }
  SymbolPtr empty = MakeSymbol({}, 10, 10);
  EXPECT_THROW(builder.RenderAISymbol(*empty, 10, 10), TextException);
}

TEST(SymbolTest, AGlyphIsPlacedAroundItsTransformedBlackBox) {
  FakeGlyphDevice device;
  device.outline = NativeOutlineWriter()
                       .Polygon(1, 0)
                       .Curve(TT_PRIM_LINE, {{5, 0}, {5, 10}})
                       .Curve(TT_PRIM_QSPLINE, {{3, 14}, {1, 10}})
                       .Bytes();
  device.metrics.gmptGlyphOrigin = {1, 13};
  device.metrics.gmBlackBoxX = 4;
  device.metrics.gmBlackBoxY = 13;
  device.metrics.gmCellIncX = 7;
  Symbol builder(Symbol::kInsideCap, 8, Symbol::kTolerance);
  ASSERT_TRUE(builder.RenderGlyph(device, 'n', kIdentityMatrix));
  EXPECT_EQ(device.last_code, 'n');
  EXPECT_EQ(builder.BlackBox(), (GlyphBox{1, 13, 5, 0}));
  EXPECT_EQ(builder.Left(), 1 - 10);
  EXPECT_EQ(builder.Top(), 13 + 10);
  EXPECT_EQ(builder.Width(), 4 + 20);
  EXPECT_EQ(builder.Height(), 13 + 20);
  EXPECT_EQ(builder.Advance(), 7);
  const Mask mask(builder);
  EXPECT_GT(mask.At(3, 5), 0);
  EXPECT_LT(mask.At(3, 14), 0);  // above the arch's top at 12

  // Twice as wide, slanted by a half: box and advance follow the matrix.
  const MAT2 matrix{FIXED{0, 2}, FIXED{0, 0}, FIXED{0x8000, 0}, FIXED{0, 1}};
  ASSERT_TRUE(builder.RenderGlyph(device, 'n', matrix));
  EXPECT_EQ(builder.BlackBox(), (GlyphBox{2, 13, 16, 0}));
  EXPECT_EQ(builder.Advance(), 14);
  const Mask slanted(builder);
  EXPECT_GT(slanted.At(11, 10), 0);  // (3, 10) moved to (11, 10)
}

TEST(SymbolTest, ACharacterWithoutAnOutlineGivesABlankMask) {
  FakeGlyphDevice device;  // a space: no outline
  device.metrics.gmCellIncX = 7;
  const MAT2 wide{FIXED{0, 2}, FIXED{0, 0}, FIXED{0, 0}, FIXED{0, 1}};
  Symbol builder(Symbol::kInsideCap, 16, Symbol::kTolerance);
  EXPECT_FALSE(builder.RenderGlyph(device, ' ', wide));
  EXPECT_EQ(builder.Advance(), 7);  // not scaled
  EXPECT_EQ(builder.Width(), 1);
  EXPECT_EQ(builder.Height(), 1);
  EXPECT_EQ(builder.MaskWidth(), 0);

  builder.RenderGlyphOrBlank(device, ' ', wide);
  EXPECT_EQ(builder.Width(), 5);
  EXPECT_EQ(builder.Height(), 5);
  ASSERT_EQ(builder.MaskWidth(), 1);
  ASSERT_EQ(builder.MaskHeight(), 1);
  std::int16_t value = 0;
  builder.ConvertToMask(std::span(&value, 1));
  EXPECT_EQ(value, -16 * 32);

  // An outline too large to be one counts as none.
  device.outline.assign(40000, std::byte{0});
  EXPECT_FALSE(builder.RenderGlyph(device, 'W', kIdentityMatrix));
}

// The glyph heap's cells are taken before the distances are built: a mask
// larger than the heap is refused without building its grid.
TEST(SymbolTest, AGlyphMaskTheHeapCanNotHoldIsRefusedUnbuilt) {
  FakeGlyphDevice device;
  device.outline =
      NativeOutlineWriter().Polygon(0, 0).Curve(TT_PRIM_LINE, {{4, 0}, {4, 4}}).Bytes();
  device.metrics.gmBlackBoxX = 4;
  device.metrics.gmBlackBoxY = 4;
  device.metrics.gmptGlyphOrigin = {0, 4};
  const std::size_t in_use = GlyphHeapBytesInUse();
  Symbol builder(Symbol::kInsideCap, 8, Symbol::kTolerance);
  {
    const MaskCells cells = builder.RenderGlyphMaskOrBlank(device, 'x', kIdentityMatrix);
    ASSERT_NE(cells, nullptr);
    EXPECT_GT(GlyphHeapBytesInUse(), in_use);
    const Mask expected(builder);
    EXPECT_EQ(std::vector<std::int16_t>(cells.get(), cells.get() + expected.Values().size()),
              expected.Values());
  }
  EXPECT_EQ(GlyphHeapBytesInUse(), in_use);

  // A box of 4000 pixels square: a mask of 32 MB, a grid of hundreds.
  device.metrics.gmBlackBoxX = 4000;
  device.metrics.gmBlackBoxY = 4000;
  device.metrics.gmptGlyphOrigin = {0, 4000};
  try {
    builder.RenderGlyphMaskOrBlank(device, 'x', kIdentityMatrix);
    FAIL() << "built";
  } catch (const TextException& e) {
    EXPECT_EQ(e.Message(), "Not enough memory");
  }
  EXPECT_TRUE(builder.Grid().Distance().empty());
  EXPECT_EQ(GlyphHeapBytesInUse(), in_use);

  // A character without an outline: one cell at the outside cap.
  device.outline.clear();
  const MaskCells blank = builder.RenderGlyphMaskOrBlank(device, ' ', kIdentityMatrix);
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(builder.MaskWidth(), 1);
  EXPECT_EQ(builder.MaskHeight(), 1);
  EXPECT_EQ(blank[0], -8 * 32);
}

TEST(SymbolTest, ASymbolMaskTheHeapCanNotHoldIsRefusedUnbuilt) {
  const SymbolPtr square = MakeSymbol({Square(5)}, 10, 10);
  const std::size_t in_use = GlyphHeapBytesInUse();
  Symbol builder(Symbol::kInsideCap, 8, Symbol::kTolerance);
  {
    const MaskCells cells = builder.RenderAISymbolMask(*square, 10, 10);
    ASSERT_NE(cells, nullptr);
    const Mask expected(builder);
    EXPECT_EQ(std::vector<std::int16_t>(cells.get(), cells.get() + expected.Values().size()),
              expected.Values());
  }
  EXPECT_EQ(GlyphHeapBytesInUse(), in_use);

  // Drawn 4000 pixels square: a mask of 32 MB.
  try {
    builder.RenderAISymbolMask(*square, 4000, 4000);
    FAIL() << "built";
  } catch (const TextException& e) {
    EXPECT_EQ(e.Message(), "Not enough memory");
  }
  EXPECT_TRUE(builder.Grid().Distance().empty());
  EXPECT_EQ(GlyphHeapBytesInUse(), in_use);
}

TEST(SymbolTest, AFailedSecondFetchCanNotWorkWithTheFont) {
  FakeGlyphDevice device;
  device.outline =
      NativeOutlineWriter().Polygon(0, 0).Curve(TT_PRIM_LINE, {{4, 0}, {4, 4}}).Bytes();
  device.metrics.gmBlackBoxX = 4;
  device.metrics.gmBlackBoxY = 4;
  device.fill_answer = 0;
  Symbol builder(Symbol::kInsideCap, 8, Symbol::kTolerance);
  try {
    builder.RenderGlyph(device, 'x', kIdentityMatrix);
    FAIL() << "built";
  } catch (const TextException& e) {
    EXPECT_EQ(e.Message(), "Can not work with this font");
  }
  EXPECT_EQ(device.outline_calls, 2);
}

}  // namespace
}  // namespace captrix
