#include "shell/tool_dialogs/tool_place_beside.h"

#include <algorithm>
#include <array>
#include <utility>

#include "shell/support/window_places.h"
#include "shell/tool_dialogs/tool_dialog_state.h"

namespace captrix {
namespace {

// A place tried, with what orders it among places that cover alike and lie
// as near the dialog: beside it (0) before elsewhere (1); beside it, by
// where along a side it lies, then by side; elsewhere, as the places came.
struct TriedPlace {
  Rect place;
  std::array<std::int64_t, 3> order;
};

}  // namespace

Point ToolPlaceBeside(std::int32_t width, std::int32_t height, const Rect& dialog,
                      const Rect& screen, std::span<const std::vector<Rect>> keep_clear,
                      std::span<const std::vector<Rect>> spared) {
  const PlaceSize size{width, height};
  // The groups spared before the dialog itself: the dialog's row of buttons
  // joins the first.
  std::vector<std::vector<Rect>> spared_first(std::max<std::size_t>(spared.size(), 1));
  std::copy(spared.begin(), spared.end(), spared_first.begin());
  spared_first.front().push_back(ButtonRowOf(dialog));

  // Beside the dialog: level with it on any side before an end of the
  // screen; right, left, below, above.
  std::vector<TriedPlace> places;
  for (const BesidePlace& beside : PlacesBeside(dialog, size, screen, kToolScreenMargin)) {
    places.push_back(
        {beside.place,
         {0, static_cast<std::int64_t>(beside.along), static_cast<std::int64_t>(beside.side)}});
  }
  // Then anywhere against an edge of the screen, of the dialog or of what
  // is kept clear: the free room may lie away from the dialog.
  std::vector<Rect> edges = {dialog};
  for (const auto groups : {std::span<const std::vector<Rect>>(spared_first), keep_clear}) {
    for (const std::vector<Rect>& group : groups) {
      edges.insert(edges.end(), group.begin(), group.end());
    }
  }
  std::int64_t came = 0;
  for (const Rect& place : PlacesAgainstEdges(size, screen, edges, kToolScreenMargin)) {
    places.push_back({place, {1, came++, 0}});
  }

  std::vector<std::int64_t> best_rank;
  Point best{screen.left + kToolScreenMargin, screen.top + kToolScreenMargin};
  for (const auto& [place, order] : places) {
    // What is spared in turn, the dialog itself (what the window serves)
    // before the last group, its owners' buttons, where there is more than
    // the first.
    std::vector<std::int64_t> rank;
    for (const std::vector<Rect>& group : spared_first) {
      if (&group == &spared_first.back() && spared_first.size() > 1) {
        rank.push_back(CoveredArea(place, {&dialog, 1}));
      }
      rank.push_back(CoveredArea(place, group));
    }
    if (spared_first.size() == 1) {
      rank.push_back(CoveredArea(place, {&dialog, 1}));
    }
    for (const std::vector<Rect>& group : keep_clear) {
      rank.push_back(CoveredArea(place, group));
    }
    // Nearest the dialog, then by the order above.
    rank.push_back(GapBetween(place, dialog));
    rank.insert(rank.end(), order.begin(), order.end());
    if (best_rank.empty() || rank < best_rank) {
      best_rank = std::move(rank);
      best = Point{place.left, place.top};
    }
  }
  return best;
}

}  // namespace captrix
