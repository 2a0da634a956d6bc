#include "shell/help/help_placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "shell/support/window_places.h"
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
        // screen's top right corner (136 by 150 of the dialog).
        HelpPlacementCase{"LeastOverlap", Beside({50, 50, 1200, 1000}), {1064, 0, 1280, 200}},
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
        // F1 in the 4-point Gradient dialog at 800x600 with no tool window:
        // the screen's edge pushes the dialog over its Effects List, in the
        // middle, and the column left of the list is the only room clear of
        // both: the help there, as narrow as the column, not over the list.
        HelpPlacementCase{"EffectDialogAndListAt800x600",
                          {{339, 68, 799, 488},
                           {},
                           {{216, 68, 582, 492}},
                           {902, 675},
                           kLeast,
                           {0, 0, 800, 600},
                           {{400, 95, 600, 395}}},
                          {0, 0, 216, 600}},
        // The maximised main window: no room beside it; over its work area,
        // at the top right, clear of the menu bar and toolbars above.
        HelpPlacementCase{
            "OverTheMainWindowsWorkArea",
            {{0, 0, 1280, 1024}, {0, 90, 1280, 1000}, {}, {902, 675}, kLeast, kHelpScreen},
            {378, 90, 1280, 765}},
        // The maximised main window with a region's window at the top left
        // of its work area and the Objects Tree at the top right, as they
        // first open: the largest room the two leave in the work area, the
        // help made as large as it, not the least size in a corner.
        HelpPlacementCase{"MainWindowWithARegionAndTheObjectsTreeAt800x600",
                          {{0, 0, 800, 600},
                           {0, 66, 800, 578},
                           {},
                           {902, 675},
                           kLeast,
                           {0, 0, 800, 600},
                           {{579, 67, 799, 367}},
                           {{0, 66, 420, 396}}},
                          {420, 367, 800, 578}},
        HelpPlacementCase{"MainWindowWithARegionAndTheObjectsTreeAt1024x768",
                          {{0, 0, 1024, 768},
                           {0, 66, 1024, 746},
                           {},
                           {902, 675},
                           kLeast,
                           {0, 0, 1024, 768},
                           {{803, 67, 1023, 367}},
                           {{0, 66, 600, 500}}},
                          {0, 500, 902, 746}},
        HelpPlacementCase{"MainWindowWithARegionAndTheObjectsTreeAt1366x768",
                          {{0, 0, 1366, 768},
                           {0, 66, 1366, 746},
                           {},
                           {902, 675},
                           kLeast,
                           {0, 0, 1366, 768},
                           {{1145, 67, 1365, 367}},
                           {{0, 66, 600, 500}}},
                          {600, 71, 1145, 746}},
        // Room for the whole help between them.
        HelpPlacementCase{"MainWindowWithARegionAndTheObjectsTreeAt1920x1080",
                          {{0, 0, 1920, 1080},
                           {0, 66, 1920, 1058},
                           {},
                           {902, 675},
                           kLeast,
                           {0, 0, 1920, 1080},
                           {{1699, 67, 1919, 367}},
                           {{0, 66, 600, 500}}},
                          {797, 367, 1699, 1042}},
        // A main window whose work area is too small for the least size:
        // where it covers the least outside the work area, half in it.
        HelpPlacementCase{
            "MainWindowWithATinyWorkArea",
            {{0, 0, 800, 600}, {0, 500, 800, 600}, {}, {902, 675}, kLeast, {0, 0, 800, 600}},
            {584, 400, 800, 600}},
        // A window's own minimum, when more than the least, is kept: a
        // window the system would make bigger than placed would hang off
        // the screen. (At the top left, clear of the dialog's buttons.)
        HelpPlacementCase{"KeepsTheWindowsOwnMinimum",
                          {{300, 50, 1000, 700}, {}, {}, {700, 600}, {480, 400}, kHelpScreen},
                          {0, 0, 480, 400}},
        // A dialog lower than its row of buttons is that row alone: the
        // help right above it, touching it, as beside any other dialog.
        HelpPlacementCase{"AboveADialogLowerThanItsRowOfButtons",
                          {{0, 400, 800, 430}, {}, {}, {300, 300}, kLeast, {0, 0, 800, 600}},
                          {0, 100, 300, 400}}),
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

