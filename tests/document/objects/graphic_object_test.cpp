/*
 * Tests the graphic objects and the signed distance masks their shapes build. The factory maps
 * type codes to shape classes, and every object made joins a global list of live objects, newest
 * first, which drops it when it is destroyed. Clone and MakeUnique share or copy effect lists and
 * symbols by reference count. Saved indexes can be released or reset, and positions and sizes are
 * held within fixed limits. Mask cells hold distance to the shape's edge at 32 per pixel, positive
 * inside and negative outside; tests check them cell by cell against worked values and check what
 * Draw paints from them.
 */
#include "document/objects/graphic_object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <vector>

#include "document/objects/shape_objects.h"
#include "engine/effects/constant_color_effects.h"
#include "engine/masks/glyph_heap.h"
#include "tests/support/recording_ui_hooks.h"

namespace captrix {
namespace {

// White painted over nothing at full coverage.
constexpr Pixel32 kPaintedWhite = 0x00FEFEFE;

using SymbolPtr = AISymbolRef;

// A square symbol of the given half size, centred on the origin.
SymbolPtr SquareSymbol(float half) {
  // The contour starts at (-half, -half), runs through the other three corners and closes at its
  // start. Width and height are the full side 2 * half.
  SymbolPtr symbol = AISymbol::Create();
  auto contour = std::make_unique<FloatContour>(-half, -half);
  contour->AppendNode(std::make_unique<FloatVector>(half, -half));
  contour->AppendNode(std::make_unique<FloatVector>(half, half));
  contour->AppendNode(std::make_unique<FloatVector>(-half, half));
  contour->AppendNode(std::make_unique<FloatVector>(-half, -half));
  symbol->contours = std::move(contour);
  symbol->width = 2 * half;
  symbol->height = 2 * half;
  return symbol;
}

// The cast is unchecked. Every class the factory makes passes IsA TGraphObject, as FactoryTest
// checks.
TGraphObject& Shape(const GObjectRef& object) {
  return static_cast<TGraphObject&>(*object);
}

// Cell (column, row) of a shape's mask, row 0 at the top.
int Cell(const TGraphObject& shape, int column, int row) {
  // Cells are stored row by row, Width cells per row, with no bounds check.
  const MaskInfo& mask = shape.Mask();
  return mask.mask[static_cast<std::size_t>(row * mask.Width() + column)];
}

GObjectRef RasterisedShape(std::int32_t type, Rect rect) {
  GObjectRef object = TGObject::Create(type, rect.left, rect.top, rect.right, rect.bottom);
  Shape(object).RasteriseMask();
  return object;
}

// Walks from TGObject::First through Next and checks at each step that the following object links
// back.
std::vector<const TGObject*> ObjectList() {
  std::vector<const TGObject*> objects;
  for (const TGObject* object = TGObject::First(); object != nullptr; object = object->Next()) {
    objects.push_back(object);
    EXPECT_TRUE(object->Next() == nullptr || object->Next()->Previous() == object);
  }
  return objects;
}

// Chains one effect and interns the chain; the returned reference is one holder of the list.
EffectListRef ListOf(std::unique_ptr<TLBaseEffect> effect) {
  EffectChain chain;
  chain.InsertAfter(std::move(effect), nullptr);
  return TLNEffectList::Intern(std::move(chain));
}

std::unique_ptr<TLBaseEffect> FillAtPass(std::int32_t pass) {
  auto fill = std::make_unique<TLFillColorEffect>();
  fill->SetPassNumber(pass);
  return fill;
}

// stored is the type code the made object reports, which can differ from the one asked for: 4
// gives 2, 5 gives 3 and 7 gives 6.
struct FactoryCase {
  std::int32_t type;
  const ClassRecord* made;  // null: nothing is made
  std::int32_t stored;
  friend std::ostream& operator<<(std::ostream& out, const FactoryCase& c) {
    return out << "type " << c.type;
  }
};

class FactoryTest : public ::testing::TestWithParam<FactoryCase> {};

// Every object made starts with one reference and saved index 0. It is linked first in the live
// list and carries an empty effect list rather than none. The symbol is passed for every code.
TEST_P(FactoryTest, MakesTheClassOfTheTypeCode) {
  const FactoryCase& c = GetParam();
  const SymbolPtr symbol = SquareSymbol(5);
  GObjectRef object = TGObject::Create(c.type, 10, 20, 50, 40, symbol.get());
  if (c.made == nullptr) {
    EXPECT_EQ(object, nullptr);
    return;
  }
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(&object->ClassId(), c.made);
  EXPECT_TRUE(object->IsA(classes::TGObject));
  EXPECT_TRUE(object->IsA(classes::TGraphObject));
  EXPECT_EQ(object->TypeCode(), c.stored);
  EXPECT_EQ(object->Rectangle(), (Rect{10, 20, 50, 40}));
  EXPECT_EQ(object->ReferenceCount(), 1);
  EXPECT_EQ(object->SavedIndex(), 0);
  EXPECT_EQ(TGObject::First(), object.get());
  EXPECT_TRUE(object->GetEffectList()->Effects().IsEmpty());
}

// Codes 0, -1 and 11 make nothing and give a null reference.
INSTANTIATE_TEST_SUITE_P(TypeCodes, FactoryTest,
                         ::testing::Values(FactoryCase{2, &classes::TRectObject, 2},
                                           FactoryCase{4, &classes::TRectObject, 2},
                                           FactoryCase{3, &classes::TRoundRectObject, 3},
                                           FactoryCase{5, &classes::TRoundRectObject, 3},
                                           FactoryCase{6, &classes::TOvalObject, 6},
                                           FactoryCase{7, &classes::TOvalObject, 6},
                                           FactoryCase{8, &classes::THLineObject, 8},
                                           FactoryCase{9, &classes::TVLineObject, 9},
                                           FactoryCase{10, &classes::TFreeObject, 10},
                                           FactoryCase{0, nullptr, 0}, FactoryCase{-1, nullptr, 0},
                                           FactoryCase{11, nullptr, 0}));

// Creation links each object at the front of the list. Resetting b, in the middle, unlinks it and
// joins c directly to a.
TEST(GraphicObjectTest, TheListRunsNewestFirstAndLosesWhatIsDestroyed) {
  GObjectRef a = TGObject::Create(object_type::kRectangle, 0, 0, 10, 10);
  GObjectRef b = TGObject::Create(object_type::kOval, 0, 0, 10, 10);
  GObjectRef c = TGObject::Create(object_type::kHorizontalLine, 0, 0, 10, 10);
  EXPECT_EQ(ObjectList(), (std::vector<const TGObject*>{c.get(), b.get(), a.get()}));
  b.Reset();
  EXPECT_EQ(ObjectList(), (std::vector<const TGObject*>{c.get(), a.get()}));
  c.Reset();
  EXPECT_EQ(ObjectList(), (std::vector<const TGObject*>{a.get()}));
}

// A vector symbol object is made as a TFreeObject. The list's count is 1 in `list` plus 1 in
// source; the clone adds one to both the list and the symbol. Releasing both objects returns each
// count to 1.
TEST(GraphicObjectTest, CloneSharesTheEffectListAndTheSymbol) {
  const SymbolPtr symbol = SquareSymbol(5);
  GObjectRef source = TGObject::Create(object_type::kVectorSymbol, 0, 0, 30, 20, symbol.get());
  EffectListRef list = ListOf(FillAtPass(0));
  source->SetEffectList(list.get());
  EXPECT_EQ(list->ReferenceCount(), 2);
  EXPECT_EQ(symbol->ReferenceCount(), 2);

  GObjectRef copy = source->Clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, source);
  EXPECT_EQ(&copy->ClassId(), &classes::TFreeObject);
  EXPECT_EQ(copy->Rectangle(), source->Rectangle());
  EXPECT_EQ(copy->GetEffectList(), list.get());
  EXPECT_EQ(list->ReferenceCount(), 3);
  EXPECT_EQ(static_cast<TFreeObject&>(*copy).Symbol(), symbol.get());
  EXPECT_EQ(symbol->ReferenceCount(), 3);

