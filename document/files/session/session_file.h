#pragma once

#include <cstdint>
#include <istream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace captrix {

// A session file (".cpx") is a run of records {u32 tag, u32 length, the
// path with its terminating zero}, little-endian, without a header.
inline constexpr std::uint32_t kSessionRegionTag = 11001;
inline constexpr std::uint32_t kSessionCollectionTag = 11002;
// The longest record text a reader takes, its zero included: the longest
// path this platform opens (PATH_MAX), which also holds every path of the
// 260-byte form. A longer one is a damaged record and ends the reading.
inline constexpr std::uint32_t kMaxSessionText = 4096;

// One document of a session: its tag and its path as recorded.
struct SessionEntry {
  std::uint32_t tag = 0;
  std::string path;

  bool operator==(const SessionEntry&) const = default;
};

// The path a session saved in `session_folder` records for `path`: the rest
// after the folder when the document lies in that folder or below it
// (compared by path components, case-sensitively; '/' and '\' both
// separate), else the whole path.
std::string SessionRecordPath(std::string_view session_folder, std::string_view path);

// The bytes of a session file. Entries with an empty path (a document that
// has no file) are left out, and so are paths too long for a reader to take
// (kMaxSessionText), which would end the reading of every record after them.
std::vector<std::uint8_t> BuildSessionFile(std::span<const SessionEntry> entries);

// The region and collection records of a session file, in file order;
// records of other tags are skipped. Reading ends quietly at the end of
// the file, at a short record, or at a region or collection record longer
// than kMaxSessionText; each text ends at its first zero.
std::vector<SessionEntry> ReadSessionFile(std::istream& file);

}  // namespace captrix
