#include "engine/support/same_file.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace captrix {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxLinks = 40;  // as the system's own path look-up

// The steps of `path` after its root, in order.
std::vector<fs::path> Steps(const fs::path& path) {
  std::vector<fs::path> steps;
  for (const fs::path& step : path.relative_path()) {
    if (!step.empty()) {
      steps.push_back(step);
    }
  }
  return steps;
}

// The file a write to the rooted `path` reaches: every symbolic link on the
// way followed, a dangling one too (writing through it makes its target),
// a link to a link as far as it goes, "." and ".." taken where they stand.
// Nothing when the links go round.
std::optional<fs::path> Resolve(const fs::path& path) {
  fs::path place = path.root_path();
  // The steps still to walk, the next one last.
  std::vector<fs::path> pending = Steps(path);
  std::reverse(pending.begin(), pending.end());
  int links = 0;
  std::error_code error;
  while (!pending.empty()) {
    const fs::path step = pending.back();
    pending.pop_back();
    if (step == ".") {
      continue;
    }
    if (step == "..") {
      place = place.parent_path();  // `place` holds no link: its parent is the folder above
      continue;
    }
    const fs::path next = place / step;
    if (!fs::is_symlink(fs::symlink_status(next, error))) {
      place = next;
      continue;
    }
    const fs::path target = fs::read_symlink(next, error);
    if (error || ++links > kMaxLinks) {
      return std::nullopt;
    }
    if (target.is_absolute()) {
      place = target.root_path();
    }
    std::vector<fs::path> target_steps = Steps(target);
    pending.insert(pending.end(), target_steps.rbegin(), target_steps.rend());
  }
  return place;
}

}  // namespace

std::string FilePlace(const std::string& path) {
  if (path.empty()) {
    return {};
  }
  std::error_code error;
  const fs::path rooted = fs::absolute(path, error);
  if (error) {
    return fs::path(path).lexically_normal().string();
  }
  const std::optional<fs::path> place = Resolve(rooted);
  return (place ? *place : rooted).lexically_normal().string();
}

bool IsSameFile(const std::string& path, const std::string& other) {
  if (path.empty() || other.empty()) {
    return false;
  }
  std::error_code error;
  if (fs::exists(path, error) && fs::exists(other, error)) {
    return fs::equivalent(path, other, error) && !error;
  }
  return FilePlace(path) == FilePlace(other);
}

std::string PlaceBeside(const std::string& file, const std::string& name) {
  const std::filesystem::path path(name);
  if (name.empty() || path.is_absolute() || file.empty()) {
    return name;
  }
  // Not normalised by its letters: ".." after a linked folder leads where
  // the link leads.
  const std::filesystem::path joined = std::filesystem::path(file).parent_path() / path;
  const std::filesystem::path last = joined.filename();
  if (last.empty() || last == "." || last == "..") {
    return FilePlace(joined.string());
  }
  return (std::filesystem::path(FilePlace(joined.parent_path().string())) / last).string();
}

}  // namespace captrix
