#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace captrix {

// The largest directory a compound file may have for us to open it, and so
// for us to write it. The storage library reads the directory tree by
// recursion along its links (each sibling one level below the one that
// links to it) and sorts each storage's children by insertion, so a long or
// deep tree costs it stack and time out of proportion to the file; our own
// documents hold a handful of entries.
inline constexpr std::size_t kMaxDirectoryEntries = 4096;  // the root included
inline constexpr std::size_t kMaxDirectoryDepth = 1024;    // links below the root

// Walks the directory of the compound file in `bytes` (signature already
// checked) without recursion: true when its entries can be read and the
// tree reachable from the root stays within the limits above, with no entry
// reached twice. Reads nothing beyond the directory and its allocation
// table.
bool IsDirectoryWithinLimits(std::span<const std::uint8_t> bytes);

}  // namespace captrix
