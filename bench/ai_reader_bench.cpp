// The clean-up of Illustrator paths on files made to keep it busy: the
// steps each takes and their time, to size the step budget, and whole files
// at the budget's end, which must be refused in about a second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/vector/ai_reader.h"
#include "engine/vector/contour_cleanup.h"

namespace captrix {
namespace {

using Path = std::vector<FloatPoint>;  // a start point, then the end of each line
using Paths = std::vector<Path>;       // in file order

// A big contour along whose bottom edge `count` small squares of its own
// orientation each share a side: every merge starts the walk of the grown
// contour again from its first node.
Paths MergeWalks(int count) {
  Paths paths;
  for (int i = 0; i < count; ++i) {
    const auto x = static_cast<float>(2 * i);
    paths.push_back({{x, -1}, {x + 1, -1}, {x + 1, 0}, {x, 0}, {x, -1}});
  }
  Path big{{0, 1}, {0, 0}};
  for (int i = 1; i <= 2 * count; ++i) {
    big.push_back({static_cast<float>(i), 0});
  }
  big.push_back({static_cast<float>(2 * count), 1});
  big.push_back({0, 1});
  paths.push_back(big);  // the newest: processed first
  return paths;
}

// A counter-clockwise contour whose highest point is the tip of a spike,
// with `count` spikes down from its bottom edge: once the top spike is cut
// the contour measures the other way, and after every later cut it is turned
// around again.
Paths TurningSpikes(int count) {
  const auto right = static_cast<float>(count + 1);
  Path path{{right, 10}, {1, 10}, {1, 20}, {1, 10}, {0, 10}, {0, 0}};
  for (int i = 1; i <= count; ++i) {
    const auto x = static_cast<float>(i);
    path.push_back({x, 0});
    path.push_back({x, -5});
    path.push_back({x, 0});
  }
  path.push_back({right, 0});
  path.push_back({right, 10});
  return {path};
}

// A string of `count` beads joined by bridges that the contour travels out
// and back: each cut splits off the rest of the string as a new contour.
Paths Beads(int count) {
  Path path{{0, 0}};
  for (int i = 0; i < count; ++i) {
    const auto x = static_cast<float>(2 * i);
    path.push_back({x + 1, 0});
    if (i + 1 < count) {
      path.push_back({x + 1, 0.5f});
      path.push_back({x + 2, 0.5f});
      path.push_back({x + 2, 0});
    }
  }
  for (int i = count - 1; i >= 0; --i) {
    const auto x = static_cast<float>(2 * i);
    path.push_back({x + 1, 1});
    path.push_back({x, 1});
    if (i > 0) {
      path.push_back({x, 0.5f});
      path.push_back({x - 1, 0.5f});
    }
  }
  path.push_back({0, 0});
  return {path};
}

// `count` concentric rings of `sides` sides: the ray from each top point
// crosses every ring around it.
Paths NestedRings(int count, int sides) {
  Paths paths;
  for (int r = 1; r <= count; ++r) {
    Path ring;
    for (int k = 0; k <= sides; ++k) {
      const double angle = 2 * 3.14159265358979 * (k % sides) / sides + 0.1;
      ring.push_back(
          {static_cast<float>(r * std::cos(angle)), static_cast<float>(r * std::sin(angle))});
    }
    paths.push_back(ring);
  }
  return paths;
}

// A page of outlined text: rows of letter-like contours of 24 nodes with a
// hole each, 2 * rows * columns contours.
Paths TextPage(int rows, int columns) {
  Paths paths;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const auto x = static_cast<float>(column * 12);
      const auto y = static_cast<float>(row * -20);
      Path outer;
      Path hole;
      for (int k = 0; k <= 24; ++k) {
        const double angle = 2 * 3.14159265358979 * (k % 24) / 24;
        outer.push_back({x + static_cast<float>(5 * std::cos(angle)),
                         y + static_cast<float>(8 * std::sin(angle))});
        hole.push_back({x + static_cast<float>(2 * std::cos(-angle)),
                        y + static_cast<float>(4 * std::sin(-angle))});
      }
      paths.push_back(outer);
      paths.push_back(hole);
    }
  }
  return paths;
}

// The contours the reader makes of `paths` before its clean-up.
ContourList Contours(const Paths& paths) {
  ContourList list;
  for (const Path& path : paths) {
    auto contour = std::make_unique<FloatContour>(path[0].x, path[0].y);
    for (std::size_t i = 1; i < path.size(); ++i) {
      contour->AppendNode(std::make_unique<FloatVector>(path[i].x, path[i].y));
    }
    if (contour->Validate()) {
      contour->ComputeOrientation();
      list.push_front(std::move(contour));
    }
  }
  return list;
}

std::string FileText(const Paths& paths) {
  std::string text;
  char line[64];
  for (const Path& path : paths) {
    for (std::size_t i = 0; i < path.size(); ++i) {
      std::snprintf(line, sizeof(line), "%.6f %.6f %s\n", static_cast<double>(path[i].x),
                    static_cast<double>(path[i].y), i == 0 ? "m" : "l");
      text += line;
    }
    text += "f\n";
  }
  return text;
}

enum Pattern { kMergeWalks, kTurningSpikes, kBeads, kNestedRings, kTextPage };

Paths Make(Pattern pattern, int size) {
  switch (pattern) {
    case kMergeWalks:
      return MergeWalks(size);
    case kTurningSpikes:
      return TurningSpikes(size);
    case kBeads:
      return Beads(size);
    case kNestedRings:
      return NestedRings(size, 32);
    case kTextPage:
      return TextPage(size, 100);
  }
  return {};
}

// The clean-up without a limit: its steps and the time of one step.
void BM_CleanUpSteps(benchmark::State& state) {
  const Paths paths = Make(static_cast<Pattern>(state.range(0)), static_cast<int>(state.range(1)));
  std::uint64_t steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ContourList list = Contours(paths);
    StepBudget budget(~std::uint64_t{0});
    state.ResumeTiming();
    RemoveSharedEdges(list, budget);
    OrientByNesting(list, budget);
    steps = budget.Spent();
    state.PauseTiming();
    list.clear();
    state.ResumeTiming();
  }
  state.counters["steps"] = static_cast<double>(steps);
  state.counters["ns_per_step"] =
      benchmark::Counter(static_cast<double>(steps) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CleanUpSteps)
    ->ArgNames({"pattern", "size"})
    ->Args({kMergeWalks, 2000})
    ->Args({kTurningSpikes, 2000})
    ->Args({kBeads, 2000})
    ->Args({kNestedRings, 400})
    ->Args({kTextPage, 80})
    ->Unit(benchmark::kMillisecond);

// A whole file through the reader: made big enough to run out of steps
// (refused with code 6), or a large ordinary page (read).
void BM_ReadFile(benchmark::State& state) {
  std::string text =
      FileText(Make(static_cast<Pattern>(state.range(0)), static_cast<int>(state.range(1))));
  std::int32_t code = -1;
  for (auto _ : state) {
    std::FILE* file = fmemopen(text.data(), text.size(), "r");
    AISymbolRef symbol;
    code = LoadAISymbolFile(file, symbol);
    std::fclose(file);
  }
  state.counters["code"] = code;
  state.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_ReadFile)
    ->ArgNames({"pattern", "size"})
    ->Args({kMergeWalks, 40000})
    ->Args({kTurningSpikes, 40000})
    ->Args({kBeads, 40000})
    ->Args({kNestedRings, 4000})
    ->Args({kTextPage, 82})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace captrix
