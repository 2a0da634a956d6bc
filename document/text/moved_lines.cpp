#include "document/text/moved_lines.h"

#include <algorithm>
#include <span>
#include <vector>

#include "document/manager/object_manager.h"
#include "document/region/region_model.h"
#include "document/region/region_view.h"
#include "engine/core/saturate.h"
#include "engine/effects/effect.h"
#include "engine/effects/effect_list.h"

namespace captrix {
namespace {

// A line of the tail: its characters and columns as they were, moved by
// `dy` rows.
bool MovedAlike(const RecordedLine& before, const RecordedLine& after, std::int64_t dy) {
  return before.content == after.content && before.rect.left == after.rect.left &&
         before.rect.right == after.rect.right &&

         std::int64_t{after.rect.top} - before.rect.top == dy &&
         std::int64_t{after.rect.bottom} - before.rect.bottom == dy;
}

}  // namespace

MovedTail FindMovedTail(const RecordedLines& before, const RecordedLines& after,
                        std::int64_t shift) {
  MovedTail tail;
  const auto before_count = static_cast<std::int64_t>(before.size());
  const auto after_count = static_cast<std::int64_t>(after.size());
  const std::int64_t last = std::min(before_count, after_count - shift) - 1;
  std::int64_t dy = 0;
  std::int64_t p = last;
  for (; p >= 0 && p + shift >= 0; --p) {
    const std::span<const RecordedLine> was = before[static_cast<std::size_t>(p)];
    const std::span<const RecordedLine> is = after[static_cast<std::size_t>(p + shift)];
    const bool was_cut = p == before_count - 1;
    const bool is_cut = p + shift == after_count - 1;
    if ((was.size() < is.size() && !was_cut) || (is.size() < was.size() && !is_cut)) {
      break;
    }
    if (was.empty() || is.empty()) {
      // An empty paragraph has no line to move; the last one, cut whole
      // on one side, leaves its lines out of the tail.
      continue;
    }
    if (dy == 0) {
      dy = std::int64_t{is[0].rect.top} - was[0].rect.top;
      if (dy == 0 || dy != SaturateToInt32(dy)) {
        break;
      }
    }
    const std::size_t common = std::min(was.size(), is.size());
    bool alike = true;
    for (std::size_t l = 0; l < common && alike; ++l) {
      alike = MovedAlike(was[l], is[l], dy);
    }
    if (!alike) {
      break;
    }
    for (std::size_t l = 0; l < common; ++l) {
      // A line of spaces has no ink to move.
      if (!was[l].rect.IsEmpty()) {
        tail.from = tail.from.IsEmpty() ? was[l].rect : Union(tail.from, was[l].rect);
      }
    }
  }
  if (tail.from.IsEmpty()) {
    return MovedTail{};
  }
  tail.before_from = static_cast<std::size_t>(p + 1);
  tail.before_to = static_cast<std::size_t>(last + 1);
  tail.dy = static_cast<std::int32_t>(dy);
  return tail;
}

void InvalidateChangedLines(TReformatData& data, const RecordedLines& now,
                            std::size_t paragraphs_now) {
  const RecordedLines& was = data.lines;
  const std::int64_t shift =
      static_cast<std::int64_t>(paragraphs_now) - static_cast<std::int64_t>(data.paragraphs);
  const MovedTail tail = FindMovedTail(was, now, shift);
  const bool moved = tail.dy != 0;
  const Rect to = Offset(tail.from, 0, tail.dy);
  const std::size_t begun = data.invalid.Rects().size();
  const auto stale = [&](const Rect& rect) {
    if (moved && Overlaps(rect, tail.from)) {
      data.invalid.Add(Offset(Intersect(rect, tail.from), 0, tail.dy));
    }
  };
  const auto fresh = [&](const Rect& rect) {
    if (moved && Overlaps(rect, to)) {
      data.invalid.Add(Intersect(rect, to));
    }
  };
  const auto gone = [&](const RecordedLine& line) {
    data.invalid.Add(line.rect);
    stale(line.rect);
  };
  const auto come = [&](const RecordedLine& line) {
    data.invalid.Add(line.rect);
    fresh(line.rect);
  };
  const auto compare = [&](std::span<const RecordedLine> before,
                           std::span<const RecordedLine> after, std::size_t from_line) {
    for (std::size_t l = from_line; l < std::max(before.size(), after.size()); ++l) {
      if (l < before.size() && l < after.size()) {
        if (before[l] != after[l]) {
          data.invalid.Add(before[l].rect);
          data.invalid.Add(after[l].rect);
        }
        stale(before[l].rect);
        fresh(after[l].rect);
      } else if (l < before.size()) {
        gone(before[l]);
      } else {
        come(after[l]);
      }
    }
  };
  const std::size_t head_was = moved ? tail.before_from : was.size();
  const std::size_t head_is =
      moved ? static_cast<std::size_t>(static_cast<std::int64_t>(tail.before_from) + shift)
            : now.size();
  for (std::size_t p = 0; p < std::max(head_was, head_is); ++p) {
    compare(p < head_was ? was[p] : std::span<const RecordedLine>{},
            p < head_is ? now[p] : std::span<const RecordedLine>{}, 0);
  }
  if (moved) {
    // The lines the box's bottom edge cut from the tail's last paragraph,
    // and the paragraphs past it on either side.
    const std::size_t last_is =
        static_cast<std::size_t>(static_cast<std::int64_t>(tail.before_to) + shift) - 1;
    const std::span<const RecordedLine> last_was = was[tail.before_to - 1];
    const std::span<const RecordedLine> last_now = now[last_is];
    const std::size_t common = std::min(last_was.size(), last_now.size());
    compare(last_was, last_now, common);
    for (std::size_t p = tail.before_to; p < was.size(); ++p) {
      compare(was[p], {}, 0);
    }
    for (std::size_t p = last_is + 1; p < now.size(); ++p) {
      compare({}, now[p], 0);
    }
    data.moved = MovedLines{tail.from, tail.dy};
  }
  for (std::size_t i = 0; moved && i < begun; ++i) {
    const Rect rect = data.invalid.Rects()[i];  // Add may move the list
    stale(rect);
  }
}

namespace {

// Every effect of every character drawn in the lines of `box` that meet
// `rows` paints alike wherever its line lies.
bool DrawnAlikeWhereverMoved(const TPageObject& box, const Rect& rows) {
  return box.EveryEffectListDrawnIn(rows, [](const TLNEffectList& list) {
    for (const TLBaseEffect* effect = list.Effects().First(); effect != nullptr;
         effect = effect->Next()) {
      if (!effect->MovesWithItsLine()) {
        return false;
      }
    }
    return true;
  });
}

// All a render of `region` paints in `area` is `box` over the background
// colour, opaque: no image lies under it and no other object's bounds meet
// the area. Ink of `box` that moves within the area then leaves every other
// pixel of it as it was.
bool OnlyBoxOverPlainColour(const RegionModel& region, const Rect& area, const TPageObject& box) {
  const RegionState& state = region.State();
  if ((state.background_color >> 24) != 0 || state.placement != 0) {
    return false;
  }
  const std::vector<DrawnObject> objects = region.Objects().ObjectsToDraw();
  return std::none_of(objects.begin(), objects.end(), [&](const DrawnObject& drawn) {
    return drawn.object != &box && Overlaps(drawn.object->GetBounds(), area);
  });
}

}  // namespace

void ShowMovedLines(RegionView& view, const TPageObject& box, const MovedLines& moved, bool grows,
                    const RegionModel* region) {
  const Rect to = Offset(moved.from, 0, moved.dy);
  Rect seen = Union(moved.from, to);
  if (region != nullptr) {
    seen = Intersect(seen, Rect{0, 0, region->Width(), region->Height()});
  }
  if (seen.IsEmpty()) {
    return;
  }
  const bool may_move = !grows && region != nullptr && view.ShowsRegionOneToOne() &&
                        OnlyBoxOverPlainColour(*region, seen, box) &&
                        DrawnAlikeWhereverMoved(box, seen);
  if (may_move && view.MovePixels(moved.from, moved.dy)) {
    return;
  }
  // Where they were and where they went, as one block when they overlap.
  if (Overlaps(moved.from, to)) {
    view.InvalidateRect(view.ToViewRect(Union(moved.from, to)), false);
    return;
  }
  view.InvalidateRect(view.ToViewRect(moved.from), false);
  view.InvalidateRect(view.ToViewRect(to), false);
}

}  // namespace captrix
