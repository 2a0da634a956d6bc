#include "shell/tool_dialogs/tool_place_beside.h"

#include <algorithm>
#include <utility>

#include "shell/support/window_places.h"
#include "shell/tool_dialogs/tool_dialog_state.h"

namespace captrix {

Point ToolPlaceBeside(std::int32_t width, std::int32_t height, const Rect& dialog,
                      const Rect& screen, std::span<const std::vector<Rect>> keep_clear,
                      std::span<const std::vector<Rect>> spared) {
  const PlaceSize size{width, height};
  // The dialog's row of buttons joins the first group spared.
  std::vector<std::vector<Rect>> never(std::max<std::size_t>(spared.size(), 1));
  std::copy(spared.begin(), spared.end(), never.begin());
  never.front().push_back(ButtonRowOf(dialog));

  // Beside the dialog, each with its order among places alike: level with
  // it on any side before an end of the screen, right, left, below, above.
  std::vector<std::pair<Rect, std::int64_t>> places;
  for (const BesidePlace& beside : PlacesBeside(dialog, size, screen, kToolScreenMargin)) {
    places.emplace_back(beside.place, static_cast<std::int64_t>(beside.along) * 4 +
                                          static_cast<std::int64_t>(beside.side));
  }
  // Then anywhere against an edge of the screen, of the dialog or of what
  // is kept clear: the free room may lie away from the dialog.
  std::vector<Rect> edges = {dialog};
  for (const auto groups : {std::span<const std::vector<Rect>>(never), keep_clear}) {
    for (const std::vector<Rect>& group : groups) {
      edges.insert(edges.end(), group.begin(), group.end());
    }
  }
  for (const Rect& place : PlacesAgainstEdges(size, screen, edges, kToolScreenMargin)) {
    places.emplace_back(place, static_cast<std::int64_t>(places.size()));
  }

  std::vector<std::int64_t> best_rank;
  Point best{screen.left + kToolScreenMargin, screen.top + kToolScreenMargin};
  for (const auto& [place, order] : places) {
    std::vector<std::int64_t> rank;
    for (const std::vector<Rect>& group : never) {
      rank.push_back(CoveredArea(place, group));
    }
    rank.push_back(CoveredArea(place, {&dialog, 1}));
    for (const std::vector<Rect>& group : keep_clear) {
      rank.push_back(CoveredArea(place, group));
    }
    // Nearest the dialog, then by the order above.
    rank.push_back(GapBetween(place, dialog));
    rank.push_back(order);
    if (best_rank.empty() || rank < best_rank) {
      best_rank = std::move(rank);
      best = Point{place.left, place.top};
    }
  }
  return best;
}

}  // namespace captrix