  copy.Reset();
  source.Reset();
  EXPECT_EQ(list->ReferenceCount(), 1);
  EXPECT_EQ(symbol->ReferenceCount(), 1);
}

// With one holder, MakeUnique returns the object itself. With more, it returns a fresh copy with
// count 1, the same type and rectangle, and leaves the original to its other holders.
TEST(GraphicObjectTest, MakeUniqueCopiesOnlyWhatIsShared) {
  GObjectRef only = TGObject::Create(object_type::kRectangle, 0, 0, 10, 10);
  GObjectRef same = only->MakeUnique();
  EXPECT_EQ(same, only);  // count 1: the object itself
  same.Reset();

  GObjectRef shared = TGObject::Create(object_type::kOval, 5, 6, 25, 16);
  GObjectRef second_holder = shared;
  ASSERT_EQ(shared->ReferenceCount(), 2);
  GObjectRef unique = shared->MakeUnique();
  ASSERT_NE(unique, nullptr);
  EXPECT_NE(unique, shared);
  EXPECT_EQ(unique->ReferenceCount(), 1);
  EXPECT_EQ(unique->TypeCode(), object_type::kOval);
  EXPECT_EQ(unique->Rectangle(), (Rect{5, 6, 25, 16}));
  // The caller puts the copy in place of its holder; the other keeps the
  // first object, unchanged.
  shared = unique;
  unique->MoveTo(100, 100);
  EXPECT_EQ(second_holder->ReferenceCount(), 1);
  EXPECT_EQ(second_holder->Rectangle(), (Rect{5, 6, 25, 16}));
}

// Objects 0 to 5 get indexes 1 to 6, and each keeps one extra reference after Detach. Clearing
// object 5's index excludes it from the release. ReleaseIndexedGObjects drops one reference from
// each indexed object, so objects 1, 2 and 4 fall to zero and leave the list, while 0 and 3
// survive through `kept`. Every survivor's index is reset to 0.
TEST(GraphicObjectTest, ReleasingIndexedObjectsFreesThemFromTheMiddleOfTheList) {
  std::vector<TGObject*> made;
  std::vector<GObjectRef> kept;
  for (int i = 0; i < 6; ++i) {
    GObjectRef object = TGObject::Create(object_type::kRectangle, i, 0, i + 10, 10);
    made.push_back(object.get());
    object->SetSavedIndex(i + 1);
    // A reader holds one reference per indexed object; objects 0 and 3 are
    // also taken by a tree.
    if (i == 0 || i == 3) {
      kept.push_back(object);
    }
    static_cast<void>(object.Detach());  // the reader's reference
  }
  made[5]->SetSavedIndex(0);  // not indexed: the reader took no reference
  ReleaseIndexedGObjects();
  EXPECT_EQ(ObjectList(), (std::vector<const TGObject*>{made[5], made[3], made[0]}));
  for (const TGObject* object : ObjectList()) {
    EXPECT_EQ(object->SavedIndex(), 0);
  }
  EXPECT_EQ(made[3]->ReferenceCount(), 1);
  // Object 5 still holds its detached reference, which the release skipped, so the test drops it
  // here.
  made[5]->ReleaseReference();
}

// Clears the saved index of every live object, not only the objects named here.
TEST(GraphicObjectTest, ResetGObjectIndexesClearsEveryIndex) {
  GObjectRef a = TGObject::Create(object_type::kRectangle, 0, 0, 10, 10);
  GObjectRef b = TGObject::Create(object_type::kOval, 0, 0, 10, 10);
  a->SetSavedIndex(4);
  b->SetSavedIndex(9);
  ResetGObjectIndexes();
  EXPECT_EQ(a->SavedIndex(), 0);
  EXPECT_EQ(b->SavedIndex(), 0);
}

// MoveTo keeps the 30 x 10 size. SetSize raises the width 1 to 4, so the right edge becomes -5 + 4
// = -1.
TEST(GraphicObjectTest, MoveToKeepsTheSizeAndSetSizeKeepsAtLeastFour) {
  GObjectRef object = TGObject::Create(object_type::kRectangle, 10, 20, 40, 30);
  object->MoveTo(-5, 7);
  EXPECT_EQ(object->Rectangle(), (Rect{-5, 7, 25, 17}));
  object->SetSize(1, 100);
  EXPECT_EQ(object->Rectangle(), (Rect{-5, 7, -1, 107}));
}

// Positions clamp to -8192..16384 and sizes to 4..8192. Huge: 10 + 8192 = 8202. Negative sizes
// become 4. Moved after the huge resize: 16384 + 8192 = 24576.
TEST(GraphicObjectTest, PositionsAndSizesAreHeldWithinWhatTheDialogsTake) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  struct Case {
    const char* what;
    std::function<void(TGObject&)> change;
    Rect after;
  };
  const Case cases[] = {
      {"far right", [](TGObject& o) { o.MoveTo(kMax, kMax); }, Rect{16384, 16384, 16414, 16394}},
      {"far left", [](TGObject& o) { o.MoveTo(kMin, kMin); }, Rect{-8192, -8192, -8162, -8182}},
      {"huge", [](TGObject& o) { o.SetSize(kMax, kMax); }, Rect{10, 20, 8202, 8212}},
      {"negative", [](TGObject& o) { o.SetSize(kMin, -1); }, Rect{10, 20, 14, 24}},
      {"huge far right",
       [](TGObject& o) {
         o.SetSize(kMax, kMax);
         o.MoveTo(kMax, kMax);
       },
       Rect{16384, 16384, 24576, 24576}},
  };
  for (const Case& c : cases) {
    GObjectRef object = TGObject::Create(object_type::kRectangle, 10, 20, 40, 30);
    c.change(*object);
    EXPECT_EQ(object->Rectangle(), c.after) << c.what;
  }
  // The factory holds what it is given within the same limits.
  GObjectRef wide = TGObject::Create(object_type::kRectangle, kMin, -5, kMax, 5);
  // The left edge clamps to -8192 and the width to 8192, so the right edge is 0.
  EXPECT_EQ(wide->Rectangle(), (Rect{-8192, -5, 0, 5}));
  GObjectRef box = TGObject::Create(object_type::kTextBox, kMax - 5, 0, kMax, 20);
  ASSERT_NE(box, nullptr);
  // The left edge clamps to 16384 and the text box keeps its width of 5, giving 16389.
  EXPECT_EQ(box->Rectangle(), (Rect{16384, 0, 16389, 20}));
}

