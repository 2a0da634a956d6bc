/*
 * Builds and reads session files as a flat run of tagged path records, and shortens each recorded
 * path to the part below the session's folder. Paths are split into components for that folder
 * comparison. Records are written little-endian, with a length that counts the terminating zero.
 */
#include "document/files/session/session_file.h"

#include <array>

#include "engine/core/field_io.h"
#include "engine/support/path_parts.h"

namespace captrix {
namespace {

// The components of a path; empty ones (doubled separators) dropped.
std::vector<std::string_view> Components(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || IsPathSeparator(path[i])) {
      // Doubled or trailing separators give i == start and are skipped, so "a//b/" yields {"a",
      // "b"}.
      if (i > start) {
        parts.push_back(path.substr(start, i - start));
      }
      start = i + 1;
    }
  }
  return parts;
}

void AppendU32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  bytes.resize(bytes.size() + 4);
  StoreLittleEndian32(bytes.data() + bytes.size() - 4, value);
}

}  // namespace

std::string SessionRecordPath(std::string_view session_folder, std::string_view path) {
  const std::vector<std::string_view> folder = Components(session_folder);
  const std::vector<std::string_view> parts = Components(path);
  const bool rooted_alike =
      session_folder.empty() || path.empty() ||
      IsPathSeparator(session_folder.front()) == IsPathSeparator(path.front());
  // A folder equal to the whole path, or a path rooted differently (such as "/s" against "s/x"),
  // keeps the whole path.
  if (folder.empty() || !rooted_alike || parts.size() <= folder.size()) {
    return std::string(path);
  }
  for (std::size_t i = 0; i < folder.size(); ++i) {
    if (folder[i] != parts[i]) {
      return std::string(path);
    }
  }
  // For example, with folder "/s/x" and path "/s/x/d/r.rgn", the rest "d/r.rgn" is joined with '/'
  // whatever separators the path used.
  std::string relative;
  for (std::size_t i = folder.size(); i < parts.size(); ++i) {
    if (!relative.empty()) {
      relative += '/';
    }
    relative += parts[i];
  }
  return relative;
}

std::vector<std::uint8_t> BuildSessionFile(std::span<const SessionEntry> entries) {
  std::vector<std::uint8_t> bytes;
  for (const SessionEntry& entry : entries) {
    if (entry.path.empty() || entry.path.size() >= kMaxSessionText) {
      continue;
    }
    AppendU32(bytes, entry.tag);
    // The length counts the zero, so "a.rgn" is stored with length 6.
    AppendU32(bytes, static_cast<std::uint32_t>(entry.path.size() + 1));
    bytes.insert(bytes.end(), entry.path.begin(), entry.path.end());
    bytes.push_back(0);
  }
  return bytes;
}

std::vector<SessionEntry> ReadSessionFile(std::istream& file) {
  std::vector<SessionEntry> entries;
  std::array<std::uint8_t, 8> header{};
  std::array<char, kMaxSessionText> text{};
  while (file.read(reinterpret_cast<char*>(header.data()), header.size())) {
    const std::uint32_t tag = LoadLittleEndian32(header.data());
    const std::uint32_t length = LoadLittleEndian32(header.data() + 4);
    if (tag == kSessionRegionTag || tag == kSessionCollectionTag) {
      // A short read of the text ends the reading just as an overlong length does; the buffer
      // holds exactly kMaxSessionText bytes.
      if (length > kMaxSessionText || !file.read(text.data(), length)) {
        break;
      }
      const std::string_view stored(text.data(), length);
      const std::string_view path = stored.substr(0, stored.find('\0'));
      if (!path.empty()) {
        entries.push_back({tag, std::string(path)});
      }
    } else if (!file.seekg(length, std::ios::cur)) {
      break;
    }
  }
  return entries;
}

}  // namespace captrix
