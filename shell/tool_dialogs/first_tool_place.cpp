#include "shell/tool_dialogs/first_tool_place.h"

#include <algorithm>
#include <array>
#include <utility>

#include "shell/support/rect_gap.h"

namespace captrix {
namespace {

// `at` held so that a side of `size` lies within `low` + 1 .. `high` - 1;
// the low margin wins when the side does not fit.
std::int64_t HeldOnScreen(std::int64_t at, std::int64_t size, std::int64_t low, std::int64_t high) {
  return std::max(std::min(at, high - size - 1), low + 1);
}

std::int64_t CoveredArea(const Rect& place, const std::vector<Rect>& rects) {
  std::int64_t covered = 0;
  for (const Rect& rect : rects) {
    const Rect shared = Intersect(place, rect);
    if (!shared.IsEmpty()) {
      covered += std::int64_t{shared.Width()} * shared.Height();
    }
  }
  return covered;
}

}  // namespace

Point FirstToolPlace(std::int32_t width, std::int32_t height, const Rect& screen,
                     std::span<const std::vector<Rect>> keep_clear) {
  // The places worth trying: against the screen's edges and against the
  // sides of what is to be kept clear, where a window clearing it stands.
  std::vector<std::int64_t> lefts{std::int64_t{screen.right} - width, screen.left};
  std::vector<std::int64_t> tops{screen.top, std::int64_t{screen.bottom} - height};
  for (const std::vector<Rect>& group : keep_clear) {
    for (const Rect& rect : group) {
      lefts.push_back(std::int64_t{rect.left} - width);
      lefts.push_back(rect.right);
      tops.push_back(std::int64_t{rect.top} - height);
      tops.push_back(rect.bottom);
    }
  }
  // Ranked by what each group loses, in order, then the right edge first
  // and the top first.
  std::vector<std::int64_t> best_rank;
  Point best{screen.left + 1, screen.top + 1};
  for (const std::int64_t left_candidate : lefts) {
    const std::int64_t left = HeldOnScreen(left_candidate, width, screen.left, screen.right);
    for (const std::int64_t top_candidate : tops) {
      const std::int64_t top = HeldOnScreen(top_candidate, height, screen.top, screen.bottom);
      const Rect place = Offset(Rect{0, 0, width, height}, left, top);
      std::vector<std::int64_t> rank;
      for (const std::vector<Rect>& group : keep_clear) {
        rank.push_back(CoveredArea(place, group));
      }
      rank.push_back(-std::int64_t{place.left});
      rank.push_back(place.top);
      if (best_rank.empty() || rank < best_rank) {
        best_rank = std::move(rank);
        best = Point{place.left, place.top};
      }
    }
  }
  return best;
}

Point ToolPlaceBeside(std::int32_t width, std::int32_t height, const Rect& dialog,
                      const Rect& screen, std::span<const std::vector<Rect>> keep_clear,
                      std::span<const std::vector<Rect>> spared) {
  // The dialog's row of buttons joins the first group spared.
  std::vector<std::vector<Rect>> never(std::max<std::size_t>(spared.size(), 1));
  std::copy(spared.begin(), spared.end(), never.begin());
  never.front().push_back(Rect{dialog.left,
                               std::max(dialog.top, dialog.bottom - kDialogButtonRowHeight),
                               dialog.right, dialog.bottom});
  // Right, left, below, above: the corner beside the dialog, level with it.
  const std::array<std::pair<std::int64_t, std::int64_t>, 4> sides{{
      {dialog.right, dialog.top},
      {std::int64_t{dialog.left} - width, dialog.top},
      {dialog.left, dialog.bottom},
      {dialog.left, std::int64_t{dialog.top} - height},
  }};
  std::vector<std::pair<std::int64_t, std::int64_t>> corners;
  for (std::size_t at = 0; at < 3; ++at) {
    for (std::size_t side = 0; side < sides.size(); ++side) {
      const bool across = side < 2;
      // Along the dialog's side: level with it, or at either end of the
      // screen.
      const std::int64_t level = across ? sides[side].second : sides[side].first;
      const std::array<std::int64_t, 3> alongs{
          level, across ? screen.top : screen.left,
          across ? std::int64_t{screen.bottom} - height : std::int64_t{screen.right} - width};
      corners.emplace_back(across ? sides[side].first : alongs[at],
                           across ? alongs[at] : sides[side].second);
    }
  }
  // Then anywhere against an edge of the screen, of the dialog or of what
  // is kept clear: the free room may lie away from the dialog.
  std::vector<std::int64_t> lefts{screen.left, std::int64_t{screen.right} - width,
                                  std::int64_t{dialog.left} - width, dialog.right};
  std::vector<std::int64_t> tops{screen.top, std::int64_t{screen.bottom} - height,
                                 std::int64_t{dialog.top} - height, dialog.bottom};
  const auto add_edges = [&](const Rect& rect) {
    lefts.insert(lefts.end(), {std::int64_t{rect.left} - width, rect.right});
    tops.insert(tops.end(), {std::int64_t{rect.top} - height, rect.bottom});
  };
  for (const std::vector<Rect>& group : never) {
    std::for_each(group.begin(), group.end(), add_edges);
  }
  for (const std::vector<Rect>& group : keep_clear) {
    std::for_each(group.begin(), group.end(), add_edges);
  }
  for (const std::int64_t left : lefts) {
    for (const std::int64_t top : tops) {
      corners.emplace_back(left, top);
    }
  }
  std::vector<std::int64_t> best_rank;
  Point best{screen.left + 1, screen.top + 1};
  for (std::size_t order = 0; order < corners.size(); ++order) {
    const auto& [x, y] = corners[order];
    const Rect place =
        Offset(Rect{0, 0, width, height}, HeldOnScreen(x, width, screen.left, screen.right),
               HeldOnScreen(y, height, screen.top, screen.bottom));
    std::vector<std::int64_t> rank;
    for (const std::vector<Rect>& group : never) {
      rank.push_back(CoveredArea(place, group));
    }
    rank.push_back(CoveredArea(place, {dialog}));
    for (const std::vector<Rect>& group : keep_clear) {
      rank.push_back(CoveredArea(place, group));
    }
    // Nearest the dialog; of places alike, level with it on any side
    // before an end of the screen, and those before the others.
    rank.push_back(GapBetween(place, dialog));
    rank.push_back(static_cast<std::int64_t>(order));
    if (best_rank.empty() || rank < best_rank) {
      best_rank = std::move(rank);
      best = Point{place.left, place.top};
    }
  }
  return best;
}

}  // namespace captrix
