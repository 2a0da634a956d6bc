#include "engine/masks/scan_converter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <new>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/text_exception.h"

namespace captrix {
namespace {

// A crossing heap that is empty reads as this x.
constexpr double kNoCrossing = 1e6;

struct ScanEdge {
  double x0, y0, x1, y1;
};

// A run of edges monotone in y, kept from low y to high y; `front` is the
// first edge not yet passed by the scan.
struct EdgeChain {
  std::uint32_t front;
  std::uint32_t end;
};

bool IsInteger(double value) {
  return value == std::floor(value);
}

void NudgeAxis(double& coordinate, double& delta) {
  if (IsInteger(coordinate)) {
    coordinate += kScanNudge;
    delta -= kScanNudge;
  }
  if (IsInteger(coordinate + delta)) {
    delta += kScanNudge;
  }
}

class ScanConversion {
 public:
  ScanConversion(OutlineContours& contours, DistanceGrid& grid, double inside_cap,
                 double outside_cap)
      : contours_(contours), grid_(grid), inside_cap_(inside_cap), outside_cap_(outside_cap) {}

  void Run() {
    if (contours_.NodeCount() < 1) {
      throw Errors(Errors::kBadParameter);
    }
    edges_.reserve(contours_.NodeCount());
    for (OutlineNode& node : contours_.Nodes()) {
      NudgeAxis(node.x, node.dx);
      NudgeAxis(node.y, node.dy);
    }
    for (const OutlineContour& contour : contours_.Contours()) {
      BuildChains(contour);
    }
    if (chains_.empty()) {
      throw Errors(Errors::kBadParameter);
    }
    crossings_.reserve(chains_.size());
    std::int32_t row = 0;
    for (; row < grid_.Height() && !chains_.empty(); ++row) {
      ScanRow(row);
    }
    for (; row < grid_.Height(); ++row) {
      FillRow(row, 0, grid_.Width(), true);
    }
  }

 private:
  // Splits a contour into monotone chains, starting at its lowest node (the
  // first met on ties) so that no chain wraps around the start.
  void BuildChains(const OutlineContour& contour) {
    const auto nodes = contours_.Nodes();
    std::uint32_t lowest = contour.first;
    std::uint32_t at = contour.first;
    for (std::uint32_t k = 1; k < contour.node_count; ++k) {
      at = nodes[at].next;
      if (nodes[at].y < nodes[lowest].y) {
        lowest = at;
      }
    }
    at = lowest;
    auto chain_start = static_cast<std::uint32_t>(edges_.size());
    bool chain_downward = false;
    for (std::uint32_t k = 0; k < contour.node_count; ++k) {
      const OutlineNode& node = nodes[at];
      const bool downward = node.dy < 0;
      if (k > 0 && downward != chain_downward) {
        AddChain(chain_start, chain_downward);
        chain_start = static_cast<std::uint32_t>(edges_.size());
      }
      chain_downward = downward;
      const ScanEdge edge{node.x, node.y, node.x + node.dx, node.y + node.dy};
      if (IsInteger(edge.y0) || IsInteger(edge.y1)) {
        throw Errors(Errors::kFatal);
      }
      edges_.push_back(edge);
      at = node.next;
    }
    AddChain(chain_start, chain_downward);
  }

  // The edges from `start` on form a chain; a downward one was walked from
  // high y to low y and is turned around.
  void AddChain(std::uint32_t start, bool downward) {
    const auto end = static_cast<std::uint32_t>(edges_.size());
    if (downward) {
      std::reverse(edges_.begin() + start, edges_.begin() + end);
    }
    chains_.push_back(EdgeChain{start, end});
  }

  void ScanRow(std::int32_t row) {
    const double y = static_cast<double>(row + grid_.Bottom());
    crossings_.clear();
    for (EdgeChain& chain : chains_) {
      while (chain.front < chain.end && edges_[chain.front].y0 < y && edges_[chain.front].y1 < y) {
        ++chain.front;
      }
      if (chain.front < chain.end) {
        const ScanEdge& edge = edges_[chain.front];
        if ((y - edge.y0) * (y - edge.y1) < 0) {
          if (crossings_.size() == chains_.size()) {
            throw Errors(Errors::kFatal);
          }
          crossings_.push_back(edge.x0 + (y - edge.y0) * (edge.x1 - edge.x0) / (edge.y1 - edge.y0));
          std::push_heap(crossings_.begin(), crossings_.end(), std::greater<>());
        }
      }
    }
    if (crossings_.size() % 2 != 0) {
      throw Errors(Errors::kFatal);
    }
    const double left = grid_.Left();
    bool outside = crossings_.empty() ? left < kNoCrossing : left < crossings_.front();
    std::int32_t i = 0;
    while (!crossings_.empty()) {
      std::pop_heap(crossings_.begin(), crossings_.end(), std::greater<>());
      const double crossing = crossings_.back();
      crossings_.pop_back();
      std::int32_t run_end = i;
      while (run_end < grid_.Width() && left + run_end < crossing) {
        ++run_end;
      }
      FillRow(row, i, run_end, outside);
      i = run_end;
      outside = !outside;
    }
    FillRow(row, i, grid_.Width(), outside);
    std::erase_if(chains_, [](const EdgeChain& chain) { return chain.front == chain.end; });
  }

  void FillRow(std::int32_t row, std::int32_t from, std::int32_t to, bool outside) {
    if (from >= to) {
      return;
    }
    const std::uint32_t begin = grid_.Index(from, row);
    const std::uint32_t end = grid_.Index(to - 1, row) + 1;
    std::fill(grid_.Outside().begin() + begin, grid_.Outside().begin() + end, outside ? 1 : 0);
    std::fill(grid_.Distance().begin() + begin, grid_.Distance().begin() + end,
              outside ? outside_cap_ : inside_cap_);
  }

  OutlineContours& contours_;
  DistanceGrid& grid_;
  double inside_cap_;
  double outside_cap_;
  std::vector<ScanEdge> edges_;
  std::vector<EdgeChain> chains_;
  std::vector<double> crossings_;  // a min-heap, one place per chain
};

}  // namespace

void ScanConvert(OutlineContours& contours, DistanceGrid& grid, double inside_cap,
                 double outside_cap) {
  // Whatever goes wrong, the working storage is released and the failure
  // reported as a text exception without a message.
  try {
    ScanConversion(contours, grid, inside_cap, outside_cap).Run();
  } catch (const Errors&) {
    throw TextException("");
  } catch (const std::bad_alloc&) {
    throw TextException("");
  }
}

}  // namespace captrix
