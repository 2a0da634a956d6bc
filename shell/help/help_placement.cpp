#include "shell/help/help_placement.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "shell/support/rect_gap.h"

namespace captrix {
namespace {

enum class HelpSide { kRight, kLeft, kBelow, kAbove };
constexpr std::array kHelpSides = {HelpSide::kRight, HelpSide::kLeft, HelpSide::kBelow,
                                   HelpSide::kAbove};

// The row at the bottom of a dialog where it keeps its buttons (OK,
// Cancel, Help), layout margins included: never covered where a place
// spares it.
constexpr int kHelpButtonRowHeight = 48;

// Where along the explained window's side the help lies: level with its
// start, or pushed to either end of the screen.
enum class HelpAlong { kLevel, kScreenStart, kScreenEnd };
constexpr std::array kHelpAlongs = {HelpAlong::kLevel, HelpAlong::kScreenStart,
                                    HelpAlong::kScreenEnd};

bool IsAcross(HelpSide side) {
  return side == HelpSide::kRight || side == HelpSide::kLeft;
}

std::int64_t AreaOf(const Rect& rect) {
  return rect.IsEmpty() ? 0 : std::int64_t{rect.Width()} * rect.Height();
}

std::int64_t Covered(const Rect& place, const Rect& window) {
  return window.IsEmpty() ? 0 : AreaOf(Intersect(place, window));
}

std::int64_t CountCovered(const Rect& place, const std::vector<Rect>& rects) {
  return std::count_if(rects.begin(), rects.end(),
                       [&](const Rect& rect) { return Overlaps(place, rect); });
}

std::int64_t CoveredOfAll(const Rect& place, const std::vector<Rect>& windows) {
  std::int64_t covered = 0;
  for (const Rect& window : windows) {
    covered += Covered(place, window);
  }
  return covered;
}

// `start` moved so that [start, start + length) lies within [low, high)
// (at `low` where it is longer).
int OntoSpan(int start, int length, int low, int high) {
  return std::max(low, std::min(start, high - length));
}

Rect OnScreen(int x, int y, HelpSize size, const Rect& screen) {
  x = OntoSpan(x, size.width, screen.left, screen.right);
  y = OntoSpan(y, size.height, screen.top, screen.bottom);
  return Rect{x, y, x + size.width, y + size.height};
}

// The help of `size` on `side` of the explained window, at `along`, moved
// onto the screen.
Rect Beside(HelpSide side, HelpAlong along, HelpSize size, const Rect& explained,
            const Rect& screen) {
  int x = explained.left;
  int y = explained.top;
  switch (side) {
    case HelpSide::kRight:
      x = explained.right;
      break;
    case HelpSide::kLeft:
      x = explained.left - size.width;
      break;
    case HelpSide::kBelow:
      y = explained.bottom;
      break;
    case HelpSide::kAbove:
      y = explained.top - size.height;
      break;
  }
  const bool across = IsAcross(side);
  if (along == HelpAlong::kScreenStart) {
    (across ? y : x) = across ? screen.top : screen.left;
  } else if (along == HelpAlong::kScreenEnd) {
    (across ? y : x) = across ? screen.bottom - size.height : screen.right - size.width;
  }
  return OnScreen(x, y, size, screen);
}

// Whether `place`, made for `side`, still touches the explained window
// there (the screen's edge did not push it across).
bool IsOnItsSide(HelpSide side, const Rect& place, const Rect& explained) {
  switch (side) {
    case HelpSide::kRight:
      return place.left == explained.right;
    case HelpSide::kLeft:
      return place.right == explained.left;
    case HelpSide::kBelow:
      return place.top == explained.bottom;
    case HelpSide::kAbove:
      return place.bottom == explained.top;
  }
  return false;
}

// A length the screen holds, never under the least.
int Fitted(int length, int least, int screen) {
  return std::clamp(std::max(length, least), 1, std::max(screen, 1));
}

// The rooms of the screen that none of `windows` covers and that hold
// `least`: every rectangle whose edges are the screen's or the windows'
// and that meets none of them (the largest free rooms are among them).
std::vector<Rect> FreeRooms(const Rect& screen, const std::vector<Rect>& windows, HelpSize least) {
  std::set<int> lefts = {screen.left};
  std::set<int> rights = {screen.right};
  std::set<int> tops = {screen.top};
  std::set<int> bottoms = {screen.bottom};
  for (const Rect& window : windows) {
    const auto inside_x = [&](int x) { return screen.left < x && x < screen.right; };
    const auto inside_y = [&](int y) { return screen.top < y && y < screen.bottom; };
    if (inside_x(window.right)) {
      lefts.insert(window.right);
    }
    if (inside_x(window.left)) {
      rights.insert(window.left);
    }
    if (inside_y(window.bottom)) {
      tops.insert(window.bottom);
    }
    if (inside_y(window.top)) {
      bottoms.insert(window.top);
    }
  }
  std::vector<Rect> rooms;
  for (const int left : lefts) {
    for (const int right : rights) {
      if (right - left < least.width) {
        continue;
      }
      for (const int top : tops) {
        for (const int bottom : bottoms) {
          const Rect room{left, top, right, bottom};
          if (bottom - top >= least.height &&
              std::none_of(windows.begin(), windows.end(),
                           [&](const Rect& window) { return Overlaps(room, window); })) {
            rooms.push_back(room);
          }
        }
      }
    }
  }
  return rooms;
}

// How much a place hides, best first: rows of buttons; whether it covers
// the explained window (beyond its open part), and how many of its
// controls; the same of its owners, then of the tool windows (with the
// main window's menus and toolbars); how much of the explained window, its
// owners, the tool windows and the windows in use; then whether it lies over the explained
// window's open part at all, whether it is smaller than wanted, how small,
// and how far from the explained window.
using HelpScore = std::array<std::int64_t, 15>;

}  // namespace

Rect PlaceHelp(const HelpPlacement& p) {
  const Rect& screen = p.screen;
  const HelpSize least{Fitted(p.least.width, 1, screen.Width()),
                       Fitted(p.least.height, 1, screen.Height())};
  const HelpSize wanted{Fitted(p.wanted.width, least.width, screen.Width()),
                        Fitted(p.wanted.height, least.height, screen.Height())};
  const Rect open = Intersect(Intersect(p.open, p.explained), screen);

  // A dialog's row of buttons; the main window (with a part that may be
  // covered) keeps its menus and toolbars free by that part instead.
  const auto button_row = [](const Rect& dialog) {
    return Rect{dialog.left, dialog.bottom - kHelpButtonRowHeight, dialog.right, dialog.bottom};
  };
  std::vector<Rect> buttons;
  if (p.open.IsEmpty()) {
    buttons.push_back(button_row(p.explained));
  }
  for (const Rect& owner : p.owners) {
    buttons.push_back(button_row(owner));
  }

  // The sizes tried: the wanted and the least, and the wanted made smaller
  // to each free room, free of all the windows kept clear, of the
  // explained one and its owners, or of it alone, or within its open part.
  std::vector<Rect> kept = {p.explained};
  std::set<std::pair<int, int>> sizes = {{wanted.width, wanted.height},
                                         {least.width, least.height}};
  const auto add_rooms = [&](const std::vector<Rect>& rooms) {
    for (const Rect& room : rooms) {
      sizes.insert({std::min(wanted.width, room.Width()), std::min(wanted.height, room.Height())});
    }
  };
  add_rooms(FreeRooms(screen, kept, least));
  kept.insert(kept.end(), p.owners.begin(), p.owners.end());
  add_rooms(FreeRooms(screen, kept, least));
  kept.insert(kept.end(), p.tools.begin(), p.tools.end());
  add_rooms(FreeRooms(screen, kept, least));
  // Within the open part: its rooms clear of the tool windows and the
  // windows in use there, each tried at its corners too.
  std::vector<Rect> open_rooms;
  if (open.Width() >= least.width && open.Height() >= least.height) {
    std::vector<Rect> over_open = p.tools;
    over_open.insert(over_open.end(), p.in_use.begin(), p.in_use.end());
    open_rooms = FreeRooms(open, over_open, least);
    open_rooms.push_back(open);
    add_rooms(open_rooms);
  }

  // The places tried at each size: beside the explained window, at the top
  // right of its open part, and against every edge of the windows kept
  // clear and of the screen.
  kept.insert(kept.end(), buttons.begin(), buttons.end());
  const auto score_of = [&](const Rect& place) {
    const std::int64_t over_open = Covered(place, open);
    const std::int64_t over_explained = Covered(place, p.explained) - over_open;
    const std::int64_t over_owners = CoveredOfAll(place, p.owners);
    const std::int64_t over_tools = CoveredOfAll(place, p.tools);
    return HelpScore{CoveredOfAll(place, buttons),
                     over_explained > 0 ? 1 : 0,
                     CountCovered(place, p.controls.explained),
                     over_owners > 0 ? 1 : 0,
                     CountCovered(place, p.controls.owners),
                     over_tools > 0 ? 1 : 0,
                     CountCovered(place, p.controls.others),
                     over_explained,
                     over_owners,
                     over_tools,
                     CoveredOfAll(place, p.in_use),
                     over_open > 0 ? 1 : 0,
                     place.Width() == wanted.width && place.Height() == wanted.height ? 0 : 1,
                     -AreaOf(place),
                     GapBetween(place, p.explained)};
  };
  Rect best;
  HelpScore best_score{};
  bool found = false;
  const auto consider = [&](const Rect& place) {
    const HelpScore score = score_of(place);
    if (!found || score < best_score) {
      best = place;
      best_score = score;
      found = true;
    }
  };
  for (const auto& [width, height] : sizes) {
    const HelpSize size{width, height};
    // Those truly beside it first, then those the screen's edge pushed off
    // their side.
    for (const bool on_its_side : {true, false}) {
      for (const HelpSide side : kHelpSides) {
        for (const HelpAlong along : kHelpAlongs) {
          const Rect place = Beside(side, along, size, p.explained, screen);
          if (IsOnItsSide(side, place, p.explained) == on_its_side) {
            consider(place);
          }
        }
      }
    }
    if (!open.IsEmpty()) {
      consider(OnScreen(open.right - size.width, open.top, size, screen));
    }
    std::set<int> xs = {screen.left, screen.right - size.width};
    std::set<int> ys = {screen.top, screen.bottom - size.height};
    for (const Rect& window : kept) {
      xs.insert({window.right, window.left - size.width});
      ys.insert({window.bottom, window.top - size.height});
    }
    // At the least size, between the controls too: over a label or an
    // example area rather than a field.
    if (size.width == least.width && size.height == least.height) {
      for (const std::vector<Rect>* controls :
           {&p.controls.explained, &p.controls.owners, &p.controls.others}) {
        for (const Rect& control : *controls) {
          xs.insert({control.right, control.left - size.width});
          ys.insert({control.bottom, control.top - size.height});
        }
      }
    }
    for (const int x : xs) {
      for (const int y : ys) {
        consider(OnScreen(x, y, size, screen));
      }
    }
    for (const Rect& room : open_rooms) {
      for (const int x : {room.left, room.right - size.width}) {
        for (const int y : {room.top, room.bottom - size.height}) {
          consider(OnScreen(x, y, size, screen));
        }
      }
    }
  }
  return best;
}

}  // namespace captrix
