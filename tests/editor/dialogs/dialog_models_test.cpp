// The values behind the region editor's dialogs: the alignment word, the
// multiple-size mode, the size percentages and the inspectors' state bits.
#include <gtest/gtest.h>

#include "document/manager/object_manager.h"
#include "document/objects/graphic_object.h"
#include "editor/dialogs/align/alignment_word.h"
#include "editor/dialogs/inspectors/inspector_state.h"
#include "editor/dialogs/size/multi_size_mode.h"
#include "editor/dialogs/size/size_percent.h"

namespace captrix {
namespace {

namespace ad = align_dialog;
namespace md = multi_size_dialog;

// The word holds the horizontal choice in its low byte and the vertical one in its high byte. For
// example, Left after Tops changes 0x0201 to 0x0202, keeping the 0x02 above it. Horizontal
// no-change on 0x0140 gives kNoAlignment, and an unknown id leaves the word as it was.
TEST(AlignmentWord, AChoiceReplacesOnlyItsOwnByte) {
  struct Case {
    std::uint16_t start;
    int id;
    std::uint16_t expected;
  };
  const Case cases[] = {
      {ad::kNoAlignment, ad::kTops, 0x0201},
      {0x0201, ad::kLeftSides, 0x0202},  // Left after Tops keeps Tops
      {0x0202, ad::kHorizontalCenterInWindow, 0x0240},
      {0x0240, ad::kVerticalCentersSpace, 0x2040},
      {0x2040, ad::kVerticalNoChange, 0x0140},
      {0x0140, ad::kHorizontalNoChange, ad::kNoAlignment},
      {0x0202, 6508, 0x0202},  // no such choice
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseAlignment(c.start, c.id), c.expected) << c.id;
  }
}

// With one object selected, only the no-change and centre-in-window choices are offered. Aligning
// sides or centres needs two, and spacing needs three.
TEST(AlignmentWord, ChoicesAreOfferedByTheNumberSelected) {
  // Per count 1, 2, 3: which choices can be chosen.
  struct Case {
    int id;
    bool enabled[3];
  };
  const Case cases[] = {
      {ad::kHorizontalNoChange, {true, true, true}},
      {ad::kLeftSides, {false, true, true}},
      {ad::kHorizontalCenters, {false, true, true}},
      {ad::kRightSides, {false, true, true}},
      {ad::kHorizontalEdgesSpace, {false, false, true}},
      {ad::kHorizontalCentersSpace, {false, false, true}},
      {ad::kHorizontalCenterInWindow, {true, true, true}},
      {ad::kVerticalNoChange, {true, true, true}},
      {ad::kTops, {false, true, true}},
      {ad::kVerticalCenters, {false, true, true}},
      {ad::kBottoms, {false, true, true}},
      {ad::kVerticalEdgesSpace, {false, false, true}},
      {ad::kVerticalCentersSpace, {false, false, true}},
      {ad::kVerticalCenterInWindow, {true, true, true}},
  };
  // The table must have exactly one row per choice AlignmentChoices offers, so no choice goes
  // unchecked.
  ASSERT_EQ(std::size(cases), AlignmentChoices().size());
  for (const Case& c : cases) {
    for (int count = 1; count <= 3; ++count) {
      EXPECT_EQ(AlignmentChoiceEnabled(c.id, count), c.enabled[count - 1])
          << c.id << " with " << count;
    }
  }
}

// Width sits in the low nibble and height in the high one. From kNoChange, WidthGiven gives 0x18
// and HeightGrow then gives 0x48, leaving the width's 8. An unknown id changes nothing.
TEST(MultiSizeMode, AChoiceReplacesOnlyItsOwnNibble) {
  struct Case {
    std::uint8_t start;
    int id;
    std::uint8_t expected;
  };
  const Case cases[] = {
      {md::kNoChange, md::kWidthGiven, 0x18},
      {0x18, md::kHeightGrow, 0x48},
      {0x48, md::kWidthShrink, 0x42},
      {0x42, md::kHeightGiven, 0x82},
      {0x82, md::kWidthGrow, 0x84},
      {0x84, md::kHeightNoChange, 0x14},
      {0x14, md::kWidthNoChange, md::kNoChange},
      {0x14, 6611, 0x14},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseSizeMode(c.start, c.id), c.expected) << c.id;
  }
}

// kGiven sits in the width bits as it is; Height() moves a mode into the height bits. A dimension
// whose mode is not kGiven is reported as -1 whatever number is stored.
TEST(MultiSizeMode, OnlyAGivenSizeIsPassedOnTheRestIsMinusOne) {
  using namespace resize_mode;
  constexpr std::uint8_t kWidthGiven{kGiven | Height(kNoChange)};
  constexpr std::uint8_t kHeightGiven{kSmallest | Height(kGiven)};
  EXPECT_EQ(RequestedWidth(MultiSizeChoice{kWidthGiven, 300, 40}), 300);
  EXPECT_EQ(RequestedHeight(MultiSizeChoice{kWidthGiven, 300, 40}), -1);
  EXPECT_EQ(RequestedWidth(MultiSizeChoice{kHeightGiven, 300, 40}), -1);
  EXPECT_EQ(RequestedHeight(MultiSizeChoice{kHeightGiven, 300, 40}), 40);
}

