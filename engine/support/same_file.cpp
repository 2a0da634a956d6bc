#include "engine/support/same_file.h"

#include <filesystem>
#include <system_error>

namespace captrix {

std::string FilePlace(const std::string& path) {
  if (path.empty()) {
    return {};
  }
  std::error_code error;
  const std::filesystem::path rooted = std::filesystem::absolute(path, error);
  if (error) {
    return std::filesystem::path(path).lexically_normal().string();
  }
  // weakly_canonical resolves the part that exists and keeps the rest as
  // written, normalised.
  std::filesystem::path place = std::filesystem::weakly_canonical(rooted, error);
  if (error) {
    place = rooted.lexically_normal();
  }
  return place.string();
}

bool IsSameFile(const std::string& path, const std::string& other) {
  if (path.empty() || other.empty()) {
    return false;
  }
  std::error_code error;
  if (std::filesystem::exists(path, error) && std::filesystem::exists(other, error)) {
    return std::filesystem::equivalent(path, other, error) && !error;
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
