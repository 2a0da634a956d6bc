// The state rules of the tool dialogs: flags by show and title-bar
// commands, and where a window is pulled back onto the screen.
#include "shell/tool_dialogs/tool_dialog_state.h"

#include <gtest/gtest.h>

#include <ostream>

#include "shell/tool_dialogs/show_commands.h"
#include "tests/support/case_name.h"

namespace captrix {
namespace {

// One row of the show-command table: the flags a dialog holds before a show command and the flags
// it must hold after it; `name` becomes the generated test's name through CaseNameField.
struct ShowCase {
  const char* name;
  int command;
  std::uint32_t before;
  std::uint32_t after;
};

// gtest prints a failing parameter through this, so a failure names its row rather than dumping
// the struct's bytes.
void PrintTo(const ShowCase& c, std::ostream* out) {
  *out << c.name;
}

class ShowCommandFlagsTest : public ::testing::TestWithParam<ShowCase> {};

// Every row carries the kBehaviour bits before and after, so each case also checks that the
// command leaves those bits alone.
TEST_P(ShowCommandFlagsTest, FollowTheCommand) {
  EXPECT_EQ(FlagsAfterShowCommand(GetParam().before, GetParam().command), GetParam().after);
}

// kToolWindowFlags without the two state bits.
constexpr std::uint32_t kBehaviour = kTdPersistent | kTdCloseHides;

// Show commands set kTdVisible and the minimising ones also set kTdIconic; hide clears only
// kTdVisible; maximize, restore and the unknown command 11 return the flags as given.
INSTANTIATE_TEST_SUITE_P(
    Table, ShowCommandFlagsTest,
    ::testing::Values(
        ShowCase{"ShowNormalRestoresAMinimisedDialog", kSwShowNormal,
                 kBehaviour | kTdVisible | kTdIconic, kBehaviour | kTdVisible},
        ShowCase{"ShowNoActivateOpens", kSwShowNoActivate, kBehaviour, kBehaviour | kTdVisible},
        ShowCase{"ShowNaOpens", kSwShowNa, kBehaviour, kBehaviour | kTdVisible},
        ShowCase{"ShowDefaultOpens", kSwShowDefault, kBehaviour, kBehaviour | kTdVisible},
        ShowCase{"ShowMinimizedIsOpenAndIconic", kSwShowMinimized, kBehaviour,
                 kBehaviour | kTdVisible | kTdIconic},
        ShowCase{"MinNoActiveIsOpenAndIconic", kSwShowMinNoActive, kBehaviour,
                 kBehaviour | kTdVisible | kTdIconic},
        ShowCase{"HideClosesButKeepsIconic", kSwHide, kBehaviour | kTdVisible | kTdIconic,
                 kBehaviour | kTdIconic},
        ShowCase{"MaximizeChangesNothing", kSwMaximize, kBehaviour | kTdIconic,
                 kBehaviour | kTdIconic},
        ShowCase{"RestoreChangesNothing", kSwRestore, kBehaviour | kTdVisible | kTdIconic,
                 kBehaviour | kTdVisible | kTdIconic},
        ShowCase{"UnknownChangesNothing", 11, kBehaviour, kBehaviour}),
    testing::CaseNameField{});

TEST(SysCommandFlagsTest, MinimiseAndRestoreFromTheTitleBar) {
  // Minimising from the title bar sets kTdVisible as well as kTdIconic, even though the flags had
  // neither.
  EXPECT_EQ(FlagsAfterSysCommand(kTdPersistent, kScMinimize),
            kTdPersistent | kTdVisible | kTdIconic);
  // Restore clears kTdIconic and sets kTdVisible.
  EXPECT_EQ(FlagsAfterSysCommand(kTdPersistent | kTdIconic, kScRestore),
            kTdPersistent | kTdVisible);
  // The whole command is compared: one with its low bits set is another.
  EXPECT_EQ(FlagsAfterSysCommand(kTdPersistent, kScMinimize | 2), kTdPersistent);
  // Close leaves kTdVisible set here.
  EXPECT_EQ(FlagsAfterSysCommand(kTdVisible, kScClose), kTdVisible);
}

// A window's rectangle before normalising and the rectangle it must end up in on kScreen.
struct PlacementCase {
  const char* name;
  Rect current;
  Rect expected;
};

void PrintTo(const PlacementCase& c, std::ostream* out) {
  *out << c.name;
}

class NormalizePlacementTest : public ::testing::TestWithParam<PlacementCase> {};

// A screen of 800 by 600 and a dialog of 100 by 50.
constexpr Rect kScreen{0, 0, 800, 600};

TEST_P(NormalizePlacementTest, KeepsTheSizeOnTheScreen) {
  const Rect& current = GetParam().current;
  // The second argument is the window's own size at the origin, so only the position is moved in
  // these cases.
  EXPECT_EQ(NormalizePlacement(current, Rect{0, 0, current.Width(), current.Height()}, kScreen),
            GetParam().expected);
}

// Traced: 750..850 passes the right edge 800 and comes back to right 799, a margin of one, so left
// 699; a window larger than the screen keeps its 900 x 700 size with its top left at (1, 1).
INSTANTIATE_TEST_SUITE_P(
    Table, NormalizePlacementTest,
    ::testing::Values(
        PlacementCase{"OnTheScreenStays", {200, 100, 300, 150}, {200, 100, 300, 150}},
        PlacementCase{"PastTheRightComesBack", {750, 100, 850, 150}, {699, 100, 799, 150}},
        PlacementCase{"PastTheBottomComesBack", {10, 590, 110, 640}, {10, 549, 110, 599}},
        PlacementCase{"AtTheCornerMovesOneIn", {0, 0, 100, 50}, {1, 1, 101, 51}},
        PlacementCase{"FarLeftAndUpComesToTheMargin", {-500, -300, -400, -250}, {1, 1, 101, 51}},
        PlacementCase{"LargerThanTheScreenKeepsTheMargin", {50, 50, 950, 750}, {1, 1, 901, 701}}),
    testing::CaseNameField{});

TEST(NormalizePlacementTest, FollowsAScreenThatDoesNotStartAtTheOrigin) {
  // The margin is taken from the screen's own left at 800: x 1000 stays and y 0 becomes 1, while x
  // 100 lies left of the screen and becomes 801.
  EXPECT_EQ(NormalizePlacement({1000, 0, 1100, 50}, {0, 0, 100, 50}, {800, 0, 1600, 600}),
            (Rect{1000, 1, 1100, 51}));
  EXPECT_EQ(NormalizePlacement({100, 0, 200, 50}, {0, 0, 100, 50}, {800, 0, 1600, 600}),
            (Rect{801, 1, 901, 51}));
}

// With an extent of 800, position 100 stays, 795 becomes 790 and -20 becomes 0.
TEST(DefaultToolPositionTest, HoldsTheCreationPositionOnTheScreen) {
  EXPECT_EQ(DefaultToolPosition(100, 800), 100);
  EXPECT_EQ(DefaultToolPosition(795, 800), 790);
  EXPECT_EQ(DefaultToolPosition(-20, 800), 0);
}

}  // namespace
}  // namespace captrix
