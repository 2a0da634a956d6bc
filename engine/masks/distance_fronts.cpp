#include "engine/masks/distance_fronts.h"

#include <cmath>
#include <iterator>
#include <vector>

namespace captrix {
namespace {

constexpr std::uint32_t kNone = 0xFFFFFFFF;

// The distance a straddling point gets when its projection falls outside
// its edge; the vertex seeds and the wavefronts improve on it.
constexpr double kFarSeed = 2;

// Lattice coordinates beyond this are far outside any grid.
constexpr double kLatticeLimit = 1e9;

// A cell on a front: its nearest edge so far (the node the edge starts at)
// and the squared distance to it.
struct FrontRecord {
  std::uint32_t link;
  std::uint32_t edge;
  std::uint32_t cell;
  std::int32_t x;
  std::int32_t y;
  double squared_distance;
};

struct RecordList {
  std::uint32_t head = kNone;
  std::uint32_t tail = kNone;
  bool Empty() const { return head == kNone; }
};

struct Candidate {
  double squared_distance;
  std::uint32_t edge;
};

struct Offset {
  std::int32_t dx;
  std::int32_t dy;
};

// Left, right, below, above, lower left, upper right, upper left, lower right.
constexpr Offset kNeighbours[8] = {{-1, 0},  {1, 0}, {0, -1}, {0, 1},
                                   {-1, -1}, {1, 1}, {-1, 1}, {1, -1}};

double Squared(double v) {
  return v * v;
}

// floor(v) as an integer, or false when v lies far off the lattice.
bool FloorToLattice(double v, std::int64_t& out) {
  if (!(v > -kLatticeLimit && v < kLatticeLimit)) {
    return false;
  }
  out = static_cast<std::int64_t>(std::floor(v));
  return true;
}

class DistanceFronts {
 public:
  DistanceFronts(const OutlineContours& contours, DistanceGrid& grid, double inside_cap,
                 double outside_cap)
      : contours_(contours),
        nodes_(contours.Nodes()),
        grid_(grid),
        outside_(grid.Outside()),
        distance_(grid.Distance()),
        nearest_(grid.CellCount(), kNone),
        inside_cap_(inside_cap),
        outside_cap_(outside_cap) {
    records_.reserve(4 * (static_cast<std::size_t>(grid.Width()) + grid.Height()));
    for (std::size_t n = 0; n < std::size(kNeighbours); ++n) {
      neighbour_steps_[n] = kNeighbours[n].dx + std::int64_t{kNeighbours[n].dy} * grid.Width();
    }
  }

  void Run() {
    for (const OutlineContour& contour : contours_.Contours()) {
      std::uint32_t at = contour.first;
      for (std::uint32_t k = 0; k < contour.node_count; ++k, at = nodes_[at].next) {
        SeedEdge(at);
      }
    }
    for (const OutlineContour& contour : contours_.Contours()) {
      std::uint32_t at = contour.first;
      for (std::uint32_t k = 0; k < contour.node_count; ++k, at = nodes_[at].next) {
        SeedVertex(at);
      }
    }
    RunFront<false>(outside_front_, outside_cap_);
    RunFront<true>(inside_front_, inside_cap_);
  }

 private:
  // Seeds the lattice points on either side of the edge's line, column by
  // column for a shallow edge, row by row for a steep one.
  void SeedEdge(std::uint32_t edge) {
    const OutlineNode& node = nodes_[edge];
    const double x1 = node.x + node.dx;
    const double y1 = node.y + node.dy;
    if (std::abs(node.dy) <= std::abs(node.dx)) {
      if (node.dx == 0) {
        return;
      }
      const double from =
          std::max(std::ceil(std::min(node.x, x1)), static_cast<double>(grid_.Left()));
      const double to = std::min(std::floor(std::max(node.x, x1)),
                                 static_cast<double>(grid_.Left()) + grid_.Width() - 1);
      for (double x = from; x <= to; ++x) {
        std::int64_t y = 0;
        if (FloorToLattice(node.y + (x - node.x) * node.dy / node.dx, y)) {
          const auto column = static_cast<std::int64_t>(x);
          SeedFromEdge(column, y, edge);
          SeedFromEdge(column, y + 1, edge);
        }
      }
    } else {
      const double from =
          std::max(std::ceil(std::min(node.y, y1)), static_cast<double>(grid_.Bottom()));
      const double to =
          std::min(std::floor(std::max(node.y, y1)), static_cast<double>(grid_.Top()) - 1);
      for (double y = from; y <= to; ++y) {
        std::int64_t x = 0;
        if (FloorToLattice(node.x + (y - node.y) * node.dx / node.dy, x)) {
          const auto row = static_cast<std::int64_t>(y);
          SeedFromEdge(x, row, edge);
          SeedFromEdge(x + 1, row, edge);
        }
      }
    }
  }

