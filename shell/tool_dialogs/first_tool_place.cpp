#include "shell/tool_dialogs/first_tool_place.h"

#include <utility>

#include "shell/support/window_places.h"
#include "shell/tool_dialogs/tool_dialog_state.h"

namespace captrix {

Point FirstToolPlace(std::int32_t width, std::int32_t height, const Rect& screen,
                     std::span<const std::vector<Rect>> keep_clear) {
  // Against the screen's edges and against the sides of what is to be kept
  // clear, where a window clearing it stands.
  std::vector<Rect> edges;
  for (const std::vector<Rect>& group : keep_clear) {
    edges.insert(edges.end(), group.begin(), group.end());
  }
  // Ranked by what each group loses, in order, then the right edge first
  // and the top first.
  std::vector<std::int64_t> best_rank;
  Point best{screen.left + kToolScreenMargin, screen.top + kToolScreenMargin};
  for (const Rect& place :
       PlacesAgainstEdges(PlaceSize{width, height}, screen, edges, kToolScreenMargin)) {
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
  return best;
}

}  // namespace captrix
