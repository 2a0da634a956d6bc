#include "engine/vector/contour_cleanup.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace captrix {
namespace {

using NodeList = std::vector<std::unique_ptr<FloatNode>>;

bool IsComparable(FloatPoint point) {
  return !std::isnan(point.x) && !std::isnan(point.y);
}

// The nodes of a contour, taken out of it in order.
NodeList TakeNodes(FloatContour& contour) {
  NodeList nodes;
  nodes.reserve(contour.NodeCount());
  std::unique_ptr<FloatNode> rest = std::move(contour.first);
  while (rest != nullptr) {
    std::unique_ptr<FloatNode> next = std::move(rest->next);
    nodes.push_back(std::move(rest));
    rest = std::move(next);
  }
  return nodes;
}

// Makes `nodes` the contour's nodes, in order.
void GiveNodes(FloatContour& contour, NodeList& nodes) {
  for (std::size_t i = nodes.size(); i-- > 0;) {
    nodes[i]->next = std::move(contour.first);
    contour.first = std::move(nodes[i]);
  }
  nodes.clear();
}

std::size_t IndexOf(const NodeList& nodes, const FloatNode* node) {
  return static_cast<std::size_t>(
      std::find_if(nodes.begin(), nodes.end(), [node](const auto& n) { return n.get() == node; }) -
      nodes.begin());
}

// A straight segment with the orientation of its contour, for looking up
// the segments that match another: its points as compared (0 and -0 alike).
struct SegmentKey {
  std::uint32_t from_x;
  std::uint32_t from_y;
  std::uint32_t to_x;
  std::uint32_t to_y;
  std::int32_t orientation;
  bool operator==(const SegmentKey&) const = default;
};

std::uint32_t CompareBits(float value) {
  if (value == 0) {
    value = 0;  // -0 equals 0
  }
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof(bits));
  return bits;
}

SegmentKey KeyOf(FloatPoint from, FloatPoint to, std::int32_t orientation) {
  return SegmentKey{CompareBits(from.x), CompareBits(from.y), CompareBits(to.x), CompareBits(to.y),
                    orientation};
}

struct SegmentKeyHash {
  std::size_t operator()(const SegmentKey& key) const {
    std::uint64_t h = 0;
    for (const std::uint64_t part :
         {std::uint64_t{key.from_x}, std::uint64_t{key.from_y}, std::uint64_t{key.to_x},
          std::uint64_t{key.to_y}, static_cast<std::uint64_t>(key.orientation)}) {
      h = (h ^ part) * 0x9E3779B97F4A7C15u;
      h ^= h >> 29;
    }
    return static_cast<std::size_t>(h);
  }
};

// Whether Validate would leave the contour's nodes as they are: it ends on
// its start point and has no segment of zero length.
bool IsIntactRing(const FloatContour& contour) {
  FloatPoint p{contour.start_x, contour.start_y};
  for (const FloatNode* node = contour.first.get(); node != nullptr; node = node->next.get()) {
    const FloatPoint q = node->EndPoint();
    if (q == p) {
      return false;
    }
    p = q;
  }
  return p == FloatPoint{contour.start_x, contour.start_y};
}

// Removes the edges that two contours, or two places of one contour, share:
// each contour in turn walks its straight segments and looks for the same
// segment in itself or a later contour, travelled the other way in a
// contour of its own orientation (or the same way in one of the other,
// which is reversed first). A match is cut out: a spike goes, a pinched
// contour splits in two, two contours merge. After each match the walk of
// the contour starts again.
//
// Segments are found through an index of the straight segments of the
// contours not yet done, by their points and their contour's orientation.
// Cutting and joining keeps every remaining segment's points, so the index
// follows a change by dropping the two matched segments and re-keying only
// the segments whose contour or orientation changed.
class SharedEdgeRemover {
 public:
  SharedEdgeRemover(ContourList& contours, StepBudget& budget)
      : contours_(contours), budget_(budget) {}

  // A step here looks a segment up in the index or files it there: it
  // costs as much as several steps of plain arithmetic.
  static constexpr std::uint64_t kIndexedStepCost = 12;