  void SeedFromEdge(std::int64_t x, std::int64_t y, std::uint32_t edge) {
    const OutlineNode& node = nodes_[edge];
    const double ax = static_cast<double>(x) - node.x;
    const double ay = static_cast<double>(y) - node.y;
    const double t = node.dx * ax + node.dy * ay;
    const double distance = (t >= 0 && t <= node.squared_length)
                                ? std::abs(node.dy * ax - node.dx * ay) / node.length
                                : kFarSeed;
    Seed(x, y, edge, distance);
  }

  // Seeds the four lattice points around the vertex where edge E' (from the
  // previous node) ends and edge E (from this node) starts, with the nearer
  // of the two edges where the point projects onto them.
  void SeedVertex(std::uint32_t edge) {
    const OutlineNode& v = nodes_[edge];
    const std::uint32_t previous_edge = v.prev;
    const OutlineNode& a = nodes_[previous_edge];
    if (!(std::abs(v.x) < kLatticeLimit && std::abs(v.y) < kLatticeLimit)) {
      return;
    }
    // Integer parts as the lattice takes them: truncation of v + 65536.
    const std::int64_t fx = static_cast<std::int64_t>(v.x + 65536.0) - 65536;
    const std::int64_t fy = static_cast<std::int64_t>(v.y + 65536.0) - 65536;
    const std::int64_t points[4][2] = {{fx, fy}, {fx, fy + 1}, {fx + 1, fy + 1}, {fx + 1, fy}};
    for (const auto& point : points) {
      const double px = static_cast<double>(point[0]);
      const double py = static_cast<double>(point[1]);
      const double c = v.dy * (px - v.x) - v.dx * (py - v.y);
      const double t = v.dx * (px - v.x) + v.dy * (py - v.y);
      const double c_prev = a.dy * (px - a.x) - a.dx * (py - a.y);
      const double t_prev = a.dx * (px - a.x) + a.dy * (py - a.y);
      const bool on_edge = c == 0 && t >= 0 && t <= v.squared_length;
      const bool on_previous = c_prev == 0 && t_prev >= 0 && t_prev <= a.squared_length;
      if (on_edge || on_previous) {
        Seed(point[0], point[1], c == 0 ? edge : previous_edge, 0);
        continue;
      }
      if (!(t_prev >= 0 && t <= v.squared_length)) {
        continue;
      }
      const bool before_edge = t < 0;
      const bool past_previous = t_prev > a.squared_length;
      if (before_edge && past_previous) {
        Seed(point[0], point[1], edge, std::sqrt(Squared(px - v.x) + Squared(py - v.y)));
      } else if (before_edge) {
        Seed(point[0], point[1], previous_edge, std::abs(c_prev) / a.length);
      } else if (past_previous) {
        Seed(point[0], point[1], edge, std::abs(c) / v.length);
      } else {
        const double to_previous = std::abs(c_prev) / a.length;
        const double to_edge = std::abs(c) / v.length;
        if (to_previous <= to_edge) {
          Seed(point[0], point[1], previous_edge, to_previous);
        } else {
          Seed(point[0], point[1], edge, to_edge);
        }
      }
    }
  }