// Counts its mask builds.
class CountingShape final : public TGraphObject {
 public:
  // A 20 x 10 rectangle that counts its RasteriseMask calls and builds a plain rectangle mask.
  CountingShape() : TGraphObject(object_type::kRectangle, Rect{0, 0, 20, 10}) {}
  void RasteriseMask() override {
    ++builds;
    RasteriseShape(MaskShape::kRectangle);
  }
  int builds = 0;
};

// The first resize to 30 x 12 builds the mask once; the same size again does not rebuild it.
TEST(GraphicObjectTest, TheMaskIsRebuiltOnlyWhenTheSizeChangesOrItNoLongerFits) {
  auto object = GObjectRef::Adopt(new CountingShape);
  auto& shape = static_cast<CountingShape&>(*object);
  shape.SetSize(30, 12);
  shape.SetSize(30, 12);
  EXPECT_EQ(shape.builds, 1);

  PixelBuffer32 buffer(Rect{0, 0, 40, 20});
  shape.Draw(buffer.Pixels(), buffer.Bounds(), buffer.Bounds(), ReferenceRects{});
  EXPECT_EQ(shape.builds, 1);  // margin 9 fits the needed extent 8
  EXPECT_EQ(shape.Mask().margin, 9);

  // An outline reaching 12 px needs more than the margin: the mask goes at
  // once and the next Draw builds it with margin extent + 1.
  auto outline = std::make_unique<TLNOutlineEffect>();
  outline->SetOffset(10 * 32);
  EffectListRef wide = ListOf(std::move(outline));
  shape.SetEffectList(wide.get());
  EXPECT_FALSE(shape.Mask().HasMask());
  shape.Draw(buffer.Pixels(), buffer.Bounds(), buffer.Bounds(), ReferenceRects{});
  EXPECT_EQ(shape.builds, 2);
  EXPECT_EQ(shape.Mask().margin, shape.Mask().needed_extent + 1);

  // Back to the empty list: extent 8 and margin 13 (within [8, 16]) keep the mask.
  shape.SetEffectList(nullptr);
  EXPECT_TRUE(shape.GetEffectList()->Effects().IsEmpty());
  // Setting null installs the empty list rather than none and releases the shape's hold on wide,
  // leaving its count at 1.
  EXPECT_EQ(wide->ReferenceCount(), 1);
  EXPECT_TRUE(shape.Mask().HasMask());
}

