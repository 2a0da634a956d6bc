/*
 * Checks how a command line is split into the program's own arguments and those passed on to Qt.
 * Each of Qt's options is written again in one form, a single dash with its value as the next
 * argument, whether it was given with two dashes or after an equals sign. The last platform named
 * is the one reported.
 */
#include "shell/startup/qt_arguments.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace captrix {
namespace {

// One row: the command line as given and the three results its split is expected to give.
struct SplitCase {
  const char* name;
  std::vector<std::string> args;
  std::vector<std::string> arguments;     // the program's
  std::vector<std::string> qt_arguments;  // as Qt is given them
  std::optional<std::string> platform;
};

// Lets gtest name a failing row by its name alone.
void PrintTo(const SplitCase& c, std::ostream* out) {
  *out << c.name;
}

class QtArgumentsTest : public ::testing::TestWithParam<SplitCase> {};

// The program's own arguments are the same wherever Qt's options stand.
TEST_P(QtArgumentsTest, SplitsQtsOptionsFromTheProgramsArguments) {
  // The split is made once and then read three ways; QtArguments(true) keeps the platform options
  // in.
  const QtCommandLine split = SplitQtCommandLine(GetParam().args);
  EXPECT_EQ(split.arguments, GetParam().arguments);
  EXPECT_EQ(split.QtArguments(true), GetParam().qt_arguments);
  EXPECT_EQ(split.Platform(), GetParam().platform);
}

// The rows show the rules. A flag such as -reverse takes no value, so -reverse=1 is not Qt's. An
// option that takes a value takes the next argument even when it looks like a batch file, and with
// nothing after it, it is passed on alone. Dashes alone and options Qt does not know stay the
// program's.
INSTANTIATE_TEST_SUITE_P(
    Table, QtArgumentsTest,
    ::testing::Values(SplitCase{"NothingGiven", {}, {}, {}, std::nullopt},
                      SplitCase{"BatchAlone", {"@job.txt"}, {"@job.txt"}, {}, std::nullopt},
                      SplitCase{"PlatformWithTwoDashes",
                                {"--platform", "offscreen", "@job.txt"},
                                {"@job.txt"},
                                {"-platform", "offscreen"},
                                "offscreen"},
                      SplitCase{"PlatformAfterAnEqualsSign",
                                {"-platform=offscreen", "@job.txt"},
                                {"@job.txt"},
                                {"-platform", "offscreen"},
                                "offscreen"},
                      SplitCase{"TheLastPlatformCounts",
                                {"-platform", "xcb", "@job.txt", "--platform=minimal"},
                                {"@job.txt"},
                                {"-platform", "xcb", "-platform", "minimal"},
                                "minimal"},
                      SplitCase{"StyleBeforeTheBatch",
                                {"-style", "Fusion", "@job.txt"},
                                {"@job.txt"},
                                {"-style", "Fusion"},
                                std::nullopt},
                      SplitCase{"StyleAfterTheBatch",
                                {"@job.txt", "-style=Fusion"},
                                {"@job.txt"},
                                {"-style", "Fusion"},
                                std::nullopt},
                      SplitCase{"FlagsTakeNoValue",
                                {"-reverse", "a.rgn", "--widgetcount", "b.efc"},
                                {"a.rgn", "b.efc"},
                                {"-reverse", "-widgetcount"},
                                std::nullopt},
                      SplitCase{"AValueOptionTakesTheNextArgumentWhateverItIs",
                                {"-platform", "@job.txt"},
                                {},
                                {"-platform", "@job.txt"},
                                "@job.txt"},
                      SplitCase{"AValueOptionLastOfAllHasNone",
                                {"a.rgn", "-style"},
                                {"a.rgn"},
                                {"-style"},
                                std::nullopt},
                      SplitCase{"UnknownOptionsAndDashesAreTheProgramsOwn",
                                {"-x", "--", "-", "-reverse=1", "-=a"},
                                {"-x", "--", "-", "-reverse=1", "-=a"},
                                {},
                                std::nullopt}),
    [](const ::testing::TestParamInfo<SplitCase>& row) { return row.param.name; });

// With false, -platform and its value are left out while -display and the flags stay, and the X
// display is read from the value of -display.
TEST(QtArgumentsTest, ThePlatformCanBeLeftOutAndTheXDisplayIsNamed) {
  const std::vector<std::string> args = {"-display", ":3", "-platform", "xcb", "-reverse"};
  const QtCommandLine split = SplitQtCommandLine(args);
  EXPECT_EQ(split.QtArguments(false), (std::vector<std::string>{"-display", ":3", "-reverse"}));
  EXPECT_EQ(split.XDisplay(), ":3");
}

}  // namespace
}  // namespace captrix