  // A seed replaces a cell's record only when nearer; a cell without a
  // record gets one on the front of its side.
  void Seed(std::int64_t x, std::int64_t y, std::uint32_t edge, double distance) {
    std::uint32_t cell = 0;
    if (!grid_.IndexOf(x, y, cell)) {
      return;
    }
    const std::uint32_t existing = nearest_[cell];
    if (existing != kNone) {
      if (distance < distance_[cell]) {
        distance_[cell] = distance;
        records_[existing].edge = edge;
        records_[existing].squared_distance = distance * distance;
      }
      return;
    }
    const std::uint32_t record = NewRecord(edge, cell, static_cast<std::int32_t>(x),
                                           static_cast<std::int32_t>(y), distance * distance);
    nearest_[cell] = record;
    distance_[cell] = distance;
    PushFront(outside_[cell] != 0 ? outside_front_ : inside_front_, record);
  }

  // Spreads one side's front ring by ring: in ring k every record within k
  // of its edge hands its edge to its neighbours on the same side, then its
  // cell takes its distance; the others wait for a later ring.
  template <bool kInside>
  void RunFront(RecordList& front, double cap) {
    const std::uint8_t side = kInside ? 0 : 1;
    const double squared_limit = Squared(cap - 1);
    RecordList next_ring;
    for (double k = 1; !front.Empty(); ++k) {
      const double ring = k * k;
      while (!front.Empty()) {
        const std::uint32_t index = PopFront(front);
        const FrontRecord record = records_[index];
        if (record.squared_distance > ring) {
          PushFront(next_ring, index);
          continue;
        }
        const std::int32_t i = record.x - grid_.Left();
        const std::int32_t j = record.y - grid_.Bottom();
        // Only cells on the grid's rim need their neighbours checked.
        const bool rim = i < 1 || j < 1 || i >= grid_.Width() - 1 || j >= grid_.Height() - 1;
        for (std::size_t n = 0; n < std::size(kNeighbours); ++n) {
          const Offset& offset = kNeighbours[n];
          if (rim) {
            const std::int32_t ni = i + offset.dx;
            const std::int32_t nj = j + offset.dy;
            if (ni < 0 || nj < 0 || ni >= grid_.Width() || nj >= grid_.Height()) {
              continue;
            }
          }
          const auto cell = static_cast<std::uint32_t>(static_cast<std::int64_t>(record.cell) +
                                                       neighbour_steps_[n]);
          if (outside_[cell] != side) {
            continue;
          }
          const double px = record.x + offset.dx;
          const double py = record.y + offset.dy;
          const std::uint32_t neighbour = nearest_[cell];
          if (neighbour != kNone) {
            if (records_[neighbour].edge != record.edge) {
              const Candidate candidate =
                  kInside ? InsideRule(px, py, record.edge) : OutsideRule(px, py, record.edge);
              if (candidate.squared_distance < records_[neighbour].squared_distance) {
                records_[neighbour].squared_distance = candidate.squared_distance;
                records_[neighbour].edge = candidate.edge;
              }
            }
            continue;
          }
          if (distance_[cell] < cap) {
            continue;  // finalised in an earlier ring
          }
          const Candidate candidate =
              kInside ? InsideRule(px, py, record.edge) : OutsideRule(px, py, record.edge);
          // A cell at or beyond the cap that was finalised already (possible
          // only for caps of 2 and less, below the seeds' distances) is
          // reopened only for a nearer edge, or two cells would hand each
          // other new records forever. Nearer as finalised distances are
          // compared: the square of a square root can fall short of the
          // squared distance it came from.
          if (candidate.squared_distance >= squared_limit ||
              std::sqrt(candidate.squared_distance) >= distance_[cell]) {
            continue;
          }
          const std::uint32_t added = NewRecord(candidate.edge, cell, record.x + offset.dx,
                                                record.y + offset.dy, candidate.squared_distance);
          nearest_[cell] = added;
          if (kInside && candidate.squared_distance < ring) {
            Append(front, added);
          } else {
            PushFront(next_ring, added);
          }
        }
        distance_[record.cell] = std::sqrt(record.squared_distance);
        nearest_[record.cell] = kNone;
        Free(index);
      }
      front = next_ring;
      next_ring = RecordList{};
    }
  }