// Each side of the grid is half the size (5) plus 11 cells, so -16..16 gives 32 cells. Outside
// values use the larger of the two axis distances, so the corners stay square: (0, 0) is 11 cells
// out on both axes, giving -352.
TEST(ShapeMaskTest, TheTenByTenRectangle) {
  GObjectRef object = RasterisedShape(object_type::kRectangle, Rect{0, 0, 10, 10});
  const TGraphObject& shape = Shape(object);
  const MaskInfo& mask = shape.Mask();
  EXPECT_EQ(mask.needed_extent, 8);
  EXPECT_EQ(mask.margin, 9);
  EXPECT_EQ(mask.advance, 10);
  EXPECT_EQ((Rect{mask.left, mask.top, mask.right, mask.bottom}), (Rect{-16, -16, 16, 16}));
  // The edge lies 11 cells inside the 32 x 32 grid: columns and rows 11
  // and 20 hold 0 along the straight sides.
  for (int i = 11; i <= 20; ++i) {
    EXPECT_EQ(Cell(shape, 11, i), 0) << i;
    EXPECT_EQ(Cell(shape, 20, i), 0) << i;
    EXPECT_EQ(Cell(shape, i, 11), 0) << i;
    EXPECT_EQ(Cell(shape, i, 20), 0) << i;
  }
  EXPECT_EQ(Cell(shape, 0, 0), -352);  // square corners outside
  EXPECT_EQ(Cell(shape, 0, 16), -352);
  EXPECT_EQ(Cell(shape, 5, 2), -288);    // min(5, 2) - 11
  EXPECT_EQ(Cell(shape, 15, 16), 128);   // 4 px inside
  EXPECT_EQ(Cell(shape, 31, 31), -352);  // mirrored
  EXPECT_EQ(Cell(shape, 26, 16), Cell(shape, 5, 16));
}

