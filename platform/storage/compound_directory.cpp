#include "platform/storage/compound_directory.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace captrix {
namespace {

constexpr std::size_t kHeaderSize = 512;
constexpr std::size_t kEntrySize = 128;
constexpr std::size_t kHeaderFatSectors = 109;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;

// Header fields.
constexpr std::size_t kSectorShiftAt = 0x1E;
constexpr std::size_t kFatSectorCountAt = 0x2C;
constexpr std::size_t kFirstDirectorySectorAt = 0x30;
constexpr std::size_t kFirstFatListSectorAt = 0x44;
constexpr std::size_t kHeaderFatListAt = 0x4C;

// Directory entry fields and types.
constexpr std::size_t kTypeAt = 66;
constexpr std::size_t kLeftAt = 68;
constexpr std::size_t kRightAt = 72;
constexpr std::size_t kChildAt = 76;
constexpr std::uint8_t kStorageType = 1;
constexpr std::uint8_t kStreamType = 2;
constexpr std::uint8_t kRootType = 5;

// The sectors of a compound file, read through its allocation table.
class Sectors {
 public:
  Sectors(std::span<const std::uint8_t> bytes, unsigned shift)
      : bytes_(bytes), size_(std::size_t{1} << shift) {
    // The header fills sector -1; only whole sectors count.
    const std::size_t whole = bytes.size() / size_;
    count_ = whole > 0 ? whole - 1 : 0;
  }

  std::size_t Size() const { return size_; }
  std::size_t Count() const { return count_; }

  // Word `index` of sector `sector`; nothing for a sector not in the file.
  std::optional<std::uint32_t> Word(std::uint32_t sector, std::size_t index) const {
    if (sector >= count_ || index >= size_ / 4) {
      return std::nullopt;
    }
    return Read32(bytes_, (sector + std::size_t{1}) * size_ + 4 * index);
  }

  // Reads the list of the allocation table's sectors; false when it does
  // not fit the file.
  bool LoadTable() {
    const std::uint32_t fat_sectors = Read32(bytes_, kFatSectorCountAt);
    if (fat_sectors > count_) {
      return false;
    }
    const std::size_t from_header = std::min<std::size_t>(fat_sectors, kHeaderFatSectors);
    for (std::size_t i = 0; i < from_header; ++i) {
      table_.push_back(Read32(bytes_, kHeaderFatListAt + 4 * i));
    }
    // The rest comes from a chain of list sectors, each ending with the
    // number of the next; each adds at least one, so this ends.
    std::uint32_t list = Read32(bytes_, kFirstFatListSectorAt);
    const std::size_t per_list = size_ / 4 - 1;
    while (table_.size() < fat_sectors) {
      for (std::size_t i = 0; i < per_list && table_.size() < fat_sectors; ++i) {
        const std::optional<std::uint32_t> sector = Word(list, i);
        if (!sector) {
          return false;
        }
        table_.push_back(*sector);
      }
      const std::optional<std::uint32_t> next = Word(list, per_list);
      if (!next) {
        return false;
      }
      list = *next;
    }
    return true;
  }

  // The sector after `sector` in its chain; nothing when the table does
  // not say.
  std::optional<std::uint32_t> Next(std::uint32_t sector) const {
    const std::size_t per_sector = size_ / 4;
    const std::size_t index = sector / per_sector;
    if (index >= table_.size()) {
      return std::nullopt;
    }
    return Word(table_[index], sector % per_sector);
  }

  static std::uint32_t Read32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t size_;
  std::size_t count_ = 0;
  std::vector<std::uint32_t> table_;  // the allocation table's own sectors
};

}  // namespace

bool IsDirectoryWithinLimits(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kHeaderSize) {
    return false;
  }
  const unsigned shift = static_cast<unsigned>(bytes[kSectorShiftAt]) |
                         static_cast<unsigned>(bytes[kSectorShiftAt + 1]) << 8;
  if (shift != 9 && shift != 12) {
    return false;  // neither of the two sector sizes there are
  }
  Sectors sectors(bytes, shift);
  if (!sectors.LoadTable()) {
    return false;
  }

  // The directory's chain, no longer than the most entries allowed need.
  const std::size_t per_sector = sectors.Size() / kEntrySize;
  const std::size_t max_chain = (kMaxDirectoryEntries + per_sector - 1) / per_sector;
  std::vector<std::uint32_t> chain;
  std::uint32_t sector = Sectors::Read32(bytes, kFirstDirectorySectorAt);
  while (sector != kEndOfChain) {
    if (sector >= sectors.Count() || chain.size() == max_chain) {
      return false;
    }
    chain.push_back(sector);
    const std::optional<std::uint32_t> next = sectors.Next(sector);
    if (!next) {
      return false;
    }
    sector = *next;
  }
  const std::size_t entry_count = chain.size() * per_sector;
  if (entry_count == 0) {
    return false;
  }
  const auto entry_at = [&](std::uint32_t entry, std::size_t field) {
    return (chain[entry / per_sector] + std::size_t{1}) * sectors.Size() +
           kEntrySize * (entry % per_sector) + field;
  };

  // Depth first from the root, with a stack of our own: every link counts
  // one level, as in the library's recursion.
  std::vector<bool> reached(entry_count, false);
  std::vector<std::pair<std::uint32_t, std::size_t>> pending{{0, 0}};
  std::size_t reached_count = 0;
  while (!pending.empty()) {
    const auto [entry, depth] = pending.back();
    pending.pop_back();
    if (entry == kNoEntry) {
      continue;
    }
    if (entry >= entry_count || reached[entry] || ++reached_count > kMaxDirectoryEntries ||
        depth > kMaxDirectoryDepth) {
      return false;
    }
    reached[entry] = true;
    const std::uint8_t type = bytes[entry_at(entry, kTypeAt)];
    if (entry == 0 && type != kRootType) {
      return false;
    }
    if (type != kStorageType && type != kStreamType && type != kRootType) {
      continue;  // the library stops at an entry it does not know
    }
    pending.emplace_back(Sectors::Read32(bytes, entry_at(entry, kLeftAt)), depth + 1);
    pending.emplace_back(Sectors::Read32(bytes, entry_at(entry, kRightAt)), depth + 1);
    if (type != kStreamType) {
      pending.emplace_back(Sectors::Read32(bytes, entry_at(entry, kChildAt)), depth + 1);
    }
  }
  return true;
}

}  // namespace captrix