// The main window's title bar, menu titles and toolbar buttons, maximised
// on a screen `width` wide.
std::vector<Rect> MainWindowBars(int width) {
  std::vector<Rect> bars = {{0, 0, width, 22}};
  for (int title = 0; title < 8; ++title) {
    bars.push_back({title * 60, 22, title * 60 + 60, 42});
  }
  for (int button = 0; button < 20; ++button) {
    bars.push_back({button * 24, 42, button * 24 + 24, 66});
  }
  return bars;
}

// The title bar, fields, lists and buttons of a Font dialog whose outer
// rectangle is `d`: the name, style and size fields over their lists,
// two check boxes, and the example area (no control) right of them.
std::vector<Rect> FontDialogControls(const Rect& d) {
  const int x = d.left;
  const int y = d.top;
  return {{x, y, d.right, y + 22},
          {x + 15, y + 40, x + 240, y + 65},
          {x + 250, y + 40, x + 380, y + 65},
          {x + 390, y + 40, x + 465, y + 65},
          {x + 15, y + 65, x + 240, y + 240},
          {x + 250, y + 65, x + 380, y + 240},
          {x + 390, y + 65, x + 465, y + 240},
          {x + 15, y + 255, x + 140, y + 275},
          {x + 15, y + 280, x + 140, y + 300},
          {d.right - 270, d.bottom - 40, d.right - 190, d.bottom - 10},
          {d.right - 180, d.bottom - 40, d.right - 100, d.bottom - 10},
          {d.right - 90, d.bottom - 40, d.right - 10, d.bottom - 10}};
}

// A file dialog whose outer rectangle is `d`: its title bar, the folder
// field with the navigation buttons right of it, the side bar of places,
// the file list, the name and type fields, and the buttons beside them.
std::vector<Rect> FileDialogControls(const Rect& d) {
  const int x = d.left;
  const int y = d.top;
  std::vector<Rect> controls = {{x, y, d.right, y + 22},
                                {x + 80, y + 30, d.right - 150, y + 55},
                                {x + 10, y + 65, x + 130, d.bottom - 80},
                                {x + 140, y + 65, d.right - 10, d.bottom - 80},
                                {x + 80, d.bottom - 75, d.right - 100, d.bottom - 50},
                                {x + 80, d.bottom - 45, d.right - 100, d.bottom - 20},
                                {d.right - 90, d.bottom - 75, d.right - 10, d.bottom - 50},
                                {d.right - 90, d.bottom - 45, d.right - 10, d.bottom - 20}};
  for (int button = 0; button < 5; ++button) {
    const int left = d.right - 145 + button * 27;
    controls.push_back({left, y + 30, left + 25, y + 55});
  }
  return controls;
}

struct CoverCase {
  std::string name;
  HelpPlacement placement;
};

void PrintTo(const CoverCase& c, std::ostream* out) {
  *out << c.name;
}

int CountOver(const Rect& place, const std::vector<Rect>& rects) {
  return static_cast<int>(std::count_if(rects.begin(), rects.end(),
                                        [&](const Rect& rect) { return Overlaps(place, rect); }));
}

class HelpCoverTest : public ::testing::TestWithParam<CoverCase> {};

// What a place hides, in the order it matters: whether it covers the
// explained window and how many of its controls, then the same of the
// owners, then of the tool windows (and the main window's menus and
// toolbars).
std::array<int, 6> CoverOf(const Rect& place, const HelpPlacement& p) {
  return {MeetsAny(place, {p.explained}) ? 1 : 0, CountOver(place, p.controls.explained),
          MeetsAny(place, p.owners) ? 1 : 0,      CountOver(place, p.controls.owners),
          MeetsAny(place, p.tools) ? 1 : 0,       CountOver(place, p.controls.others)};
}