  // Squared distance to the edge as a segment.
  Candidate OutsideRule(double px, double py, std::uint32_t edge) const {
    const OutlineNode& node = nodes_[edge];
    const double ax = px - node.x;
    const double ay = py - node.y;
    const double t = node.dx * ax + node.dy * ay;
    if (t < 0) {
      return {ax * ax + ay * ay, edge};
    }
    if (t > node.squared_length) {
      return {Squared(ax - node.dx) + Squared(ay - node.dy), edge};
    }
    return {Squared(node.dy * ax - node.dx * ay) / node.squared_length, edge};
  }

  // Squared distance to the edge's line where the point projects onto it;
  // beyond an end the neighbouring edge is tried, and a point beyond both
  // edges at a vertex takes the larger of the two line distances.
  Candidate InsideRule(double px, double py, std::uint32_t edge) const {
    for (std::size_t steps = 0;; ++steps) {
      const OutlineNode& node = nodes_[edge];
      const double t = node.dx * (px - node.x) + node.dy * (py - node.y);
      const double perpendicular = Perpendicular(px, py, node);
      // A closed contour always has an edge that takes the point; the bound
      // only guards against contours worn down to nothing by rounding.
      if ((t >= 0 && t <= node.squared_length) || steps > nodes_.size()) {
        return {perpendicular, edge};
      }
      const std::uint32_t other = t < 0 ? node.prev : node.next;
      const OutlineNode& neighbour = nodes_[other];
      const double other_t = neighbour.dx * (px - neighbour.x) + neighbour.dy * (py - neighbour.y);
      if (t < 0 ? other_t <= neighbour.squared_length : other_t >= 0) {
        edge = other;
        continue;
      }
      const double other_perpendicular = Perpendicular(px, py, neighbour);
      return perpendicular >= other_perpendicular ? Candidate{perpendicular, edge}
                                                  : Candidate{other_perpendicular, other};
    }
  }

  static double Perpendicular(double px, double py, const OutlineNode& node) {
    return Squared(node.dy * (px - node.x) - node.dx * (py - node.y)) / node.squared_length;
  }

  std::uint32_t NewRecord(std::uint32_t edge, std::uint32_t cell, std::int32_t x, std::int32_t y,
                          double squared_distance) {
    std::uint32_t index = free_;
    if (index != kNone) {
      free_ = records_[index].link;
    } else {
      index = static_cast<std::uint32_t>(records_.size());
      records_.emplace_back();
    }
    records_[index] = FrontRecord{kNone, edge, cell, x, y, squared_distance};
    return index;
  }

  void Free(std::uint32_t index) {
    records_[index].link = free_;
    free_ = index;
  }

  void PushFront(RecordList& list, std::uint32_t index) {
    records_[index].link = list.head;
    list.head = index;
    if (list.tail == kNone) {
      list.tail = index;
    }
  }

  void Append(RecordList& list, std::uint32_t index) {
    records_[index].link = kNone;
    if (list.tail == kNone) {
      list.head = index;
    } else {
      records_[list.tail].link = index;
    }
    list.tail = index;
  }

  std::uint32_t PopFront(RecordList& list) {
    const std::uint32_t index = list.head;
    list.head = records_[index].link;
    if (list.head == kNone) {
      list.tail = kNone;
    }
    return index;
  }

  const OutlineContours& contours_;
  std::span<const OutlineNode> nodes_;
  DistanceGrid& grid_;
  std::span<std::uint8_t> outside_;
  std::span<double> distance_;
  std::vector<std::uint32_t> nearest_;  // each cell's record on a front, or kNone
  std::vector<FrontRecord> records_;
  std::int64_t neighbour_steps_[8] = {};  // index steps to the neighbours, in kNeighbours order
  std::uint32_t free_ = kNone;
  RecordList outside_front_;
  RecordList inside_front_;
  double inside_cap_;
  double outside_cap_;
};

}  // namespace

void ComputeDistances(const OutlineContours& contours, DistanceGrid& grid, double inside_cap,
                      double outside_cap) {
  DistanceFronts(contours, grid, inside_cap, outside_cap).Run();
}

}  // namespace captrix