// The grid is 33 wide, from -16 to 17, so the edges fall at columns 11 and 21. Column 12 is 1 px
// inside (32), and columns 10 and 22 are 1 px outside (-32).
TEST(ShapeMaskTest, AnElevenWideShapeGetsAnOddColumn) {
  GObjectRef object = RasterisedShape(object_type::kRectangle, Rect{0, 0, 11, 10});
  const TGraphObject& shape = Shape(object);
  const MaskInfo& mask = shape.Mask();
  EXPECT_EQ((Rect{mask.left, mask.top, mask.right, mask.bottom}), (Rect{-16, -16, 17, 16}));
  EXPECT_EQ(mask.Width(), 33);
  EXPECT_EQ(Cell(shape, 11, 16), 0);
  EXPECT_EQ(Cell(shape, 21, 16), 0);
  EXPECT_EQ(Cell(shape, 16, 16), 128);  // the middle column: 5 px from the sides, 4 from the top
  EXPECT_EQ(Cell(shape, 12, 16), 32);
  EXPECT_EQ(Cell(shape, 10, 16), -32);
  EXPECT_EQ(Cell(shape, 22, 16), -32);
}

// Outside a corner the distance is true Euclidean rather than the larger axis distance. Inside,
// the corner cell 11,11 stays on the edge at 0.
TEST(ShapeMaskTest, RoundRectanglesRoundOnlyOutside) {
  GObjectRef object = RasterisedShape(object_type::kRoundRectangle, Rect{0, 0, 10, 10});
  const TGraphObject& shape = Shape(object);
  EXPECT_EQ(Cell(shape, 0, 0), -498);   // -trunc(32 * sqrt(11^2 + 11^2) + 0.5)
  EXPECT_EQ(Cell(shape, 5, 5), -272);   // -trunc(32 * sqrt(6^2 + 6^2) + 0.5)
  EXPECT_EQ(Cell(shape, 10, 10), -45);  // the corner's diagonal neighbour
  EXPECT_EQ(Cell(shape, 11, 11), 0);    // the shape keeps its square corner
  EXPECT_EQ(Cell(shape, 0, 16), -352);  // straight sides as the rectangle
}