  void Run() {
    std::size_t nodes = 0;
    for (const auto& contour : contours_) {
      nodes += contour->NodeCount();
    }
    Spend(nodes);
    placements_.reserve(nodes);
    lines_.reserve(nodes);
    for (auto it = contours_.begin(); it != contours_.end(); ++it) {
      infos_[it->get()] = ContourInfo{next_rank_++, it};
      Index(**it);
    }
    FloatContour* contour = contours_.empty() ? nullptr : contours_.front().get();
    while (contour != nullptr) {
      const auto after = std::next(infos_.at(contour).where);
      next_ = after == contours_.end() ? nullptr : after->get();
      if (Process(*contour)) {
        Unindex(*contour);  // later contours do not look back
      }
      contour = next_;
    }
  }

 private:
  struct Match {
    FloatContour* contour;
    FloatNode* node;
  };
  struct Placement {
    SegmentKey key;
    FloatContour* contour;
    std::size_t slot;  // in lines_[key]
  };
  struct ContourInfo {
    std::uint64_t rank;  // list order
    ContourList::iterator where;
  };

  // Walks `contour` until no segment of it finds a match; false when the
  // contour went in the process.
  bool Process(FloatContour& contour) {
    const std::int32_t orientation = contour.orientation;  // as the walk began
    for (;;) {
      FloatPoint p{contour.start_x, contour.start_y};
      std::optional<Match> match;
      FloatNode* node = contour.first.get();
      for (; node != nullptr; node = node->next.get()) {
        Spend(1);
        const FloatPoint q = node->EndPoint();
        if (node->kind == FloatNode::kLine) {
          match = FindMatch(orientation, p, q);
          if (match) {
            break;
          }
        }
        p = q;
      }
      if (!match) {
        return true;
      }
      if (match->contour->orientation != orientation) {
        Reverse(*match->contour);
      } else if (match->contour == &contour) {
        if (!CutOut(contour, *node, *match->node)) {
          return false;
        }
      } else {
        Merge(contour, *node, *match->contour, *match->node);
      }
    }
  }

  // The first segment matching the segment from p to q of the walking
  // contour, in that contour or a later one (the earlier ones are out of the
  // index). A segment matches itself when a cut has turned its contour
  // against `orientation`: the contour is then turned back.
  std::optional<Match> FindMatch(std::int32_t orientation, FloatPoint p, FloatPoint q) {
    if (!IsComparable(p) || !IsComparable(q)) {
      return std::nullopt;
    }
    // The other way in a contour of this orientation, the same way in one of
    // the other orientation.
    const SegmentKey keys[] = {KeyOf(q, p, orientation), KeyOf(p, q, -orientation)};
    FloatContour* best = nullptr;
    FloatNode* best_node = nullptr;
    std::uint64_t best_rank = 0;
    bool several = false;
    for (const SegmentKey& key : keys) {
      const auto found = lines_.find(key);
      if (found == lines_.end()) {
        continue;
      }
      Spend(found->second.size());
      for (FloatNode* candidate : found->second) {
        FloatContour* owner = placements_.at(candidate).contour;
        const std::uint64_t rank = infos_.at(owner).rank;
        if (best == nullptr || rank < best_rank) {
          best = owner;
          best_node = candidate;
          best_rank = rank;
          several = false;
        } else if (owner == best) {
          several = true;
        }
      }
    }
    if (best == nullptr) {
      return std::nullopt;
    }
    if (several) {
      // Of several matches in one contour, the first in its order.
      for (FloatNode* n = best->first.get(); n != nullptr && n != best_node; n = n->next.get()) {
        Spend(1);
        const auto placement = placements_.find(n);
        if (placement != placements_.end() &&
            (placement->second.key == keys[0] || placement->second.key == keys[1])) {
          best_node = n;
          break;
        }
      }
    }
    return Match{best, best_node};
  }

