// The arithmetic and tables of the bars, list boxes and progress bar.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "shell/widgets/list_box_keys.h"
#include "shell/widgets/termometer_control.h"
#include "shell/widgets/undo_list_box.h"
#include "shell/widgets/value_mapper.h"
#include "tests/support/case_name.h"

namespace captrix {
namespace {

// From a high first end the mapper runs reversed, with position = high − value. Value 30 gives 100
// − 30 = 70, and position 0 gives 100.
TEST(ValueMapperTest, HighFirstRunsReversed) {
  const ValueMapper mapper = ValueMapper::FromEnds(100, 0);
  EXPECT_TRUE(mapper.Reversed());
  EXPECT_EQ(mapper.Low(), 0);
  EXPECT_EQ(mapper.High(), 100);
  EXPECT_EQ(mapper.Span(), 100);
  EXPECT_EQ(mapper.PositionOf(30), 70);
  EXPECT_EQ(mapper.ValueAt(0), 100);
  EXPECT_EQ(mapper.ValueAt(70), 30);
}

// Forward, position = value − low, so 10 gives 10 + 50 = 60. `ValueAt` and `Clamp` hold results to
// the ends, but `PositionOf` does not: 70 gives 120.
TEST(ValueMapperTest, LowFirstRunsForward) {
  const ValueMapper mapper = ValueMapper::FromEnds(-50, 50);
  EXPECT_FALSE(mapper.Reversed());
  EXPECT_EQ(mapper.PositionOf(-50), 0);
  EXPECT_EQ(mapper.PositionOf(10), 60);
  EXPECT_EQ(mapper.ValueAt(100), 50);
  // Positions and values beyond the ends.
  EXPECT_EQ(mapper.ValueAt(500), 50);
  EXPECT_EQ(mapper.ValueAt(-5), -50);
  EXPECT_EQ(mapper.Clamp(70), 50);
  EXPECT_EQ(mapper.Clamp(-70), -50);
  EXPECT_EQ(mapper.PositionOf(70), 120);
}

// The span of the full int32 range is reported as the int32 maximum. The minimum maps to that
// position, and position 0 maps back to the maximum.
TEST(ValueMapperTest, TheWidestRangeStaysWithin32Bits) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  const ValueMapper mapper = ValueMapper::FromEnds(kMax, kMin);
  EXPECT_EQ(mapper.Span(), kMax);
  EXPECT_EQ(mapper.PositionOf(kMin), kMax);
  EXPECT_EQ(mapper.ValueAt(0), kMax);
}

// `command` is empty when the key posts nothing.
struct ListBoxKeyCase {
  const char* name;
  ListBoxKey key;
  bool shift;
  std::optional<int> command;
};

void PrintTo(const ListBoxKeyCase& c, std::ostream* out) {
  *out << c.name;
}

class ListBoxKeysTest : public ::testing::TestWithParam<ListBoxKeyCase> {};

TEST_P(ListBoxKeysTest, PostTheirCommands) {
  EXPECT_EQ(ListBoxKeyCommand(GetParam().key, GetParam().shift), GetParam().command);
}

// Space, Shift+Up, Shift+Down, Insert, Shift+Insert and Delete post commands 3102 to 3107. Plain
// Up and Down, and other keys even with Shift, post none.
INSTANTIATE_TEST_SUITE_P(
    Table, ListBoxKeysTest,
    ::testing::Values(ListBoxKeyCase{"Space", ListBoxKey::kSpace, false, 3102},
                      ListBoxKeyCase{"ShiftUp", ListBoxKey::kUp, true, 3103},
                      ListBoxKeyCase{"ShiftDown", ListBoxKey::kDown, true, 3104},
                      ListBoxKeyCase{"Insert", ListBoxKey::kInsert, false, 3105},
                      ListBoxKeyCase{"ShiftInsert", ListBoxKey::kInsert, true, 3106},
                      ListBoxKeyCase{"Delete", ListBoxKey::kDelete, false, 3107},
                      ListBoxKeyCase{"PlainUp", ListBoxKey::kUp, false, {}},
                      ListBoxKeyCase{"PlainDown", ListBoxKey::kDown, false, {}},
                      ListBoxKeyCase{"Other", ListBoxKey::kOther, true, {}}),
    testing::CaseNameField{});

// Item indexes up to and including the selected one are highlighted. A selection of −1 highlights
// every item.
TEST(UndoListTest, ItemsUpToTheSelectedOneAreHighlighted) {
  EXPECT_TRUE(UndoItemHighlighted(2, 0));
  EXPECT_TRUE(UndoItemHighlighted(2, 2));
  EXPECT_FALSE(UndoItemHighlighted(2, 3));
  // No selection: every item.
  EXPECT_TRUE(UndoItemHighlighted(-1, 500));
}

// Both results round to the nearest. 1/3 gives 33 percent and 2/3 gives 67. A width of 90 fills
// 30, and 100 fills 33.
TEST(ThermometerTest, FillsAndCountsToTheNearest) {
  EXPECT_EQ(ThermometerPercent(1, 3), 33);
  EXPECT_EQ(ThermometerPercent(2, 3), 67);
  EXPECT_EQ(ThermometerFill(90, 1, 3), 30);
  EXPECT_EQ(ThermometerFill(100, 1, 3), 33);
  EXPECT_EQ(ThermometerFill(100, 3, 3), 100);
}

// A total of 0 or less paints and counts nothing. Positions are held to 0 to total, so 7 of 3
// fills everything. At the int32 maximum the fill computes without overflow: max × (max − 1) / max
// gives max − 1.
TEST(ThermometerTest, NoTotalPaintsEmptyAndPositionsAreHeldToTheTotal) {
  EXPECT_EQ(ThermometerFill(100, 5, 0), 0);
  EXPECT_EQ(ThermometerPercent(5, 0), 0);
  EXPECT_EQ(ThermometerPercent(5, -3), 0);
  EXPECT_EQ(ThermometerFill(100, 7, 3), 100);
  EXPECT_EQ(ThermometerFill(100, -7, 3), 0);
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  EXPECT_EQ(ThermometerPercent(kMax, kMax), 100);
  EXPECT_EQ(ThermometerFill(kMax, kMax - 1, kMax), kMax - 1);
}

}  // namespace
}  // namespace captrix