// The short side sets R to 16, so the ends are half circles and the middle columns 16 to 25 have
// straight edges at rows 11 and 20.
TEST(ShapeMaskTest, ATwoToOneOvalIsAStadium) {
  GObjectRef object = RasterisedShape(object_type::kOval, Rect{0, 0, 20, 10});
  const TGraphObject& shape = Shape(object);
  const MaskInfo& mask = shape.Mask();
  // halfW 21, halfH 16, R = 16: a 42 x 32 grid.
  EXPECT_EQ((Rect{mask.left, mask.top, mask.right, mask.bottom}), (Rect{-21, -16, 21, 16}));
  // Straight top and bottom edges across the middle columns.
  for (int column = 16; column <= 25; ++column) {
    EXPECT_EQ(Cell(shape, column, 11), 0) << column;
    EXPECT_EQ(Cell(shape, column, 20), 0) << column;
  }
  // Half-circle ends: radius R - m = 5 around (16, 16) in folded cells.
  EXPECT_EQ(Cell(shape, 11, 15), -3);  // 160 - trunc(32 * sqrt(26) + 0.5)
  EXPECT_EQ(Cell(shape, 12, 15), 28);  // 160 - trunc(32 * sqrt(17) + 0.5)
  EXPECT_EQ(Cell(shape, 0, 0), -564);  // 160 - trunc(32 * sqrt(512) + 0.5)
  // Cells mirror through the centre, so the far corner matches the near one.
  EXPECT_EQ(Cell(shape, 41, 31), Cell(shape, 0, 0));
}

// A square oval is symmetric about the diagonal, so every cell must equal its transpose.
TEST(ShapeMaskTest, ASquareOvalIsACircle) {
  GObjectRef object = RasterisedShape(object_type::kOval, Rect{0, 0, 12, 12});
  const TGraphObject& shape = Shape(object);
  const int size = shape.Mask().Width();
  ASSERT_EQ(size, shape.Mask().Height());
  for (int row = 0; row < size; ++row) {
    for (int column = 0; column < size; ++column) {
      ASSERT_EQ(Cell(shape, column, row), Cell(shape, row, column)) << column << "," << row;
    }
  }
  // halfW = halfH = R = 17, m = 11: the circle of radius 6 around the
  // centre of the grid's middle cell.
  EXPECT_EQ(Cell(shape, 11, 16), -3);  // 32 * 6 - trunc(32 * sqrt(6^2 + 1) + 0.5)
}

// Past the bar's ends, columns 10 and 31 hold -416 in every row, beyond every effect's reach. The
// bar is 4 px high, so halfH 13 is 2 + 11.
TEST(ShapeMaskTest, LineEndsLieBeyondEveryEffect) {
  GObjectRef horizontal = RasterisedShape(object_type::kHorizontalLine, Rect{0, 0, 20, 4});
  const TGraphObject& h = Shape(horizontal);
  // halfW 21, halfH 13: a 42 x 26 grid, m = 11.
  ASSERT_EQ(h.Mask().Width(), 42);
  ASSERT_EQ(h.Mask().Height(), 26);
  for (int row = 0; row < 26; ++row) {
    EXPECT_EQ(h.Mask().mask[static_cast<std::size_t>(row * 42 + 10)], -416)
        << row;  // 32 * (-11 - 2)
    EXPECT_EQ(h.Mask().mask[static_cast<std::size_t>(row * 42 + 31)], -416) << row;
  }
  EXPECT_EQ(Cell(h, 11, 12), 32);  // inside the bar, 1 px from its edge
  EXPECT_EQ(Cell(h, 11, 11), 0);
  EXPECT_EQ(Cell(h, 20, 0), -352);

  // The vertical line is the horizontal case with rows and columns swapped: the end rows 10 and 31
  // hold -416 across all 26 columns.
  GObjectRef vertical = RasterisedShape(object_type::kVerticalLine, Rect{0, 0, 4, 20});
  const TGraphObject& v = Shape(vertical);
  ASSERT_EQ(v.Mask().Width(), 26);
  for (int column = 0; column < 26; ++column) {
    EXPECT_EQ(Cell(v, column, 10), -416) << column;
    EXPECT_EQ(Cell(v, column, 31), -416) << column;
  }
  EXPECT_EQ(Cell(v, 12, 11), 32);
}

