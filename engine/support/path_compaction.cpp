#include "engine/support/path_compaction.h"

namespace captrix {
namespace {

// Length in bytes of the character starting at `pos`.
std::size_t CharacterLength(const std::string& text, std::size_t pos) {
  std::size_t length = 1;
  while (pos + length < text.size() &&
         (static_cast<unsigned char>(text[pos + length]) & 0xC0) == 0x80) {
    ++length;
  }
  return length;
}

bool Fits(const DeviceContext& device, const std::string& path, int width) {
  return device.TextWidth(path) <= width;
}

}  // namespace

std::string& CompactPathToWidth(const DeviceContext& device, std::string& path, int width) {
  if (Fits(device, path, width)) {
    return path;
  }
  const std::size_t start = path.size() >= 3 && path[1] == ':' ? 3 : 0;
  // The three characters that become the dots.
  std::size_t end = start;
  for (int i = 0; i < 3; ++i) {
    if (end >= path.size()) {
      return path;  // Too short to hold the dots: nothing to shorten.
    }
    end += CharacterLength(path, end);
  }
  path.replace(start, end - start, "...");
  const std::size_t after_dots = start + 3;
  while (after_dots < path.size() && !Fits(device, path, width)) {
    path.erase(after_dots, CharacterLength(path, after_dots));
  }
  return path;
}

}  // namespace captrix
