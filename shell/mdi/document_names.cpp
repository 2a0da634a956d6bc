/*
 * Builds the name shown for a document's file. Each path is split into steps from the file name
 * backwards, and the name keeps just enough trailing steps to differ from every other file with
 * the same name. ShownFileName gathers those other paths from the visible MDI children.
 */
#include "shell/mdi/document_names.h"

#include <QMdiSubWindow>
#include <algorithm>
#include <vector>

#include "engine/support/path_parts.h"
#include "engine/support/same_file.h"
#include "shell/mdi/document_window.h"
#include "shell/mdi/main_screen.h"

namespace captrix {
namespace {

// The steps of `path` from its file name back to its root; a rooted
// path's last step is empty, which joins as the leading separator.
std::vector<std::string_view> StepsBackwards(std::string_view path) {
  std::vector<std::string_view> steps;
  std::size_t end = path.size();
  while (true) {
    std::size_t start = end;
    while (start > 0 && !IsPathSeparator(path[start - 1])) {
      --start;
    }
    const std::string_view step = path.substr(start, end - start);
    // Empty steps from doubled or trailing separators are dropped, but the one at the very start
    // is kept so that a rooted path keeps its leading separator: "/news/a.rgn" gives "a.rgn",
    // "news", "".
    if (!step.empty() || start == 0) {
      steps.push_back(step);
    }
    if (start == 0) {
      return steps;
    }
    end = start - 1;
  }
}

}  // namespace

std::string DistinctFileName(const std::string& path, std::span<const std::string> others) {
  const std::vector<std::string_view> steps = StepsBackwards(path);
  std::size_t shown = 1;
  for (const std::string& other : others) {
    const std::vector<std::string_view> other_steps = StepsBackwards(other);
    // Only paths ending in the identical file name, compared exactly, can be confused with this
    // one.
    if (other_steps.front() != steps.front() || IsSameFile(path, other)) {
      continue;
    }
    // One step more than the two names share from the end.
    const auto [mine, theirs] = std::ranges::mismatch(steps, other_steps);
    // For example, "x/news/a.rgn" and "y/sport/a.rgn" share one step, so two steps are shown:
    // "news/a.rgn".
    shown = std::max(shown, static_cast<std::size_t>(mine - steps.begin()) + 1);
  }
  // When every step is needed, the path is returned as given, with its own separators.
  if (shown >= steps.size()) {
    return path;
  }
  std::string name(steps[shown - 1]);
  // The kept steps are joined with '/', whatever separator the path used.
  for (std::size_t step = shown - 1; step-- > 0;) {
    name += '/';
    name += steps[step];
  }
  return name;
}

std::string ShownFileName(const QWidget* window, const std::string& path) {
  const TMainScreen* screen = MainScreen();
  if (screen == nullptr) {
    return std::string(PathFileName(path));
  }
  std::vector<std::string> others;
  for (const DocumentWindow* document : screen->Documents()) {
    const auto* child = qobject_cast<const QMdiSubWindow*>(document->parentWidget());
    if (document != window && child != nullptr && !child->isHidden()) {
      others.push_back(document->FilePath());
    }
  }
  return DistinctFileName(path, others);
}

}  // namespace captrix
