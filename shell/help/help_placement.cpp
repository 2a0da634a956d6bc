#include "shell/help/help_placement.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace captrix {
namespace {

enum class HelpSide { kRight, kLeft, kBelow, kAbove };
constexpr std::array kHelpSides = {HelpSide::kRight, HelpSide::kLeft, HelpSide::kBelow,
                                   HelpSide::kAbove};

// The row at the bottom of a dialog where it keeps its buttons (OK,
// Cancel, Help), layout margins included: the last part the help covers.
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

// The room between the explained window's side and the screen's edge.
int RoomBeside(HelpSide side, const Rect& explained, const Rect& screen) {
  switch (side) {
    case HelpSide::kRight:
      return std::max(0, screen.right - std::max(explained.right, screen.left));
    case HelpSide::kLeft:
      return std::max(0, std::min(explained.left, screen.right) - screen.left);
    case HelpSide::kBelow:
      return std::max(0, screen.bottom - std::max(explained.bottom, screen.top));
    case HelpSide::kAbove:
      return std::max(0, std::min(explained.top, screen.bottom) - screen.top);
  }
  return 0;
}

// `start` moved so that [start, start + length) lies within [low, high)
// (at `low` where it is longer).
int OntoSpan(int start, int length, int low, int high) {
  return std::max(low, std::min(start, high - length));
}

// The help of `size` on `side` of the explained window, at `along`, moved
// onto the screen.
Rect Candidate(HelpSide side, HelpAlong along, HelpSize size, const Rect& explained,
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
  x = OntoSpan(x, size.width, screen.left, screen.right);
  y = OntoSpan(y, size.height, screen.top, screen.bottom);
  return Rect{x, y, x + size.width, y + size.height};
}

// A length the screen holds, never under the least.
int Fitted(int length, int least, int screen) {
  return std::clamp(std::max(length, least), 1, std::max(screen, 1));
}

// The best of the places beside the explained window, covering none of
// it, on the sides that `size_on` (HelpSide -> optional<HelpSize>) gives a
// size: the one covering the least of the owner, then the largest, then
// the first side and place along it.
template <typename SizeOn>
std::optional<Rect> BestBeside(const HelpPlacement& p, const SizeOn& size_on) {
  std::optional<Rect> best;
  std::int64_t best_area = 0;
  std::int64_t best_owner = 0;
  for (const HelpSide side : kHelpSides) {
    const std::optional<HelpSize> size = size_on(side);
    if (!size) {
      continue;
    }
    for (const HelpAlong along : kHelpAlongs) {
      const Rect place = Candidate(side, along, *size, p.explained, p.screen);
      if (Overlaps(place, p.explained)) {
        continue;
      }
      const std::int64_t area = AreaOf(place);
      const std::int64_t owner = Covered(place, p.owner);
      if (!best || owner < best_owner || (owner == best_owner && area > best_area)) {
        best = place;
        best_area = area;
        best_owner = owner;
      }
    }
  }
  return best;
}

}  // namespace

Rect PlaceHelp(const HelpPlacement& p) {
  const Rect& screen = p.screen;
  const HelpSize least{Fitted(p.least.width, 1, screen.Width()),
                       Fitted(p.least.height, 1, screen.Height())};
  const HelpSize wanted{Fitted(p.wanted.width, least.width, screen.Width()),
                        Fitted(p.wanted.height, least.height, screen.Height())};

  // Beside it, whole.
  if (const std::optional<Rect> whole =
          BestBeside(p, [&](HelpSide side) -> std::optional<HelpSize> {
            const int room = RoomBeside(side, p.explained, screen);
            if (room < (IsAcross(side) ? wanted.width : wanted.height)) {
              return std::nullopt;
            }
            return wanted;
          })) {
    return *whole;
  }
  // Beside it, made smaller across the side's room.
  if (const std::optional<Rect> smaller =
          BestBeside(p, [&](HelpSide side) -> std::optional<HelpSize> {
            const int room = RoomBeside(side, p.explained, screen);
            if (IsAcross(side)) {
              return room >= least.width ? std::optional(HelpSize{room, wanted.height})
                                         : std::nullopt;
            }
            return room >= least.height ? std::optional(HelpSize{wanted.width, room})
                                        : std::nullopt;
          })) {
    return *smaller;
  }
  // Over the part of it that may be covered, at its top right.
  const Rect open = Intersect(Intersect(p.open, p.explained), screen);
  if (!open.IsEmpty() && open.Width() >= least.width && open.Height() >= least.height) {
    const int width = std::min(wanted.width, open.Width());
    const int height = std::min(wanted.height, open.Height());
    return Rect{open.right - width, open.top, open.right, open.top + height};
  }
  // Where it covers the least, at the least size: of a dialog's row of
  // buttons first, then of the rest.
  const Rect buttons = p.open.IsEmpty()
                           ? Rect{p.explained.left, p.explained.bottom - kHelpButtonRowHeight,
                                  p.explained.right, p.explained.bottom}
                           : Rect{};
  Rect best;
  std::array<std::int64_t, 3> best_score{};
  bool found = false;
  for (const HelpSide side : kHelpSides) {
    for (const HelpAlong along : kHelpAlongs) {
      const Rect place = Candidate(side, along, least, p.explained, screen);
      const std::array<std::int64_t, 3> score{
          Covered(place, buttons),
          Covered(place, p.explained) - (open.IsEmpty() ? 0 : Covered(place, open)),
          Covered(place, p.owner)};
      if (!found || score < best_score) {
        best = place;
        best_score = score;
        found = true;
      }
    }
  }
  return best;
}

}  // namespace captrix