  // A contour of the other orientation turns to run with the walking one:
  // each of its segments runs backwards in a contour of the other
  // orientation.
  void Reverse(FloatContour& contour) {
    Spend(contour.NodeCount());
    contour.Reverse();
    for (FloatNode* node = contour.first.get(); node != nullptr; node = node->next.get()) {
      const auto placement = placements_.find(node);
      if (placement != placements_.end()) {
        const SegmentKey key = placement->second.key;
        Unplace(*node);
        Place(*node, SegmentKey{key.to_x, key.to_y, key.from_x, key.from_y, -key.orientation},
              contour);
      }
    }
  }

  // The contour runs along one segment twice, as `node` and `match`: both
  // go. Adjacent, they were a spike and the contour closes over the gap;
  // apart, the contour pinches into two loops and the second becomes a new
  // contour at the end of the list. False when the contour went.
  bool CutOut(FloatContour& contour, FloatNode& node, FloatNode& match) {
    Unplace(node);
    Unplace(match);
    NodeList ring = TakeNodes(contour);
    const std::size_t count = ring.size();
    Spend(count);
    const std::size_t i = IndexOf(ring, &node);
    const std::size_t j = IndexOf(ring, &match);
    if (j == (i + 1) % count || i == (j + 1) % count) {
      // A spike out and back: the ring closes over the gap, starting after it.
      const std::size_t pair = j == (i + 1) % count ? i : j;
      NodeList kept;
      kept.reserve(count);
      for (std::size_t k = 2; k < count; ++k) {
        kept.push_back(std::move(ring[(pair + k) % count]));
      }
      if (kept.empty()) {
        Erase(contour);  // nothing but the spike
        return false;
      }
      const FloatPoint start = kept.back()->EndPoint();
      contour.start_x = start.x;
      contour.start_y = start.y;
      GiveNodes(contour, kept);
      return Settle(contour, false);
    }
    // Two loops: from after the node to before the match (a new contour
    // starting where the match began), and from after the match to before
    // the node (this contour, starting where the node began).
    NodeList loop;
    for (std::size_t k = (i + 1) % count; k != j; k = (k + 1) % count) {
      loop.push_back(std::move(ring[k]));
    }
    NodeList rest;
    for (std::size_t k = (j + 1) % count; k != i; k = (k + 1) % count) {
      rest.push_back(std::move(ring[k]));
    }
    const FloatPoint loop_start = loop.back()->EndPoint();
    FloatContour& split = Append(std::make_unique<FloatContour>(loop_start.x, loop_start.y));
    split.orientation = contour.orientation;
    GiveNodes(split, loop);
    if (Settle(split, true) && next_ == nullptr) {
      next_ = &split;
    }
    const FloatPoint start = rest.back()->EndPoint();
    contour.start_x = start.x;
    contour.start_y = start.y;
    GiveNodes(contour, rest);
    return Settle(contour, false);
  }

  // Two contours share a segment: `other` joins `contour` where the shared
  // segment was, and goes.
  void Merge(FloatContour& contour, FloatNode& node, FloatContour& other, FloatNode& match) {
    Unplace(node);
    Unplace(match);
    NodeList mine = TakeNodes(contour);
    NodeList theirs = TakeNodes(other);
    Spend(mine.size() + theirs.size());
    const std::size_t i = IndexOf(mine, &node);
    const std::size_t j = IndexOf(theirs, &match);
    NodeList joined;
    joined.reserve(mine.size() + theirs.size() - 2);
    for (std::size_t k = 0; k < i; ++k) {
      joined.push_back(std::move(mine[k]));
    }
    for (std::size_t k = 1; k < theirs.size(); ++k) {
      FloatNode& moved = *theirs[(j + k) % theirs.size()];
      Rehome(moved, contour);
      joined.push_back(std::move(theirs[(j + k) % theirs.size()]));
    }
    for (std::size_t k = i + 1; k < mine.size(); ++k) {
      joined.push_back(std::move(mine[k]));
    }
    GiveNodes(contour, joined);
    if (next_ == &other) {
      const auto after = std::next(infos_.at(&other).where);
      next_ = after == contours_.end() ? nullptr : after->get();
    }
    Erase(other);
  }

