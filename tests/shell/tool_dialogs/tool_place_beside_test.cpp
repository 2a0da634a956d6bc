// Where a tool window opened for an effect's dialog opens: beside it,
// never over its row of buttons nor the box that opened it, clear of the
// other windows where the screen has room.
#include "shell/tool_dialogs/tool_place_beside.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "shell/support/window_places.h"
#include "tests/shell/tool_dialogs/tool_place_test_support.h"
#include "tests/support/case_name.h"

namespace captrix {
namespace {

using testing::kMenuTitles;
using testing::kToolScreen;
using testing::kToolSizes;
using testing::Placed;
using testing::WhollyOn;

// A tool window of 200 x 100 opened for an effect's dialog: beside it,
// clear of the dialog, the Effects List that owns it and the menus.
struct BesideCase {
  const char* name;
  Rect dialog;
  std::vector<std::vector<Rect>> keep_clear;
  Point expected;
};

void PrintTo(const BesideCase& c, std::ostream* out) {
  *out << c.name;
}

class ToolPlaceBesideTest : public ::testing::TestWithParam<BesideCase> {};

TEST_P(ToolPlaceBesideTest, BesideTheDialogItServes) {
  const BesideCase& c = GetParam();
  EXPECT_EQ(ToolPlaceBeside(200, 100, c.dialog, kToolScreen, c.keep_clear), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ToolPlaceBesideTest,
    ::testing::Values(
        // Beside the dialog before elsewhere: a place against its bottom
        // edge at the screen's left, (1, 400), is as clear and as near.
        BesideCase{"RightLevelWithIt", {100, 100, 400, 400}, {}, {400, 100}},
        BesideCase{"LeftWhenTheRightIsFull", {500, 100, 800, 400}, {}, {300, 100}},
        // The Effects List on the dialog's right: the left side.
        BesideCase{"AwayFromTheOwner", {300, 100, 500, 400}, {{{500, 50, 790, 500}}}, {100, 100}},
        BesideCase{"BelowWhenNoSideHasRoom", {50, 50, 750, 300}, {}, {50, 300}},
        // Room nowhere: over the dialog but not its row of buttons, at the
        // top, below the menu titles.
        BesideCase{
            "OverTheDialogClearOfItsButtons", {0, 0, 800, 600}, {{}, {kMenuTitles}}, {599, 1}},
        // Only a strip below the buttons, too low for it: pulled up over
        // the dialog's top, not its buttons.
        BesideCase{"TheButtonsBeforeTheRest", {1, 1, 799, 540}, {}, {599, 1}}),
    testing::CaseNameField{});

// Whether a place of `width` x `height` within `screen`, 1 pixel from each
// edge, meets none of `windows`: column by column, a gap between them in
// that column high enough.
bool FreeRoomFor(std::int32_t width, std::int32_t height, const std::vector<Rect>& windows,
                 const Rect& screen) {
  for (std::int32_t x = screen.left + 1; x + width < screen.right; ++x) {
    std::vector<std::pair<std::int32_t, std::int32_t>> spans;
    for (const Rect& window : windows) {
      if (window.left < x + width && x < window.right) {
        spans.emplace_back(window.top, window.bottom);
      }
    }
    std::sort(spans.begin(), spans.end());
    std::int32_t free_from = screen.top + 1;
    for (const auto& [top, bottom] : spans) {
      if (top - free_from >= height) {
        return true;
      }
      free_from = std::max(free_from, bottom);
    }
    if (screen.bottom - 1 - free_from >= height) {
      return true;
    }
  }
  return false;
}

// An effect's dialog beside its Effects List, as the program opens them on
// the screens people have, and the box in it that opens a tool window.
struct EffectDialogOnScreen {
  Rect screen;
  Rect list;
  Rect dialog;
};

// Each of the five tool windows first opened from an effect's dialog, the
// Objects Tree at the top right: clear of the dialog, its Effects List and
// the other windows wherever the screen has a free place for it, beside
// the dialog where that is free; never over the dialog's row of buttons or
// the box that opened it.
TEST(ToolPlaceBesideOnScreens, ClearOfTheDialogTheListAndTheOthersWhereTheScreenHasRoom) {
  const EffectDialogOnScreen screens[] = {
      {{0, 0, 800, 600}, {216, 68, 582, 492}, {339, 68, 799, 488}},
      {{0, 0, 1024, 768}, {54, 100, 420, 524}, {420, 100, 880, 520}},
      {{0, 0, 1366, 768}, {234, 150, 600, 574}, {600, 150, 1060, 570}},
      {{0, 0, 1600, 900}, {350, 200, 716, 624}, {716, 200, 1176, 620}},
      {{0, 0, 1920, 1080}, {776, 308, 1142, 732}, {1142, 308, 1602, 728}},
  };
  for (const EffectDialogOnScreen& on : screens) {
    const Rect& screen = on.screen;
    const Rect bars{screen.left, screen.top, screen.right, 41};
    const Rect tree{screen.right - 221, 42, screen.right - 1, 342};
    // The box in the dialog's upper half, left, as the effects have it.
    const Rect box{on.dialog.left + 20, on.dialog.top + 60, on.dialog.left + 220,
                   on.dialog.top + 120};
    // The Effects List's column of buttons at its right.
    std::vector<Rect> list_buttons;
    for (int button = 0; button < 6; ++button) {
      list_buttons.push_back({on.list.right - 110, on.list.top + 40 + button * 30,
                              on.list.right - 10, on.list.top + 65 + button * 30});
    }
    for (const auto& [width, height] : kToolSizes) {
      const std::vector<std::vector<Rect>> keep_clear{{on.list}, {kMenuTitles}, {bars}, {tree}};
      const Rect placed =
          Placed(ToolPlaceBeside(width, height, on.dialog, screen, keep_clear,
                                 std::vector<std::vector<Rect>>{{box}, list_buttons}),
                 width, height);
      SCOPED_TRACE(std::to_string(screen.Width()) + "x" + std::to_string(screen.Height()) + ", " +
                   std::to_string(width) + "x" + std::to_string(height) + " at " +
                   std::to_string(placed.left) + "," + std::to_string(placed.top));
      EXPECT_TRUE(WhollyOn(placed, screen));
      const Rect buttons = ButtonRowOf(on.dialog);
      if (FreeRoomFor(width, height, {buttons, box}, screen)) {
        EXPECT_FALSE(Overlaps(placed, buttons)) << "over the dialog's buttons";
        EXPECT_FALSE(Overlaps(placed, box)) << "over the box that opened it";
        std::vector<Rect> spared = list_buttons;
        spared.insert(spared.end(), {buttons, box});
        if (FreeRoomFor(width, height, spared, screen)) {
          for (const Rect& button : list_buttons) {
            EXPECT_FALSE(Overlaps(placed, button)) << "over the Effects List's buttons";
          }
        }
      }
      const std::vector<Rect> all{on.dialog, on.list, bars, tree};
      if (FreeRoomFor(width, height, all, screen)) {
        for (const Rect& window : all) {
          EXPECT_FALSE(Overlaps(placed, window)) << "covers a window though room was free";
        }
      } else if (FreeRoomFor(width, height, {on.dialog}, screen)) {
        EXPECT_FALSE(Overlaps(placed, on.dialog)) << "covers the dialog though room was free";
      }
    }
  }
}

// The Lighting window opened from the Fill 3D-color dialog at 800x600: no
// place spares both the dialog and the Effects List's buttons under it;
// the dialog it serves comes first, and the window goes below it, over the
// list's buttons, not over the dialog's boxes.
TEST(ToolPlaceBesideOnScreens, TheDialogItServesBeforeTheButtonsOfItsOwner) {
  const Rect screen{0, 0, 800, 600};
  const Rect list{216, 68, 582, 492};
  const Rect dialog{339, 68, 799, 343};
  const Rect box{470, 100, 580, 162};
  std::vector<Rect> list_buttons;
  for (const int left : {318, 406, 494}) {
    list_buttons.push_back({left, 455, left + 78, 478});
  }
  const Rect placed =
      Placed(ToolPlaceBeside(454, 212, dialog, screen, std::vector<std::vector<Rect>>{{list}},
                             std::vector<std::vector<Rect>>{{box}, {kMenuTitles}, list_buttons}),
             454, 212);
  EXPECT_TRUE(WhollyOn(placed, screen));
  EXPECT_FALSE(Overlaps(placed, dialog)) << placed.left << "," << placed.top;
}

}  // namespace
}  // namespace captrix
