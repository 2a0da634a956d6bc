/*
 * Backs the read-only ChunkFile stream with either a span of bytes in memory or a file on disk.
 * Each subclass only supplies ReadAt, while the base class keeps the size and position, cuts each
 * Read to the bytes left, refuses writes and checks seeks. Open measures the file once, so its
 * size is fixed from then on.
 */
#include "document/files/older/chunk_file.h"

#include <algorithm>
#include <cstring>

#include "platform/storage/regular_file.h"

namespace captrix {
namespace {

class MemoryChunkFile final : public ChunkFile {
 public:
  explicit MemoryChunkFile(std::span<const std::uint8_t> bytes)
      : ChunkFile(bytes.size()), bytes_(bytes) {}

 private:
  // No bounds check is needed here because Read only calls ReadAt with a position before the size
  // and a buffer cut to the bytes left.
  std::size_t ReadAt(std::uint64_t position, std::span<std::uint8_t> buffer) override {
    std::memcpy(buffer.data(), bytes_.data() + position, buffer.size());
    return buffer.size();
  }

  std::span<const std::uint8_t> bytes_;
};

class DiskChunkFile final : public ChunkFile {
 public:
  DiskChunkFile(std::unique_ptr<RegularFileStream> file, std::uint64_t size)
      : ChunkFile(size), file_(std::move(file)) {}

 private:
  std::size_t ReadAt(std::uint64_t position, std::span<std::uint8_t> buffer) override {
    // Clears failure flags left by an earlier short read, so that this seek and read are not
    // refused.
    file_->clear();
    if (!file_->seekg(static_cast<std::streamoff>(position))) {
      return 0;
    }
    file_->read(reinterpret_cast<char*>(buffer.data()),
                static_cast<std::streamsize>(buffer.size()));
    // gcount tells how many bytes really came; Read adds exactly that to the position.
    return static_cast<std::size_t>(file_->gcount());
  }

  std::unique_ptr<RegularFileStream> file_;
};

}  // namespace

std::unique_ptr<ChunkFile> ChunkFile::Open(const std::filesystem::path& path) {
  auto file = std::make_unique<RegularFileStream>(path);
  // Seeking back to the start is not needed, as ReadAt seeks before every read.
  if (!file->seekg(0, std::ios::end)) {
    return nullptr;
  }
  const std::streamoff size = file->tellg();
  if (size < 0) {
    return nullptr;
  }
  return std::make_unique<DiskChunkFile>(std::move(file), static_cast<std::uint64_t>(size));
}

std::unique_ptr<ChunkFile> ChunkFile::OverBytes(std::span<const std::uint8_t> bytes) {
  return std::make_unique<MemoryChunkFile>(bytes);
}

HResult ChunkFile::Read(void* buffer, std::uint32_t count, std::uint32_t* read) {
  std::size_t taken = 0;
  if (position_ < size_) {
    // For example, with size 100, position 90 and count 32, wanted is min(32, 10) = 10 and the
    // position ends at 100. At or past the end nothing is read, *read is 0 and the result is still
    // kOk.
    const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(count, size_ - position_));
    taken = ReadAt(position_, std::span(static_cast<std::uint8_t*>(buffer), wanted));
    position_ += taken;
  }
  if (read != nullptr) {
    *read = static_cast<std::uint32_t>(taken);
  }
  return hr::kOk;
}

HResult ChunkFile::Write(const void* /*buffer*/, std::uint32_t /*count*/, std::uint32_t* written) {
  if (written != nullptr) {
    *written = 0;
  }
  return hr::kAccessDenied;
}

HResult ChunkFile::Seek(std::int64_t move, SeekOrigin origin, std::uint64_t* new_position) {
  std::uint64_t base = 0;
  switch (origin) {
    case SeekOrigin::kSet:
      base = 0;
      break;
    case SeekOrigin::kCurrent:
      base = position_;
      break;
    case SeekOrigin::kEnd:
      base = size_;
      break;
  }
  // Positions stay within 0..INT64_MAX, as a signed move can reach them.
  constexpr auto kLast = static_cast<std::uint64_t>(INT64_MAX);
  if (move < 0) {
    // This takes the magnitude without negating INT64_MIN, which would overflow. For move -5 it
    // gives 4 + 1 = 5, and for INT64_MIN it gives 2^63.
    const std::uint64_t back = static_cast<std::uint64_t>(-(move + 1)) + 1;
    if (back > base) {
      return hr::kInvalidFunction;
    }
    position_ = base - back;
  } else {
    // This checks that base + move stays within kLast without unsigned wrap; like every failing
    // seek, it leaves the position unchanged.
    if (base > kLast || static_cast<std::uint64_t>(move) > kLast - base) {
      return hr::kInvalidFunction;
    }
    position_ = base + static_cast<std::uint64_t>(move);
  }
  if (new_position != nullptr) {
    *new_position = position_;
  }
  return hr::kOk;
}

}  // namespace captrix