  // Validates a contour that a cut changed and measures its orientation;
  // its segments stay in the index, re-keyed when the orientation or (for
  // `moved` nodes, which the index still files under their old contour)
  // the contour changed. False when the contour went.
  bool Settle(FloatContour& contour, bool moved) {
    Spend(contour.NodeCount());
    const bool intact = IsIntactRing(contour);
    if (!intact) {
      Unindex(contour);  // Validate will change nodes: they are indexed afresh
    }
    const std::int32_t indexed = contour.orientation;
    if (!contour.Validate()) {
      Unindex(contour);
      Erase(contour);
      return false;
    }
    contour.ComputeOrientation();
    if (!intact) {
      Index(contour);
    } else if (moved || contour.orientation != indexed) {
      for (FloatNode* node = contour.first.get(); node != nullptr; node = node->next.get()) {
        Rehome(*node, contour);
      }
    }
    return true;
  }

  void Spend(std::uint64_t steps) { budget_.Spend(steps * kIndexedStepCost); }

  FloatContour& Append(std::unique_ptr<FloatContour> contour) {
    FloatContour& added = *contour;
    contours_.push_back(std::move(contour));
    infos_[&added] = ContourInfo{next_rank_++, std::prev(contours_.end())};
    return added;
  }

  // Takes an unindexed contour out of the list and deletes it.
  void Erase(FloatContour& contour) {
    const auto info = infos_.find(&contour);
    const ContourList::iterator where = info->second.where;
    infos_.erase(info);
    contours_.erase(where);
  }

  void Place(FloatNode& node, const SegmentKey& key, FloatContour& contour) {
    std::vector<FloatNode*>& slots = lines_[key];
    placements_[&node] = Placement{key, &contour, slots.size()};
    slots.push_back(&node);
  }

  void Unplace(const FloatNode& node) {
    const auto placement = placements_.find(&node);
    if (placement == placements_.end()) {
      return;
    }
    const auto line = lines_.find(placement->second.key);
    std::vector<FloatNode*>& slots = line->second;
    const std::size_t slot = placement->second.slot;
    slots[slot] = slots.back();
    placements_.at(slots[slot]).slot = slot;
    slots.pop_back();
    if (slots.empty()) {
      lines_.erase(line);
    }
    placements_.erase(&node);
  }

  // Files an indexed node under `contour` and its orientation.
  void Rehome(FloatNode& node, FloatContour& contour) {
    const auto placement = placements_.find(&node);
    if (placement == placements_.end()) {
      return;
    }
    placement->second.contour = &contour;
    if (placement->second.key.orientation != contour.orientation) {
      SegmentKey key = placement->second.key;
      key.orientation = contour.orientation;
      Unplace(node);
      Place(node, key, contour);
    }
  }

  void Index(FloatContour& contour) {
    FloatPoint p{contour.start_x, contour.start_y};
    for (FloatNode* node = contour.first.get(); node != nullptr; node = node->next.get()) {
      Spend(1);
      const FloatPoint q = node->EndPoint();
      if (node->kind == FloatNode::kLine && IsComparable(p) && IsComparable(q)) {
        Place(*node, KeyOf(p, q, contour.orientation), contour);
      }
      p = q;
    }
  }

  void Unindex(const FloatContour& contour) {
    for (const FloatNode* node = contour.first.get(); node != nullptr; node = node->next.get()) {
      Spend(1);
      Unplace(*node);
    }
  }

  ContourList& contours_;
  StepBudget& budget_;
  std::unordered_map<SegmentKey, std::vector<FloatNode*>, SegmentKeyHash> lines_;
  std::unordered_map<const FloatNode*, Placement> placements_;
  std::unordered_map<const FloatContour*, ContourInfo> infos_;
  std::uint64_t next_rank_ = 0;
  FloatContour* next_ = nullptr;  // the contour to process next
};

// A contour as the upward-ray test reads it, with, for every node, the
// nearest earlier node whose end lies at another x: so that a ray through a
// vertex is decided without walking the contour each time.
class RayView {
 public:
  explicit RayView(const FloatContour& contour) { Build(contour); }