// The opacity of every pixel, rows top to bottom.
std::vector<std::uint32_t> Opacities(const PixelBuffer32& buffer) {
  // The top byte holds transparency, so opacity is 255 minus it: an empty pixel gives 0.
  std::vector<std::uint32_t> result;
  for (std::int32_t y = buffer.Bounds().top; y < buffer.Bounds().bottom; ++y) {
    for (std::int32_t x = buffer.Bounds().left; x < buffer.Bounds().right; ++x) {
      result.push_back(255 - (buffer.At(x, y) >> 24));
    }
  }
  return result;
}

// The second rectangle and its buffer are the first moved by 20 on each axis, so identical
// opacities and bounds shifted by exactly 20 show that no rounding depends on the sign of the
// coordinates.
TEST(ShapeDrawTest, AnOddSizedObjectLeftOfTheOriginDrawsAtItsOwnSize) {
  // The same 5 x 7 rectangle drawn at negative and at positive coordinates
  // paints the same pixels.
  const auto draw = [](Rect rect, Rect area) {
    GObjectRef object =
        TGObject::Create(object_type::kRectangle, rect.left, rect.top, rect.right, rect.bottom);
    PixelBuffer32 buffer(area);
    object->Draw(buffer.Pixels(), buffer.Bounds(), buffer.Bounds(), ReferenceRects{});
    return std::make_pair(Opacities(buffer), object->GetBounds());
  };
  const auto [negative, negative_bounds] = draw(Rect{-6, -8, -1, -1}, Rect{-16, -18, 9, 9});
  const auto [positive, positive_bounds] = draw(Rect{14, 12, 19, 19}, Rect{4, 2, 29, 29});
  EXPECT_EQ(negative, positive);
  EXPECT_EQ(negative_bounds.Width(), positive_bounds.Width());
  EXPECT_EQ(negative_bounds.left + 20, positive_bounds.left);
  EXPECT_EQ(negative_bounds.top + 20, positive_bounds.top);

  // The white shape covers its own columns fully and nothing past them.
  PixelBuffer32 buffer(Rect{-16, -18, 9, 9});
  GObjectRef object = TGObject::Create(object_type::kRectangle, -6, -8, -1, -1);
  object->Draw(buffer.Pixels(), buffer.Bounds(), buffer.Bounds(), ReferenceRects{});
  // Column -4 lies inside -6..-1. Column -1 is the exclusive right edge and -8 lies left of the
  // shape, so both stay transparent.
  EXPECT_EQ(buffer.At(-4, -4), kPaintedWhite);
  EXPECT_EQ(buffer.At(-8, -4), kTransparentPixel);
  EXPECT_EQ(buffer.At(-1, -4), kTransparentPixel);
}

// A fill at pass -1, 26 or 1000 paints nothing, while a fill at pass 25 paints.
TEST(ShapeDrawTest, PassesOutsideTheRangeAreIgnored) {
  GObjectRef object = TGObject::Create(object_type::kRectangle, 0, 0, 10, 10);
  for (std::int32_t pass : {-1, 26, 1000}) {
    EffectListRef list = ListOf(FillAtPass(pass));
    object->SetEffectList(list.get());
    PixelBuffer32 buffer(Rect{-10, -10, 20, 20});
    object->Draw(buffer.Pixels(), buffer.Bounds(), buffer.Bounds(), ReferenceRects{});
    EXPECT_EQ(buffer.At(5, 5), kTransparentPixel) << pass;
  }
  EffectListRef drawn = ListOf(FillAtPass(25));
  object->SetEffectList(drawn.get());
  PixelBuffer32 buffer(Rect{-10, -10, 20, 20});
  object->Draw(buffer.Pixels(), buffer.Bounds(), buffer.Bounds(), ReferenceRects{});
  EXPECT_EQ(buffer.At(5, 5), 0x0000FEFEu);  // the fill's cyan
}

