#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/base/result_codes.h"

namespace captrix {

enum class SeekOrigin { kSet = 0, kCurrent = 1, kEnd = 2 };

// A stream of a compound file: bytes with a position.
class Stream {
 public:
  virtual ~Stream() = default;
  // Reads up to `count` bytes; `read` (may be null) receives how many came.
  virtual HResult Read(void* buffer, std::uint32_t count, std::uint32_t* read) = 0;
  virtual HResult Write(const void* buffer, std::uint32_t count, std::uint32_t* written) = 0;
  // Moves the position; `new_position` (may be null) receives it.
  virtual HResult Seek(std::int64_t move, SeekOrigin origin, std::uint64_t* new_position) = 0;
};

// A storage of a compound file: named streams and sub-storages. Names are
// UTF-8, at most 31 UTF-16 characters, without '/', '\', ':' or '!', and
// compared without regard to the case of ASCII letters. Creating an element
// replaces one of the same name.
class Storage {
 public:
  virtual ~Storage() = default;
  virtual HResult CreateStream(std::string_view name, std::unique_ptr<Stream>& stream) = 0;
  virtual HResult OpenStream(std::string_view name, std::unique_ptr<Stream>& stream) = 0;
  virtual HResult CreateStorage(std::string_view name, std::unique_ptr<Storage>& storage) = 0;
  virtual HResult OpenStorage(std::string_view name, std::unique_ptr<Storage>& storage) = 0;
};

struct StorageNode;

// How an opened compound file may be used.
enum class CompoundAccess { kRead, kReadWrite };

// A compound (structured storage) file, on disk or in memory. A new file is
// built in memory and written whole by Save: each stream in one piece, to a
// temporary file renamed over the old one only when everything succeeded.
// An opened file is read whole at once; a file is read-only, bytes in
// memory may be opened for changes, to be saved as new bytes.
class CompoundFile {
 public:
  // A new, empty, writable compound file.
  static std::unique_ptr<CompoundFile> Create();
  // Opens a compound file. kFileAlreadyExists when it is not one,
  // kDocfileCorrupt when it is damaged or its directory is beyond the limits
  // of compound_directory.h, kFileNotFound when it is missing, kAccessDenied
  // when it is not a regular file (regular_file.h) or may not be read.
  static HResult Open(const std::filesystem::path& path, std::unique_ptr<CompoundFile>& file);
  static HResult OpenBytes(std::span<const std::uint8_t> bytes, std::unique_ptr<CompoundFile>& file,
                           CompoundAccess access = CompoundAccess::kRead);

  // True when the file or bytes carry a compound file's signature.
  static bool IsCompoundFile(const std::filesystem::path& path);
  static bool IsCompoundBytes(std::span<const std::uint8_t> bytes);

  ~CompoundFile();
  CompoundFile(const CompoundFile&) = delete;
  CompoundFile& operator=(const CompoundFile&) = delete;

  // The root storage; it and everything opened from it stay usable while
  // any handle to them lives.
  std::unique_ptr<Storage> Root();

  // kWriteFault, writing nothing, for a tree that Open would refuse.
  HResult Save(const std::filesystem::path& path) const;
  HResult SaveToBytes(std::vector<std::uint8_t>& bytes) const;

 private:
  explicit CompoundFile(std::shared_ptr<StorageNode> root);
  std::shared_ptr<StorageNode> root_;
};

}  // namespace captrix
