#pragma once

// Builds compound files byte by byte, independently of the code under test,
// so that tests can hand the reader directories no writer of ours makes:
// long sibling chains, deep nesting, loops. Every stream is empty; the file
// is a header, its allocation table and its directory (512-byte sectors).

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace captrix::testing {

struct RawDirectoryEntry {
  std::string name;       // ASCII, at most 31 characters
  std::uint8_t type = 2;  // 1 storage, 2 stream, 5 root
  std::uint32_t left = kNoEntry;
  std::uint32_t right = kNoEntry;
  std::uint32_t child = kNoEntry;

  static constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;
};

inline std::vector<std::uint8_t> RawCompoundFile(const std::vector<RawDirectoryEntry>& entries) {
  constexpr std::uint32_t kSectorSize = 512;
  constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
  constexpr std::uint32_t kFatSector = 0xFFFFFFFD;
  constexpr std::uint32_t kFree = 0xFFFFFFFF;
  constexpr std::uint32_t kPerSector = kSectorSize / 4;
  const auto directory_sectors = static_cast<std::uint32_t>((entries.size() * 128 + 511) / 512);
  std::uint32_t fat_sectors = 1;
  while (fat_sectors * kPerSector < fat_sectors + directory_sectors) {
    ++fat_sectors;
  }
  const std::uint32_t total = fat_sectors + directory_sectors;
  std::vector<std::uint8_t> bytes((total + 1) * kSectorSize, 0);
  const auto put16 = [&](std::size_t at, std::uint32_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
  };
  const auto put32 = [&](std::size_t at, std::uint32_t value) {
    put16(at, value & 0xFFFF);
    put16(at + 2, value >> 16);
  };

  const std::uint8_t signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  std::copy(std::begin(signature), std::end(signature), bytes.begin());
  put16(0x18, 0x3E);    // minor version
  put16(0x1A, 3);       // major version
  put16(0x1C, 0xFFFE);  // byte order
  put16(0x1E, 9);       // sector shift
  put16(0x20, 6);       // mini sector shift
  put32(0x2C, fat_sectors);
  put32(0x30, fat_sectors);  // the directory follows the allocation table
  put32(0x38, 4096);         // mini stream cut-off
  put32(0x3C, kEndOfChain);  // no mini allocation table
  put32(0x44, kEndOfChain);  // no further table of allocation sectors
  for (std::uint32_t i = 0; i < 109; ++i) {
    put32(0x4C + 4 * i, i < fat_sectors ? i : kFree);
  }
  if (fat_sectors > 109) {
    return {};  // beyond what this builder needs
  }

  const auto sector = [](std::uint32_t number) { return (number + 1) * kSectorSize; };
  for (std::uint32_t s = 0; s < fat_sectors * kPerSector; ++s) {
    std::uint32_t next = kFree;
    if (s < fat_sectors) {
      next = kFatSector;
    } else if (s < total) {
      next = s + 1 < total ? s + 1 : kEndOfChain;
    }
    put32(sector(s / kPerSector) + 4 * (s % kPerSector), next);
  }

  for (std::size_t i = 0; i < entries.size(); ++i) {
    const RawDirectoryEntry& entry = entries[i];
    const std::size_t at = sector(fat_sectors) + 128 * i;
    for (std::size_t k = 0; k < entry.name.size() && k < 31; ++k) {
      put16(at + 2 * k, static_cast<std::uint8_t>(entry.name[k]));
    }
    put16(at + 64,
          static_cast<std::uint32_t>(2 * (std::min<std::size_t>(entry.name.size(), 31) + 1)));
    bytes[at + 66] = entry.type;
    bytes[at + 67] = 1;  // black
    put32(at + 68, entry.left);
    put32(at + 72, entry.right);
    put32(at + 76, entry.child);
    put32(at + 116, kEndOfChain);  // empty: no sectors
  }
  return bytes;
}

// The root and `count` entries, each linked to the next: streams through
// their right links (siblings) or storages through their child links
// (nesting). Either way the directory tree is as deep as it is long.
inline std::vector<std::uint8_t> ChainFile(std::uint32_t count, bool nested) {
  std::vector<RawDirectoryEntry> entries{{"Root Entry", 5}};
  entries[0].child = count > 0 ? 1 : RawDirectoryEntry::kNoEntry;
  for (std::uint32_t i = 1; i <= count; ++i) {
    RawDirectoryEntry entry{nested ? "D" : "S", nested ? std::uint8_t{1} : std::uint8_t{2}};
    if (!nested) {
      entry.name.append(std::to_string(i));
    }
    if (i < count) {
      (nested ? entry.child : entry.right) = i + 1;
    }
    entries.push_back(entry);
  }
  return RawCompoundFile(entries);
}

inline std::vector<std::uint8_t> SiblingChainFile(std::uint32_t count) {
  return ChainFile(count, false);
}

inline std::vector<std::uint8_t> NestedStoragesFile(std::uint32_t depth) {
  return ChainFile(depth, true);
}

// The root and `count` streams as a balanced tree of siblings: many entries,
// little depth. Names have equal lengths, so that their order is that of
// their numbers.
inline std::vector<std::uint8_t> BalancedSiblingsFile(std::uint32_t count) {
  std::vector<RawDirectoryEntry> entries{{"Root Entry", 5}};
  for (std::uint32_t i = 1; i <= count; ++i) {
    const std::string number = std::to_string(i);
    RawDirectoryEntry entry{"S", 2};
    entry.name.append(6 - number.size(), '0').append(number);
    entries.push_back(entry);
  }
  // The subtree of entries first..last hangs from its middle entry.
  struct Range {
    std::uint32_t first;
    std::uint32_t last;
    std::uint32_t* link;
  };
  std::vector<Range> ranges{{1, count, &entries[0].child}};
  while (!ranges.empty()) {
    const Range range = ranges.back();
    ranges.pop_back();
    if (range.first > range.last) {
      continue;
    }
    const std::uint32_t middle = range.first + (range.last - range.first) / 2;
    *range.link = middle;
    ranges.push_back({range.first, middle - 1, &entries[middle].left});
    ranges.push_back({middle + 1, range.last, &entries[middle].right});
  }
  return RawCompoundFile(entries);
}

}  // namespace captrix::testing