// Drawing into an empty buffer only builds the mask. The centre of 10,20..30,30 is (20, 25);
// adding the empty list's effect bounds gives 4 px around the object, 6,16..34,34.
TEST(ShapeDrawTest, GetBoundsIsTheCentrePlusTheEffectBounds) {
  GObjectRef object = TGObject::Create(object_type::kRectangle, 10, 20, 30, 30);
  object->Draw(std::span<Pixel32>(), Rect{}, Rect{}, ReferenceRects{});  // builds the mask
  const TGraphObject& shape = Shape(object);
  const Rect& effects = shape.EffectBounds();
  EXPECT_EQ(object->GetBounds(),
            (Rect{20 + effects.left, 25 + effects.top, 20 + effects.right, 25 + effects.bottom}));
  // The empty list's reach: the mask less margin - 2 cells, 4 px around the object.
  EXPECT_EQ(object->GetBounds(), (Rect{6, 16, 34, 34}));
}

// Half 5 plus 11 map cells gives a map of -16..16. Dropping two cells a side leaves -14..14, with
// an advance of 28.
TEST(FreeObjectTest, TheSymbolsMaskDropsTheMapsBorder) {
  const SymbolPtr symbol = SquareSymbol(5);
  GObjectRef object = TGObject::Create(object_type::kVectorSymbol, 0, 0, 10, 10, symbol.get());
  auto& shape = Shape(object);
  shape.RasteriseMask();
  const MaskInfo& mask = shape.Mask();
  ASSERT_TRUE(mask.HasMask());
  EXPECT_EQ(mask.margin, 9);
  // The map spans -5 - 11 .. 5 + 11; the mask leaves out two cells a side.
  EXPECT_EQ((Rect{mask.left, mask.top, mask.right, mask.bottom}), (Rect{-14, -14, 14, 14}));
  EXPECT_EQ(mask.advance, 28);
  // Mask row i samples the map's lattice row 13 - i (y upwards), as glyph
  // masks do: row 13 holds the symbol's centre line.
  EXPECT_EQ(Cell(shape, 14, 13), 160);  // the centre, 5 px inside
  EXPECT_EQ(Cell(shape, 14, 14), 128);
  EXPECT_EQ(Cell(shape, 0, 13), -288);  // 9 px outside, at the margin
  EXPECT_EQ(Cell(shape, 9, 13), 0);     // on the left edge

  PixelBuffer32 buffer(Rect{-20, -20, 30, 30});
  object->Draw(buffer.Pixels(), buffer.Bounds(), buffer.Bounds(), ReferenceRects{});
  EXPECT_EQ(buffer.At(5, 5), kPaintedWhite);
}

// Without a symbol no mask is built. With the glyph heap limit only 64 bytes above current use,
// rasterising fails and the status reports lack of memory. The limit is restored before any check,
// so a later Draw, which finds no mask, builds one.
TEST(FreeObjectTest, WithoutSymbolOrMemoryThereIsNoMask) {
  GObjectRef bare = TGObject::Create(object_type::kVectorSymbol, 0, 0, 10, 10, nullptr);
  Shape(bare).RasteriseMask();
  EXPECT_FALSE(Shape(bare).Mask().HasMask());

  testing::RecordingUiHooks hooks;
  const SymbolPtr symbol = SquareSymbol(5);
  GObjectRef object = TGObject::Create(object_type::kVectorSymbol, 0, 0, 10, 10, symbol.get());
  const std::size_t limit = GlyphHeapLimit();
  SetGlyphHeapLimit(GlyphHeapBytesInUse() + 64);
  Shape(object).RasteriseMask();
  SetGlyphHeapLimit(limit);
  EXPECT_FALSE(Shape(object).Mask().HasMask());
  EXPECT_EQ(hooks.status_texts, (std::vector<std::string>{"Error: Not enough memory"}));
  PixelBuffer32 buffer(Rect{0, 0, 10, 10});
  Shape(object).Draw(buffer.Pixels(), buffer.Bounds(), buffer.Bounds(), ReferenceRects{});
  EXPECT_TRUE(Shape(object).Mask().HasMask());  // a later Draw succeeds
}

}  // namespace
}  // namespace captrix