// Where no room is free of the windows kept clear, the help covers the
// fewest controls any place of its least size on the screen could cover,
// of the explained window first, then of its owners, then of the others,
// never a row of buttons: every place is tried, pixel by pixel.
TEST_P(HelpCoverTest, CoversTheFewestControlsAnyPlaceCould) {
  const HelpPlacement& p = GetParam().placement;
  const Rect place = PlaceHelp(p);
  EXPECT_EQ(Intersect(place, p.screen), place) << "wholly on the screen";
  std::vector<Rect> kept = {p.explained};
  kept.insert(kept.end(), p.owners.begin(), p.owners.end());
  kept.insert(kept.end(), p.tools.begin(), p.tools.end());
  std::vector<Rect> buttons = {ButtonRowOf(p.explained)};
  for (const Rect& owner : p.owners) {
    buttons.push_back(ButtonRowOf(owner));
  }
  ASSERT_FALSE(FreeRoomFor(p.least, kept, p.screen)) << "a case with no free room";
  std::array<int, 6> least_cover = {2, 0, 0, 0, 0, 0};
  for (int y = p.screen.top; y + p.least.height <= p.screen.bottom; ++y) {
    for (int x = p.screen.left; x + p.least.width <= p.screen.right; ++x) {
      const Rect other{x, y, x + p.least.width, y + p.least.height};
      if (!MeetsAny(other, buttons)) {
        least_cover = std::min(least_cover, CoverOf(other, p));
      }
    }
  }
  EXPECT_FALSE(MeetsAny(place, buttons)) << PlaceText(place) << " covers a row of buttons";
  EXPECT_EQ(CoverOf(place, p), least_cover) << "at " << PlaceText(place);
}

// A Font dialog of `width` x `height` in the middle of `screen`.
HelpPlacement FontDialogOn(const Rect& screen, int width, int height) {
  const Rect dialog{(screen.right - width) / 2, (screen.bottom - height) / 2,
                    (screen.right + width) / 2, (screen.bottom + height) / 2};
  return {dialog,     {},         {},
          {902, 675}, {240, 275}, screen,
          {},         {},         {FontDialogControls(dialog), {}, MainWindowBars(screen.right)}};
}

HelpPlacement FileDialogOn(const Rect& screen, const Rect& dialog) {
  return {dialog,     {},         {},
          {902, 675}, {240, 275}, screen,
          {},         {},         {FileDialogControls(dialog), {}, MainWindowBars(screen.right)}};
}

// An effect's dialog beside its Effects List at 800x600, the Linear
// Gradient window shown at the bottom left: its gradient bar and buttons,
// the list's buttons and the dialog's fields count, and the main window's
// menus and toolbar.
HelpPlacement EffectDialogWithTheLinearGradientAt800x600() {
  const Rect dialog{339, 68, 799, 488};
  const Rect list{216, 68, 582, 492};
  const Rect tool{1, 340, 409, 599};
  HelpControls controls;
  controls.others = MainWindowBars(800);
  const auto title_bar = [](const Rect& window) {
    return Rect{window.left, window.top, window.right, window.top + 22};
  };
  controls.explained.push_back(title_bar(dialog));
  for (int field = 0; field < 5; ++field) {
    controls.explained.push_back({600, 110 + field * 40, 780, 135 + field * 40});
  }
  // The list's list and its column of buttons.
  controls.owners = {title_bar(list), {226, 100, 440, 330}};
  for (int button = 0; button < 6; ++button) {
    controls.owners.push_back({450, 100 + button * 30, 572, 125 + button * 30});
  }
  // The tool window's gradient bar with its markers, fields and buttons.
  controls.others.insert(
      controls.others.end(),
      {title_bar(tool), {11, 370, 399, 420}, {11, 430, 200, 455}, {11, 550, 399, 590}});
  return {dialog, {}, {list}, {902, 675}, {240, 275}, {0, 0, 800, 600}, {tool}, {}, controls};
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, HelpCoverTest,
    ::testing::Values(
        CoverCase{"FontDialogAt800x600", FontDialogOn({0, 0, 800, 600}, 480, 420)},
        CoverCase{"FontDialogAt1024x768", FontDialogOn({0, 0, 1024, 768}, 560, 460)},
        CoverCase{"FileDialogAt800x600", FileDialogOn({0, 0, 800, 600}, {40, 40, 760, 560})},
        CoverCase{"FileDialogAt1024x768", FileDialogOn({0, 0, 1024, 768}, {100, 60, 924, 700})},
        CoverCase{"EffectDialogWithTheLinearGradientAt800x600",
                  EffectDialogWithTheLinearGradientAt800x600()}),
    testing::CaseNameField());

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
