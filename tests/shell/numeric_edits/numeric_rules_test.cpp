// The texts, keys, spin steps and digit drags of the numeric edits, without
// windows.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "platform/services/ui_hooks.h"
#include "shell/numeric_edits/digit_drag.h"
#include "shell/numeric_edits/input_rules.h"
#include "shell/numeric_edits/numeric_text.h"
#include "tests/support/case_name.h"

namespace captrix {
namespace {

// Checks the window-free rules behind the numeric edits: reading and writing their texts,
// clamping, which typed characters are accepted, spin steps, and the digit drag from a pressed
// pixel to a step and a new value. Pixel values are counted in thirty-secondths of a pixel
// throughout, so 1.5 pixels is 48. The table-driven suites pair a named ParseCase or DragCase with
// GetParam, and PrintTo writes only the case name, so a failing row is reported by that name. Each
// check calls one free function with fixed inputs.
struct ParseCase {
  const char* name;
  const char* text;
  std::int64_t expected;
};

void PrintTo(const ParseCase& c, std::ostream* out) {
  *out << c.name;
}

class PixelParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(PixelParseTest, ReadsPixelsIntoThirtySecondths) {
  // The result is compared as std::int64_t, which the nine-digit rows need: 999999999 × 32 =
  // 31999999968 does not fit in 32 bits.
  EXPECT_EQ(ParsePixelText(GetParam().text), GetParam().expected);
}

// Half a step is 0.5 / 32 = 0.015625. Exactly half rounds to 0 for either sign, and anything above
// it rounds up to 1. "0.031" is 0.992 thirty-secondths and rounds to 1. Leading blanks and a
// trailing point are read past, "--1" reads as -1 pixel (-32), and the empty text is 0.
INSTANTIATE_TEST_SUITE_P(
    Table, PixelParseTest,
    ::testing::Values(ParseCase{"OneAndAHalf", "1.5", 48},
                      ParseCase{"NegativeQuarter", "-0.25", -8}, ParseCase{"WholePixels", "2", 64},
                      ParseCase{"Shown", "1.500", 48},
                      ParseCase{"HalfStepRoundsDown", "0.015625", 0},
                      ParseCase{"AboveHalfStepRoundsUp", "0.015626", 1},
                      ParseCase{"NegativeHalfStepRoundsTowardZero", "-0.015625", 0},
                      ParseCase{"OneThirtySecond", "0.031", 1},
                      ParseCase{"LeadingBlanks", "  3", 96}, ParseCase{"RepeatedMinus", "--1", -32},
                      ParseCase{"PointWithoutDecimals", "2.", 64}, ParseCase{"Empty", "", 0},
                      ParseCase{"NineDigitsDoNotOverflow", "999999999", 31999999968},
                      ParseCase{"NegativeNineDigits", "-99999999", -3199999968},
                      ParseCase{"ManyDecimals", "0.03125000000000000001", 1}),
    testing::CaseNameField{});

class IntParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(IntParseTest, ReadsAsTheCLibraryDoes) {
  // Reading stops at the first character that does not continue the number, so "12-3" gives 12 and
  // a lone "-" gives 0.
  EXPECT_EQ(ParseIntText(GetParam().text), GetParam().expected);
}

// Values past 32 bits are kept, and a much longer run of digits saturates at 999999999999999999
// instead of wrapping.
INSTANTIATE_TEST_SUITE_P(
    Table, IntParseTest,
    ::testing::Values(ParseCase{"Plain", "300", 300}, ParseCase{"Negative", "-12", -12},
                      ParseCase{"StopsAtOtherCharacters", "12-3", 12},
                      ParseCase{"MinusAlone", "-", 0}, ParseCase{"LeadingBlanks", " 7", 7},
                      ParseCase{"BeyondThirtyTwoBits", "999999999999", 999999999999},
                      ParseCase{"SaturatesFarBeyond", "99999999999999999999999999",
                                999999999999999999}),
    testing::CaseNameField{});

TEST(NumericTextTest, PixelsShowThreeDecimalsWithTheirSign) {
  // Each value is divided by 32 and shown with three decimals. 48 is 1.5, 1 is 0.03125 shown as
  // "0.031", and the most negative int32 divides exactly to -67108864.
  EXPECT_EQ(FormatPixelText(48), "1.500");
  EXPECT_EQ(FormatPixelText(-8), "-0.250");
  EXPECT_EQ(FormatPixelText(1), "0.031");
  EXPECT_EQ(FormatPixelText(0), "0.000");
  EXPECT_EQ(FormatPixelText(std::numeric_limits<std::int32_t>::min()), "-67108864.000");
}

TEST(NumericTextTest, FloatsReadACommaAsThePointWhateverTheLocale) {
  // The comma is read as the point in any locale. Reading stops at a second point, so "2.5.7" is
  // 2.5, and both "-" and empty text give 0.
  EXPECT_DOUBLE_EQ(ParseFloatText("1,25"), 1.25);
  EXPECT_DOUBLE_EQ(ParseFloatText("-0.5"), -0.5);
  EXPECT_DOUBLE_EQ(ParseFloatText(" 3."), 3.0);
  EXPECT_DOUBLE_EQ(ParseFloatText(".5"), 0.5);
  EXPECT_DOUBLE_EQ(ParseFloatText("2.5.7"), 2.5);
  EXPECT_DOUBLE_EQ(ParseFloatText("-"), 0.0);
  EXPECT_DOUBLE_EQ(ParseFloatText(""), 0.0);
  EXPECT_EQ(FormatFloatText(1.0f), "1.000");
  // Three decimals are kept along with the sign, so -0.0026666667 shows as "-0.003".
  EXPECT_EQ(FormatFloatText(-0.0026666667f), "-0.003");
}

TEST(NumericTextTest, LimitsClampAboveMaxThenBelowMin) {
  EXPECT_EQ(ClampToLimits(300, 8, 256), 256);
  // The value is first held to the maximum and then raised to the minimum, so 300 becomes 256 and
  // 3 becomes 8. With crossed limits 10 and 0, 5 first drops to 0 and then rises to 10.
  EXPECT_EQ(ClampToLimits(3, 8, 256), 8);
  // Crossed limits: min wins.
  EXPECT_EQ(ClampToLimits(5, 10, 0), 10);
}

TEST(InputRulesTest, TypedCharactersPassTheFilterOfTheirKind) {
  // The third argument is where the selection starts. The pixel kind takes '.' but not ',', while
  // the float kind takes ','.
  EXPECT_TRUE(AcceptsTypedChar(NumericKind::kInt, '7', 3));
  EXPECT_FALSE(AcceptsTypedChar(NumericKind::kInt, '.', 0));
  EXPECT_TRUE(AcceptsTypedChar(NumericKind::kPixel, '.', 2));
  EXPECT_FALSE(AcceptsTypedChar(NumericKind::kPixel, ',', 2));
  EXPECT_TRUE(AcceptsTypedChar(NumericKind::kFloat, ',', 2));
  EXPECT_FALSE(AcceptsTypedChar(NumericKind::kInt, 'x', 0));
  // '-' only where the selection starts at 0.
  EXPECT_TRUE(AcceptsTypedChar(NumericKind::kInt, '-', 0));
  EXPECT_FALSE(AcceptsTypedChar(NumericKind::kInt, '-', 1));
  // A refused integer character sounds kBeepExclamation, and a refused float character sounds the
  // default 0.
  EXPECT_EQ(RefusalBeep(NumericKind::kInt), kBeepExclamation);
  EXPECT_EQ(RefusalBeep(NumericKind::kFloat), 0u);
}

TEST(InputRulesTest, CtrlOutweighsShiftInTheSpinSteps) {
  // With both flags set, the Ctrl speed wins.
  EXPECT_EQ(SpinSpeedOf(true, true), SpinSpeed::kCtrl);
  EXPECT_EQ(SpinSpeedOf(false, true), SpinSpeed::kShift);
  EXPECT_EQ(SpinSpeedOf(false, false), SpinSpeed::kPlain);
  // Integer steps are 1, 10 and 100. Pixel steps are 1, 32 and 320 thirty-secondths, that is 1/32,
  // 1 and 10 pixels. Float steps scale the given step, so Ctrl on 0.5 is 0.5 × 100 = 50.
  EXPECT_EQ(IntSpinStep(NumericKind::kInt, SpinSpeed::kShift), 10);
  EXPECT_EQ(IntSpinStep(NumericKind::kInt, SpinSpeed::kCtrl), 100);
  EXPECT_EQ(IntSpinStep(NumericKind::kPixel, SpinSpeed::kPlain), 1);
  EXPECT_EQ(IntSpinStep(NumericKind::kPixel, SpinSpeed::kShift), 32);
  EXPECT_EQ(IntSpinStep(NumericKind::kPixel, SpinSpeed::kCtrl), 320);
  EXPECT_DOUBLE_EQ(FloatSpinStep(0.5f, SpinSpeed::kCtrl), 50.0);
}

TEST(InputRulesTest, LetterEditUpperCasesAndComparesCodesUnsigned) {
  // Limits and typed letters are raised to upper case, and a digit passes through unchanged.
  EXPECT_EQ(UpperCaseLimit('z'), 'Z');
  EXPECT_EQ(UpperCaseLimit('A'), 'A');
  EXPECT_EQ(UpperCaseTyped(U'q'), U'Q');
  EXPECT_EQ(UpperCaseTyped(U'1'), U'1');
  // Only codes inside the limits pass. For 'A'..'Z' the digit is refused, and so are 0x08 and
  // 0xC4, which lie above 'Z' when compared unsigned.
  EXPECT_TRUE(CharEditAccepts(U'Q', 'A', 'Z'));
  EXPECT_FALSE(CharEditAccepts(U'1', 'A', 'Z'));
  EXPECT_FALSE(CharEditAccepts(0x08, 'A', 'Z'));
  EXPECT_FALSE(CharEditAccepts(0xC4, 'A', 'Z'));
}

// Every digit 6 pixels wide, '-' 6, '.' 3.
DigitMetrics EvenMetrics() {
  // With these widths "150" covers x 0–6, 6–12 and 12–18.
  DigitMetrics metrics;
  metrics.minus = 6;
  metrics.point = 3;
  metrics.digits.fill(6);
  return metrics;
}

struct DragCase {
  const char* name;
  const char* text;
  int x;
  bool decimals;
  int index;
  int decimal_place;
};

void PrintTo(const DragCase& c, std::ostream* out) {
  *out << c.name;
}

class DragHitTest : public ::testing::TestWithParam<DragCase> {};

TEST_P(DragHitTest, FindsThePressedCharacter) {
  const DragCase& c = GetParam();
  // With decimals false only the integer part is walked; with true the hit also reports which
  // decimal place was pressed.
  const DragHit hit = LocateDragChar(c.text, c.x, EvenMetrics(), c.decimals);
  EXPECT_EQ(hit.index, c.index);
  EXPECT_EQ(hit.decimal_place, c.decimal_place);
}

// In "150", x 8 falls in 6–12, the tens digit, and x 40 is past the end and takes the last digit.
// In "-15" the minus covers 0–6. Without decimals, x 20 lies in the '5' of "12.500", yet the walk
// stops at index 2, the point. In "1.500" the characters cover 0–6, 6–9, 9–15, 15–21 and 21–27, so
// x 10 is the '5' at place 1 and x 16 the next digit at place 2.
INSTANTIATE_TEST_SUITE_P(
    Table, DragHitTest,
    ::testing::Values(DragCase{"FirstDigit", "150", 2, false, 0, 0},
                      DragCase{"TensDigit", "150", 8, false, 1, 0},
                      DragCase{"PastTheEndIsTheLastDigit", "150", 40, false, 2, 0},
                      DragCase{"OnTheMinus", "-15", 3, false, 0, 0},
                      DragCase{"PastTheMinus", "-15", 7, false, 1, 0},
                      DragCase{"IntegerWalkStopsAtThePoint", "12.500", 20, false, 2, 0},
                      DragCase{"FloatOnThePoint", "1.500", 7, true, 2, 0},
                      DragCase{"FloatFirstDecimal", "1.500", 10, true, 2, 1},
                      DragCase{"FloatSecondDecimal", "1.500", 16, true, 3, 2},
                      DragCase{"FloatPastTheEndKeepsThePlaceOfTheLastDecimal", "1.500", 60, true, 4,
                               3}),
    testing::CaseNameField{});

TEST(DigitDragTest, IntegerStepIsThePlaceValueOfThePressedDigit) {
  // The step is 10 to the power of the number of digits after the pressed one: index 1 of "150"
  // has one, giving 10, and index 0 has two, giving 100. A pressed minus or empty text gives no
  // step.
  EXPECT_EQ(IntDragStep("150", 1), 10);
  EXPECT_EQ(IntDragStep("150", 0), 100);
  EXPECT_EQ(IntDragStep("-150", 0), std::nullopt);
  EXPECT_EQ(IntDragStep("", 0), std::nullopt);
}

TEST(DigitDragTest, PixelFractionSelectsAllDecimalsAndStepsOneThirtySecond) {
  // Pressing the point of "12.500" selects the three decimals from index 3 and steps 1/32 pixel.
  // Pressing the tens digit steps 10 pixels, or 320, and selects one character.
  const std::optional<PixelDrag> fraction = PixelDragStep("12.500", 2);
  ASSERT_TRUE(fraction);
  EXPECT_EQ(fraction->step, 1);
  EXPECT_EQ(fraction->select_start, 3);
  EXPECT_EQ(fraction->select_length, 3);
  const std::optional<PixelDrag> tens = PixelDragStep("12.500", 0);
  ASSERT_TRUE(tens);
  EXPECT_EQ(tens->step, 320);
  EXPECT_EQ(tens->select_length, 1);
  EXPECT_FALSE(PixelDragStep("-1.000", 0));
}

TEST(DigitDragTest, FloatStepsFollowThePlace) {
  // Place 2 gives a step of 0.01, and the point (index 2, place 0) gives no step.
  EXPECT_DOUBLE_EQ(*FloatDragStep("12.500", DragHit{0, 0}), 10.0);
  EXPECT_DOUBLE_EQ(*FloatDragStep("12.500", DragHit{3, 0}), 1.0);
  EXPECT_DOUBLE_EQ(*FloatDragStep("12.500", DragHit{4, 2}), 0.01);
  EXPECT_FALSE(FloatDragStep("12.500", DragHit{2, 0}));
}

TEST(DigitDragTest, EightPixelsUpMakeOneStepTruncatedTowardZero) {
  // Only whole 8-pixel steps count, with upward positive and the result truncated toward zero.
  // From 100 to 76 is 24 pixels up, 3 steps, a move of 7 either way is 0, and 16 down is -2. Then
  // 150 + 3 × 10 = 180.
  EXPECT_EQ(DragSteps(100, 76), 3);
  EXPECT_EQ(DragSteps(100, 93), 0);
  EXPECT_EQ(DragSteps(100, 107), 0);
  EXPECT_EQ(DragSteps(100, 116), -2);
  EXPECT_EQ(DraggedValue(150, 3, 10), 180);
}

TEST(DigitDragTest, HugeDragsSaturate) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  // int max × 3200000000000 exceeds the int64 range, so the result saturates at the int64 limits
  // instead of wrapping.
  EXPECT_EQ(DraggedValue(0, std::numeric_limits<int>::max(), 3200000000000), kMax);
  EXPECT_EQ(DraggedValue(0, std::numeric_limits<int>::min(), 3200000000000),
            std::numeric_limits<std::int64_t>::min());
}

}  // namespace
}  // namespace captrix
