#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

#include "platform/storage/compound_storage.h"

namespace captrix {

// An older chunked file opened for reading: its bytes and a position, read
// in sequence and moved over by seeking, as the records of the older
// region and collection files are read. Read-only: writing fails. The
// position may pass the end; reads there bring nothing.
// User-interface thread only.
class ChunkFile : public Stream {
 public:
  // The file at `path`; null when it cannot be opened for reading.
  static std::unique_ptr<ChunkFile> Open(const std::filesystem::path& path);
  // Bytes in memory, which must outlive the file.
  static std::unique_ptr<ChunkFile> OverBytes(std::span<const std::uint8_t> bytes);

  HResult Read(void* buffer, std::uint32_t count, std::uint32_t* read) final;
  HResult Write(const void* buffer, std::uint32_t count, std::uint32_t* written) final;
  HResult Seek(std::int64_t move, SeekOrigin origin, std::uint64_t* new_position) final;

  std::uint64_t Size() const { return size_; }
  std::uint64_t Position() const { return position_; }

 protected:
  explicit ChunkFile(std::uint64_t size) : size_(size) {}

  // Reads up to `buffer.size()` bytes from `position`, which lies before
  // the end; how many came (fewer only when reading failed).
  virtual std::size_t ReadAt(std::uint64_t position, std::span<std::uint8_t> buffer) = 0;

 private:
  std::uint64_t size_;
  std::uint64_t position_ = 0;
};

}  // namespace captrix
