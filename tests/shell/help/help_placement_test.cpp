#include "shell/help/help_placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/case_name.h"

namespace captrix {
namespace {

constexpr Rect kHelpScreen{0, 0, 1280, 1024};
constexpr HelpSize kLeast{kHelpMinimumWidth, kHelpMinimumHeight};

std::string PlaceText(const Rect& rect) {
  return "(" + std::to_string(rect.left) + "," + std::to_string(rect.top) + " " +
         std::to_string(rect.Width()) + "x" + std::to_string(rect.Height()) + ")";
}

struct HelpPlacementCase {
  std::string name;
  HelpPlacement placement;
  Rect expected;
};

void PrintTo(const HelpPlacementCase& c, std::ostream* out) {
  *out << c.name;
}

class HelpPlacementTest : public ::testing::TestWithParam<HelpPlacementCase> {};

TEST_P(HelpPlacementTest, PlacesTheHelpAsTheCaseSays) {
  const HelpPlacementCase& c = GetParam();
  const Rect place = PlaceHelp(c.placement);
  EXPECT_EQ(place, c.expected) << "at " << PlaceText(place);
  EXPECT_EQ(Intersect(place, c.placement.screen), place) << "wholly on the screen";
}

// A dialog with `explained` on a 1280x1024 screen, the help 700x600
// where there is room.
HelpPlacement Beside(Rect explained, HelpSize wanted = {700, 600}, Rect screen = kHelpScreen) {
  return HelpPlacement{explained, {}, {}, wanted, kLeast, screen};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HelpPlacementTest,
    ::testing::Values(
        // Room on the right: there, level with the dialog's top, whole.
        HelpPlacementCase{"Right", Beside({100, 200, 500, 500}), {500, 200, 1200, 800}},
        // Pulled up so that its bottom stays on the screen.
        HelpPlacementCase{"RightPulledUp", Beside({100, 700, 500, 900}), {500, 424, 1200, 1024}},
        // No room on the right, room on the left.
        HelpPlacementCase{"Left", Beside({800, 100, 1200, 400}), {100, 100, 800, 700}},
        // Neither side holds it whole, below does: below, whole, rather
        // than narrower on the right.
        HelpPlacementCase{
            "BelowWholeRatherThanNarrowed", Beside({300, 100, 750, 400}), {300, 400, 1000, 1000}},
        // No side holds it whole: made smaller across the side that keeps
        // the most of it; below, lower than it was.
        HelpPlacementCase{"BelowLower", Beside({300, 50, 1000, 600}), {300, 600, 1000, 1024}},
        HelpPlacementCase{"AboveLower", Beside({300, 500, 1000, 1000}), {300, 0, 1000, 500}},
        // Narrower, on the right, where that keeps the most.
        HelpPlacementCase{"Narrowed", Beside({100, 100, 900, 1000}), {900, 100, 1280, 700}},
        // A dialog over most of the screen: no side has room for even the
        // least size; at the least size where it covers the least, at the
        // screen's top right corner (160 by 150 of the dialog).
        HelpPlacementCase{"LeastOverlap", Beside({50, 50, 1200, 1000}), {1040, 0, 1280, 200}},
        // The settings on an 800x600 screen, no side with room: the help
        // covers a corner of them, the top one, where the row of buttons at
        // their bottom stays free, though a bottom corner would cover less.
        HelpPlacementCase{"TheRowOfButtonsStaysFree",
                          {{115, 82, 683, 478}, {}, {}, {902, 675}, {240, 275}, {0, 0, 800, 600}},
                          {560, 0, 800, 275}},
        // Bigger than the screen: no bigger than the screen and the room
        // beside.
        HelpPlacementCase{"BiggerThanTheScreen",
                          Beside({0, 0, 300, 200}, {2000, 1500}, {0, 0, 800, 600}),
                          {0, 200, 800, 600}},
        // A screen that does not start at the origin (a second screen, or
        // a panel above): within it.
        HelpPlacementCase{"OffsetScreen",
                          Beside({1400, 100, 1800, 400}, {700, 600}, {1280, 30, 2560, 1024}),
                          {1800, 100, 2500, 700}},
        // A dialog partly off the screen still gets the help on it.
        HelpPlacementCase{"DialogOffTheScreen", Beside({-200, -50, 300, 300}), {300, 0, 1000, 600}},
        // The start dialog in the middle of an 800x600 screen: a column
        // beside it, the screen's height.
        HelpPlacementCase{"StartDialogAt800x600",
                          Beside({262, 178, 538, 421}, {902, 675}, {0, 0, 800, 600}),
                          {538, 0, 800, 600}},
        // An effect dialog right of its Effects List, no free room for the
        // whole help: clear of the Effects List too, made smaller to the
        // largest room, below the list and left of the dialog.
        HelpPlacementCase{"AwayFromTheOwner",
                          {{870, 100, 1300, 690},
                           {},
                           {{400, 100, 870, 530}},
                           {902, 675},
                           kLeast,
                           {0, 0, 1920, 1080}},
                          {0, 530, 870, 1080}},
        // F1 in a 4-point Gradient dialog beside its Effects List, the
        // 4-Point Gradient window up, as the program opens them on the
        // screens people have. At 1920x1080 the side towards the Effects
        // List had room for the whole help, which covered the list: now
        // the largest free room, left of the list, made narrower.
        HelpPlacementCase{"EffectDialogListAndToolAt1920x1080",
                          {{1142, 308, 1602, 728},
                           {},
                           {{776, 308, 1142, 732}},
                           {902, 675},
                           kLeast,
                           {0, 0, 1920, 1080},
                           {{1558, 30, 1920, 223}}},
                          {0, 405, 776, 1080}},
        // At 1366x768: right of the dialog, below the tool window.
        HelpPlacementCase{"EffectDialogListAndToolAt1366x768",
                          {{600, 150, 1060, 570},
                           {},
                           {{234, 150, 600, 574}},
                           {902, 675},
                           kLeast,
                           {0, 0, 1366, 768},
                           {{1004, 0, 1366, 193}}},
                          {1060, 193, 1366, 768}},
        // At 1024x768: a strip below the Effects List and the dialog, right
        // of the tool window.
        HelpPlacementCase{"EffectDialogListAndToolAt1024x768",
                          {{420, 100, 880, 520},
                           {},
                           {{54, 100, 420, 524}},
                           {902, 675},
                           kLeast,
                           {0, 0, 1024, 768},
                           {{0, 575, 362, 768}}},
                          {362, 524, 1024, 768}},
        // At 800x600 no room is free of the three: the least size over the
        // least of them, a strip of the Effects List's list, clear of the
        // dialog and of every row of buttons.
        HelpPlacementCase{"EffectDialogListAndToolAt800x600",
                          {{339, 68, 799, 488},
                           {},
                           {{216, 68, 582, 492}},
                           {902, 675},
                           {240, 275},
                           {0, 0, 800, 600},
                           {{1, 406, 363, 599}}},
                          {0, 0, 240, 275}},
        // The maximised main window: no room beside it; over its work area,
        // at the top right, clear of the menu bar and toolbars above.
        HelpPlacementCase{
            "OverTheMainWindowsWorkArea",
            {{0, 0, 1280, 1024}, {0, 90, 1280, 1000}, {}, {902, 675}, kLeast, kHelpScreen},
            {378, 90, 1280, 765}},
        // A main window whose work area is too small for the least size:
        // where it covers the least outside the work area, half in it.
        HelpPlacementCase{
            "MainWindowWithATinyWorkArea",
            {{0, 0, 800, 600}, {0, 500, 800, 600}, {}, {902, 675}, kLeast, {0, 0, 800, 600}},
            {560, 400, 800, 600}},
        // A window's own minimum, when more than the least, is kept: a
        // window the system would make bigger than placed would hang off
        // the screen. (At the top left, clear of the dialog's buttons.)
        HelpPlacementCase{"KeepsTheWindowsOwnMinimum",
                          {{300, 50, 1000, 700}, {}, {}, {700, 600}, {480, 400}, kHelpScreen},
                          {0, 0, 480, 400}}),
    testing::CaseNameField());

// The windows the help explains, on the screens people have: a start
// dialog in the middle, a tall effect dialog beside its Effects List with
// no tool window, one or two shown, a tool window serving the Effects List
// beside another, and a tool window at each edge and corner.
struct ExplainedWindow {
  std::string name;
  Rect explained;
  std::vector<Rect> owners;
  std::vector<Rect> tools;
};

std::vector<ExplainedWindow> WindowsOn(const Rect& screen) {
  const int w = screen.Width();
  const int h = screen.Height();
  const auto centred = [&](int width, int height) {
    return Rect{(w - width) / 2, (h - height) / 2, (w + width) / 2, (h + height) / 2};
  };
  std::vector<ExplainedWindow> windows = {{"start dialog", centred(276, 243), {}, {}}};
  // The Effects List at the left; its tall effect dialog beside it, as
  // high as the screen lets it be, and on it where the screen is narrow.
  const Rect list{30, 40, 30 + 470, 40 + 430};
  const int tall = std::min(590, h - 40);
  const int dialog_left = std::min(list.right, w - 430);
  const Rect dialog{dialog_left, 20, dialog_left + 430, 20 + tall};
  // Tool windows the effect is edited with: at the screen's right, low,
  // and at its bottom left.
  const Rect gradient_tool{w - 300, h - 260, w, h};
  const Rect lighting_tool{0, h - 300, 260, h};
  windows.push_back({"effect dialog", dialog, {list}, {}});
  windows.push_back({"effect dialog and a tool window", dialog, {list}, {gradient_tool}});
  windows.push_back(
      {"effect dialog and two tool windows", dialog, {list}, {gradient_tool, lighting_tool}});
  windows.push_back(
      {"tool window serving the Effects List", gradient_tool, {list}, {lighting_tool}});
  const int tw = 420;
  const int th = 380;
  const Rect tools[] = {
      {0, (h - th) / 2, tw, (h + th) / 2},
      {w - tw, (h - th) / 2, w, (h + th) / 2},
      {(w - tw) / 2, 0, (w + tw) / 2, th},
      {(w - tw) / 2, h - th, (w + tw) / 2, h},
      {0, 0, tw, th},
      {w - tw, h - th, w, h},
  };
  for (const Rect& tool : tools) {
    windows.push_back({"tool window", tool, {}, {}});
  }
  return windows;
}

// Whether a place of `size` on the screen meets none of `windows`: column
// by column, a gap between the windows in that column high enough.
bool FreeRoomFor(HelpSize size, const std::vector<Rect>& windows, const Rect& screen) {
  for (int x = screen.left; x + size.width <= screen.right; ++x) {
    std::vector<std::pair<int, int>> spans;
    for (const Rect& window : windows) {
      if (window.left < x + size.width && x < window.right) {
        spans.emplace_back(window.top, window.bottom);
      }
    }
    std::sort(spans.begin(), spans.end());
    int free_from = screen.top;
    for (const auto& [top, bottom] : spans) {
      if (top - free_from >= size.height) {
        return true;
      }
      free_from = std::max(free_from, bottom);
    }
    if (screen.bottom - free_from >= size.height) {
      return true;
    }
  }
  return false;
}

bool MeetsAny(const Rect& place, const std::vector<Rect>& windows) {
  return std::any_of(windows.begin(), windows.end(),
                     [&](const Rect& window) { return Overlaps(place, window); });
}

// The row of buttons at a dialog's bottom, as tall as the placement keeps
// it free.
Rect ButtonRowOf(const Rect& dialog) {
  return {dialog.left, dialog.bottom - 48, dialog.right, dialog.bottom};
}

TEST(HelpPlacementOnScreens, FreeRoomFirstThenSmallerThenCoveringTheLeastNeverTheButtons) {
  const Rect screens[] = {{0, 0, 800, 600},
                          {0, 0, 1024, 768},
                          {0, 0, 1280, 1024},
                          {0, 0, 1366, 768},
                          {0, 0, 1920, 1080}};
  const HelpSize sizes[] = {{902, 675}, {500, 400}, {1400, 1100}};
  for (const Rect& screen : screens) {
    for (const ExplainedWindow& window : WindowsOn(screen)) {
      for (const HelpSize wanted : sizes) {
        const Rect place =
            PlaceHelp({window.explained, {}, window.owners, wanted, kLeast, screen, window.tools});
        const HelpSize whole{std::min(wanted.width, screen.Width()),
                             std::min(wanted.height, screen.Height())};
        SCOPED_TRACE(std::to_string(screen.Width()) + "x" + std::to_string(screen.Height()) + ", " +
                     window.name + " " + PlaceText(window.explained) + ", wanted " +
                     std::to_string(wanted.width) + "x" + std::to_string(wanted.height) + ": " +
                     PlaceText(place));
        EXPECT_EQ(Intersect(place, screen), place) << "wholly on the screen";
        EXPECT_GE(place.Width(), kLeast.width);
        EXPECT_GE(place.Height(), kLeast.height);
        // In this order: the explained window, its owners, the tools.
        std::vector<Rect> kept = {window.explained};
        kept.insert(kept.end(), window.owners.begin(), window.owners.end());
        const std::vector<Rect> explained_and_owners = kept;
        kept.insert(kept.end(), window.tools.begin(), window.tools.end());
        if (FreeRoomFor(whole, kept, screen)) {
          EXPECT_FALSE(MeetsAny(place, kept)) << "covers a window though room was free";
          EXPECT_EQ(place.Width(), whole.width) << "made smaller where there was room";
          EXPECT_EQ(place.Height(), whole.height) << "made smaller where there was room";
        } else if (FreeRoomFor(kLeast, kept, screen)) {
          EXPECT_FALSE(MeetsAny(place, kept)) << "covers a window rather than be smaller";
        } else if (FreeRoomFor(kLeast, explained_and_owners, screen)) {
          EXPECT_FALSE(MeetsAny(place, explained_and_owners))
              << "covers the explained window or an owner rather than a tool window";
        } else if (FreeRoomFor(kLeast, {window.explained}, screen)) {
          EXPECT_FALSE(Overlaps(place, window.explained))
              << "covers the explained window rather than an owner";
        }
        std::vector<Rect> buttons = {ButtonRowOf(window.explained)};
        for (const Rect& owner : window.owners) {
          buttons.push_back(ButtonRowOf(owner));
        }
        if (FreeRoomFor(kLeast, buttons, screen)) {
          EXPECT_FALSE(MeetsAny(place, buttons)) << "covers a row of buttons";
        }
      }
    }
  }
}

// The strips a small screen leaves beside a dialog, as narrow or as low as
// the least size: the help at the least size fits them and covers nothing
// of the dialog.
struct StripCase {
  std::string name;
  Rect explained;
  Rect expected;
};

void PrintTo(const StripCase& c, std::ostream* out) {
  *out << c.name;
}

class HelpLeastSizeTest : public ::testing::TestWithParam<StripCase> {};

TEST_P(HelpLeastSizeTest, TheLeastSizeFitsTheStrip) {
  const StripCase& c = GetParam();
  const Rect screen{0, 0, 800, 600};
  const Rect place = PlaceHelp({c.explained, {}, {}, {902, 675}, kLeast, screen});
  EXPECT_EQ(place, c.expected) << "at " << PlaceText(place);
  EXPECT_FALSE(Overlaps(place, c.explained));
}

INSTANTIATE_TEST_SUITE_P(Strips, HelpLeastSizeTest,
                         ::testing::Values(
                             // A strip just as low as the least size below a wide dialog.
                             StripCase{"LeastHighBelow", {0, 40, 800, 400}, {0, 400, 800, 600}},
                             // A strip 230 high above a dialog at the bottom.
                             StripCase{"LowAbove", {40, 230, 760, 600}, {0, 0, 800, 230}},
                             // A column just as wide as the least size beside a dialog.
                             StripCase{"LeastWideRight", {0, 0, 560, 600}, {560, 0, 800, 600}}),
                         testing::CaseNameField());

}  // namespace
}  // namespace captrix
