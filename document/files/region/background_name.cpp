#include "document/files/region/background_name.h"

#include <algorithm>

#include "document/streams/stream_records.h"
#include "engine/support/path_parts.h"
#include "platform/base/ascii.h"

namespace captrix {
namespace {

// The length of the folder part of `path`, up to and including the last
// separator or drive colon.
std::size_t FolderLength(std::string_view path) {
  return static_cast<std::size_t>(SplitPath(path).name);
}

// Equal folders: ASCII letters in either case, either separator.
bool SameFolder(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return AsciiLower(x) == AsciiLower(y) || (IsPathSeparator(x) && IsPathSeparator(y));
  });
}

}  // namespace

std::string StoredBackgroundName(std::string_view background, std::string_view region_path) {
  const std::size_t folder = FolderLength(background);
  // Only the same folder: an image in a folder further up would be looked
  // for beside the region when it is read back.
  if (folder > 0 && folder == FolderLength(region_path) &&
      SameFolder(background.substr(0, folder), region_path.substr(0, folder))) {
    return std::string(background.substr(folder));
  }
  return std::string(background);
}

bool BackgroundNameFits(std::string_view stored) {
  return stored.size() <= kMaxRecordStringLength;
}

}  // namespace captrix