// size * 100 / base, rounded. 51 / 101 is 50.49 and gives 50. 50 / 101 is 49.50 and gives 50. 517
// / 640 is 80.78 and gives 81. 2 / 3 is 66.67 and gives 67. A base of 0 is treated as 1, so 7
// gives 700.
TEST(SizePercent, RoundsByAddingJustUnderAHalf) {
  struct Case {
    std::int32_t size;
    std::int32_t base;
    std::int32_t percent;
  };
  const Case cases[] = {
      {101, 101, 100}, {50, 101, 50}, {51, 101, 50},     {517, 640, 81},
      {1, 3, 33},      {2, 3, 67},    {8192, 4, 204800}, {7, 0, 700},  // a zero base counts as 1
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PercentOfSize(c.size, c.base), c.percent) << c.size << "/" << c.base;
  }
}

// percent * base / 100 plus just under a half, then truncated. 150% of 101 is 151.5, which becomes
// 151.999 and gives 151. 1% of 8192 is 81.92, which gives 82. 9999% of 8192 is 819118.08, which
// gives 819118. 33% of 3 is 0.99, which gives 1.
TEST(SizePercent, APercentageOfTheBaseTruncatesAfterAddingJustUnderAHalf) {
  struct Case {
    std::int32_t percent;
    std::int32_t base;
    std::int32_t size;
  };
  const Case cases[] = {
      {50, 101, 50},  // 50.5 + 0.499 truncates to 50
      {100, 101, 101}, {150, 101, 151}, {1, 8192, 82}, {9999, 8192, 819118}, {33, 3, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SizeOfPercent(c.percent, c.base), c.size) << c.percent << "% of " << c.base;
  }
}

// The fields are state bits, mixed bits and modified. A mixed bit shows as kMixed until it is
// clicked. Clicking another bit leaves it mixed; clicking it sets its state and removes it from
// mixed.
TEST(InspectorState, AMixedBitLeftAloneStaysOutOfBothSets) {
  InspectorState state{inspector::kLockEffectsBit, inspector::kVisibleBit, false};
  EXPECT_EQ(state.Shown(inspector::kVisibleBit), BoxState::kMixed);
  EXPECT_EQ(state.Shown(inspector::kLockEffectsBit), BoxState::kSet);
  EXPECT_EQ(state.Shown(inspector::kAnchoredBit), BoxState::kClear);

  // Sets the anchored bit and marks the state modified; the visible bit's mixed flag is untouched.
  state.Click(inspector::kAnchoredBit, true);
  EXPECT_EQ(state.mixed, inspector::kVisibleBit);
  EXPECT_EQ(state.state, inspector::kLockEffectsBit | inspector::kAnchoredBit);
  EXPECT_TRUE(state.modified);

  // Clicking false clears the bit in both mixed and state.
  state.Click(inspector::kVisibleBit, false);
  EXPECT_EQ(state.mixed, 0u);
  EXPECT_EQ(state.state & inspector::kVisibleBit, 0u);
}

// The argument makes geometry editable even when anchored. Without it, the anchored bit alone
// decides.
TEST(InspectorState, GeometryIsEditableForANewObjectOrAnUnanchoredOne) {
  const InspectorState anchored{inspector::kAnchoredBit, 0, false};
  const InspectorState free{inspector::kVisibleBit, 0, false};
  EXPECT_FALSE(anchored.GeometryEditable(false));
  EXPECT_TRUE(anchored.GeometryEditable(true));
  EXPECT_TRUE(free.GeometryEditable(false));
}

TEST(InspectorState, TypeCodesMapToTheirLinesAndBack) {
  struct Case {
    std::int32_t type;
    int line;
  };
  namespace ot = object_type;
  const Case cases[] = {{ot::kTextBox, 0},
                        {ot::kRectangle, 1},
                        {ot::kRoundRectangle, 2},
                        {ot::kOval, 3},
                        {ot::kHorizontalLine, 4},
                        {ot::kVerticalLine, 5},
                        {ot::kVectorSymbol, 6},
                        {ot::kSquare, 0},
                        {ot::kRoundSquare, 0},
                        {ot::kCircle, 0},
                        {0, 0},
                        {99, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(ShapeLineOfType(c.type), c.line) << c.type;
  }
  const std::int32_t types[] = {ot::kTextBox,     ot::kRectangle,      ot::kRoundRectangle,
                                ot::kOval,        ot::kHorizontalLine, ot::kVerticalLine,
                                ot::kVectorSymbol};
  for (int line = 0; line < 7; ++line) {
    EXPECT_EQ(TypeOfShapeLine(line), types[line]);
  }
  EXPECT_EQ(TypeOfShapeLine(7), 0);
  EXPECT_EQ(TypeOfShapeLine(-1), 0);
}

}  // namespace
}  // namespace captrix