  void Build(const FloatContour& contour) {
    first_ = contour.first.get();
    start_ = FloatPoint{contour.start_x, contour.start_y};
    nodes_.clear();
    end_x_.clear();
    end_y_.clear();
    min_x_ = max_x_ = start_.x;
    max_y_ = start_.y;
    prunable_ = IsComparable(start_);
    for (const FloatNode* node = first_; node != nullptr; node = node->next.get()) {
      const FloatPoint end = node->EndPoint();
      nodes_.push_back(node);
      end_x_.push_back(end.x);
      end_y_.push_back(end.y);
      prunable_ = prunable_ && IsComparable(end);
      min_x_ = std::min(min_x_, end.x);
      max_x_ = std::max(max_x_, end.x);
      max_y_ = std::max(max_y_, end.y);
    }
    const std::size_t count = nodes_.size();
    earlier_other_x_.assign(count, 0);
    std::size_t from = count;
    for (std::size_t i = 0; i < count; ++i) {
      if (end_x_[(i + count - 1) % count] != end_x_[i]) {
        from = i;
        break;
      }
    }
    if (from == count) {
      return;  // every end at one x: no ray meets a vertex of a sloped segment
    }
    for (std::size_t k = 0; k < count; ++k) {
      const std::size_t i = (from + k) % count;
      const std::size_t before = (i + count - 1) % count;
      earlier_other_x_[i] = end_x_[before] != end_x_[i] ? before : earlier_other_x_[before];
    }
  }

  // False when the ray from (qx, qy) upwards crosses no segment for sure.
  bool MayCross(float qx, float qy) const {
    return !prunable_ || (qx >= min_x_ && qx <= max_x_ && max_y_ > qy);
  }
  // Whether the bounds below hold every point (none compares unordered).
  bool Prunable() const { return prunable_; }
  float MinX() const { return min_x_; }
  float MaxX() const { return max_x_; }

  std::size_t NodeCount() const { return nodes_.size(); }

  // CrossesRayUp of node k with its start point.
  bool Crosses(std::size_t k, float qx, float qy) const {
    const std::size_t count = nodes_.size();
    const float sx = k == 0 ? start_.x : end_x_[k - 1];
    const float sy = k == 0 ? start_.y : end_y_[k - 1];
    const float ex = end_x_[k];
    if (qx != sx) {
      // Most segments lie below the point or beside the ray.
      if ((!(sy > qy) && !(end_y_[k] > qy)) || (qx < sx && qx < ex) || (qx > sx && qx > ex)) {
        return false;
      }
      return nodes_[k]->CrossesRayUp(qx, qy, sx, sy, first_);
    }
    // The ray meets the start vertex: it crosses when the contour passes
    // from one side of it to the other.
    if (!(sy > qy) && !(end_y_[k] > qy)) {
      return false;
    }
    if (sx == ex) {
      return false;
    }
    const int after = ex > sx ? 1 : -1;
    const std::size_t two_before = (k + 2 * count - 2) % count;
    const std::size_t other = end_x_[two_before] != sx ? two_before : earlier_other_x_[two_before];
    const int before = end_x_[other] < sx ? 1 : -1;
    return before == after;
  }

 private:
  const FloatNode* first_ = nullptr;
  FloatPoint start_;
  std::vector<const FloatNode*> nodes_;
  std::vector<float> end_x_;
  std::vector<float> end_y_;
  std::vector<std::size_t> earlier_other_x_;
  float min_x_ = 0;
  float max_x_ = 0;
  float max_y_ = 0;
  bool prunable_ = false;  // no point that compares unordered
};

// The contours whose x span holds a given x, found without looking at the
// others: the spans sorted by their left ends, under a tree that holds the
// largest right end of every run of them.
class SpanIndex {
 public:
  struct Span {
    float low;
    float high;
    std::size_t id;
  };

