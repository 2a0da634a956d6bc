#include "shell/help/help_placement.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "shell/support/window_places.h"

namespace captrix {
namespace {

// The help window lies wholly on the screen, up to its edges.
constexpr std::int32_t kHelpScreenMargin = 0;

std::int64_t CountCovered(const Rect& place, const std::vector<Rect>& rects) {
  return std::count_if(rects.begin(), rects.end(),
                       [&](const Rect& rect) { return Overlaps(place, rect); });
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
  std::vector<Rect> buttons;
  if (p.open.IsEmpty()) {
    buttons.push_back(ButtonRowOf(p.explained));
  }
  for (const Rect& owner : p.owners) {
    buttons.push_back(ButtonRowOf(owner));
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
    const std::int64_t over_open = CoveredArea(place, {&open, 1});
    const std::int64_t over_explained = CoveredArea(place, {&p.explained, 1}) - over_open;
    const std::int64_t over_owners = CoveredArea(place, p.owners);
    const std::int64_t over_tools = CoveredArea(place, p.tools);
    return HelpScore{CoveredArea(place, buttons),
                     over_explained > 0 ? 1 : 0,
                     CountCovered(place, p.controls.explained),
                     over_owners > 0 ? 1 : 0,
                     CountCovered(place, p.controls.owners),
                     over_tools > 0 ? 1 : 0,
                     CountCovered(place, p.controls.others),
                     over_explained,
                     over_owners,
                     over_tools,
                     CoveredArea(place, p.in_use),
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
    const PlaceSize size{width, height};
    const auto on_screen = [&](std::int64_t x, std::int64_t y) {
      return HeldOnScreen(x, y, size, screen, kHelpScreenMargin);
    };
    // Those truly beside it first, then those the screen's edge pushed off
    // their side.
    const std::vector<BesidePlace> beside =
        PlacesBeside(p.explained, size, screen, kHelpScreenMargin);
    for (const bool on_its_side : {true, false}) {
      for (const BesidePlace& place : beside) {
        if (place.on_its_side == on_its_side) {
          consider(place.place);
        }
      }
    }
    if (!open.IsEmpty()) {
      consider(on_screen(std::int64_t{open.right} - size.width, open.top));
    }
    // Against the edges of the windows kept clear and, at the least size,
    // of the controls too: over a label or an example area rather than a
    // field.
    std::vector<Rect> edges = kept;
    if (size.width == least.width && size.height == least.height) {
      for (const std::vector<Rect>* controls :
           {&p.controls.explained, &p.controls.owners, &p.controls.others}) {
        edges.insert(edges.end(), controls->begin(), controls->end());
      }
    }
    for (const Rect& place : PlacesAgainstEdges(size, screen, edges, kHelpScreenMargin)) {
      consider(place);
    }
    for (const Rect& room : open_rooms) {
      for (const std::int64_t x : {std::int64_t{room.left}, std::int64_t{room.right} - width}) {
        for (const std::int64_t y : {std::int64_t{room.top}, std::int64_t{room.bottom} - height}) {
          consider(on_screen(x, y));
        }
      }
    }
  }
  return best;
}

}  // namespace captrix
