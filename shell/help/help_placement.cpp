#include "shell/help/help_placement.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace captrix {
namespace {

enum class HelpSide { kRight, kLeft, kBelow, kAbove };

// A length never over the screen's.
int CappedToScreen(int length, int screen) {
  return std::clamp(length, 1, std::max(screen, 1));
}

// The length across the gap beside the explained window: the wanted one
// where `room` holds it, else the room, but never under the minimum.
int FittedBeside(int wanted, int room, int minimum, int screen) {
  return CappedToScreen(std::max(std::min(wanted, room), minimum), screen);
}

// `start` moved so that [start, start + length) lies within [low, high).
int OntoScreenSpan(int start, int length, int low, int high) {
  return std::max(low, std::min(start, high - length));
}

Rect HelpCandidate(HelpSide side, const Rect& explained, HelpSize wanted, HelpSize least,
                   const Rect& screen) {
  const bool beside = side == HelpSide::kRight || side == HelpSide::kLeft;
  int w = 0;
  int h = 0;
  if (beside) {
    const int room =
        side == HelpSide::kRight ? screen.right - explained.right : explained.left - screen.left;
    w = FittedBeside(wanted.width, room, least.width, screen.Width());
    h = CappedToScreen(std::max(wanted.height, least.height), screen.Height());
  } else {
    const int room =
        side == HelpSide::kBelow ? screen.bottom - explained.bottom : explained.top - screen.top;
    w = CappedToScreen(std::max(wanted.width, least.width), screen.Width());
    h = FittedBeside(wanted.height, room, least.height, screen.Height());
  }
  int x = explained.left;
  int y = explained.top;
  switch (side) {
    case HelpSide::kRight:
      x = explained.right;
      break;
    case HelpSide::kLeft:
      x = explained.left - w;
      break;
    case HelpSide::kBelow:
      y = explained.bottom;
      break;
    case HelpSide::kAbove:
      y = explained.top - h;
      break;
  }
  x = OntoScreenSpan(x, w, screen.left, screen.right);
  y = OntoScreenSpan(y, h, screen.top, screen.bottom);
  return Rect{x, y, x + w, y + h};
}

std::int64_t CoveredArea(const Rect& rect) {
  return rect.IsEmpty() ? 0 : static_cast<std::int64_t>(rect.Width()) * rect.Height();
}

}  // namespace

Rect PlaceHelpBeside(const Rect& explained, HelpSize wanted, HelpSize least, const Rect& screen) {
  Rect best;
  std::int64_t best_overlap = -1;
  for (const HelpSide side :
       {HelpSide::kRight, HelpSide::kLeft, HelpSide::kBelow, HelpSide::kAbove}) {
    const Rect place = HelpCandidate(side, explained, wanted, least, screen);
    const std::int64_t overlap = CoveredArea(Intersect(place, explained));
    if (best_overlap < 0 || overlap < best_overlap) {
      best = place;
      best_overlap = overlap;
    }
  }
  return best;
}

}  // namespace captrix