  explicit SpanIndex(std::vector<Span> spans) : spans_(std::move(spans)) {
    std::sort(spans_.begin(), spans_.end(),
              [](const Span& a, const Span& b) { return a.low < b.low; });
    while (leaves_ < spans_.size()) {
      leaves_ *= 2;
    }
    high_.assign(2 * leaves_, -std::numeric_limits<float>::infinity());
    for (std::size_t i = 0; i < spans_.size(); ++i) {
      high_[leaves_ + i] = spans_[i].high;
    }
    for (std::size_t node = leaves_; node-- > 1;) {
      high_[node] = std::max(high_[2 * node], high_[2 * node + 1]);
    }
  }

  // Calls visit(id) for every span with low <= x <= high, a step spent for
  // every part of the tree looked at.
  template <typename Visit>
  void ForEachHolding(float x, StepBudget& budget, Visit visit) const {
    // The spans that begin at or before x.
    const std::size_t begun = static_cast<std::size_t>(
        std::upper_bound(spans_.begin(), spans_.end(), x,
                         [](float value, const Span& span) { return value < span.low; }) -
        spans_.begin());
    if (begun == 0) {
      return;
    }
    struct Part {
      std::size_t node;
      std::size_t first;  // the first leaf under it
      std::size_t width;  // its leaves
    };
    std::vector<Part> parts{{1, 0, leaves_}};
    while (!parts.empty()) {
      const Part part = parts.back();
      parts.pop_back();
      budget.Spend(1);
      if (part.first >= begun || high_[part.node] < x) {
        continue;
      }
      if (part.width == 1) {
        visit(spans_[part.first].id);
        continue;
      }
      const std::size_t half = part.width / 2;
      parts.push_back({2 * part.node + 1, part.first + half, half});
      parts.push_back({2 * part.node, part.first, half});
    }
  }

 private:
  std::vector<Span> spans_;  // by left end
  std::size_t leaves_ = 1;   // a power of two, at least the spans
  std::vector<float> high_;  // the tree, leaves from leaves_ on
};

}  // namespace

void OrientByNesting(ContourList& contours, StepBudget& budget) {
  std::vector<FloatContour*> order;
  std::vector<RayView> views;
  order.reserve(contours.size());
  views.reserve(contours.size());
  for (const auto& contour : contours) {
    budget.Spend(contour->NodeCount() + 1);
    order.push_back(contour.get());
    views.emplace_back(*contour);
  }
  // Only the contours whose bounds a ray may cross are looked at: those with
  // a point that compares unordered always, the others through their x span.
  // Turning a contour around keeps its bounds.
  std::vector<SpanIndex::Span> spans;
  std::vector<std::size_t> unbounded;
  for (std::size_t e = 0; e < views.size(); ++e) {
    if (views[e].Prunable()) {
      spans.push_back({views[e].MinX(), views[e].MaxX(), e});
    } else {
      unbounded.push_back(e);
    }
  }
  const SpanIndex index(std::move(spans));
  for (std::size_t c = 0; c < order.size(); ++c) {
    FloatContour& contour = *order[c];
    FloatPoint top{contour.start_x, contour.start_y};
    float ymax = contour.start_y;
    for (const FloatNode* node = contour.first.get(); node != nullptr; node = node->next.get()) {
      if (node->MaxY() > ymax) {
        ymax = node->MaxY();
        top = node->TopPoint();
      }
    }
    bool even = true;
    const auto count_crossings = [&](std::size_t e) {
      budget.Spend(1);
      if (e == c || !views[e].MayCross(top.x, top.y)) {
        return;
      }
      budget.Spend(views[e].NodeCount());
      for (std::size_t k = 0; k < views[e].NodeCount(); ++k) {
        if (views[e].Crosses(k, top.x, top.y)) {
          even = !even;
        }
      }
    };
    index.ForEachHolding(top.x, budget, count_crossings);
    for (const std::size_t e : unbounded) {
      count_crossings(e);
    }
    if (even ? contour.orientation < 0 : contour.orientation > 0) {
      contour.Reverse();
      views[c].Build(contour);
    }
  }
}

void RemoveSharedEdges(ContourList& contours, StepBudget& budget) {
  SharedEdgeRemover(contours, budget).Run();
}

}  // namespace captrix
