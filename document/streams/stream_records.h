#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/geometry.h"
#include "platform/storage/compound_storage.h"

namespace captrix {

// A storage call failed: carries its negative result. Every level that holds
// a stream or storage catches it, releases what it holds and raises it again.
class StorageFailure : public std::exception {
 public:
  explicit StorageFailure(HResult code) noexcept : code_(code) {}
  HResult Code() const noexcept { return code_; }
  const char* what() const noexcept override { return "storage call failed"; }

 private:
  HResult code_;
};

// Raises a failing storage result as a StorageFailure.
inline void CheckStorage(HResult result) {
  if (Failed(result)) {
    throw StorageFailure(result);
  }
}

// The stored data is wrong, or an item cannot be made: hr::kPointer,
// hr::kFail or hr::kOutOfMemory. Stream code lets it travel to the command
// that started the read or write.
class FormatFailure : public std::exception {
 public:
  explicit FormatFailure(HResult code) noexcept : code_(code) {}
  HResult Code() const noexcept { return code_; }
  const char* what() const noexcept override { return "bad stream format"; }

 private:
  HResult code_;
};

// The head of every record of a stream: a tag and the length of the payload
// that follows (negative lengths are refused when read).
struct RecordHeader {
  std::uint32_t tag = 0;
  std::int32_t length = 0;
};

inline constexpr std::int32_t kRecordHeaderSize = 8;
// The longest text a string record holds (with its zero, 255 bytes).
inline constexpr std::size_t kMaxRecordStringLength = 254;
// How deep containers may nest before a stream counts as damaged.
inline constexpr int kMaxRecordNesting = 32;

// The number a record refers to a shared item (font, effect list, object) by:
// its saved index, 0 for none.
template <typename T>
std::int32_t SavedIndexOf(const T* item) {
  return item != nullptr ? item->SavedIndex() : 0;
}

// Writes records to a stream, raising StorageFailure for a failing call and
// FormatFailure(hr::kFail) for a short write.
class RecordWriter {
 public:
  explicit RecordWriter(Stream& stream) : stream_(stream) {}

  void WriteBytes(std::span<const std::uint8_t> bytes);
  // An integer record: header and value in one 12-byte write.
  void WriteInt(std::uint32_t tag, std::int32_t value);
  // A string record: the text and its zero. Longer texts are cut to
  // `max_length` bytes (between characters), so every record written can be
  // read back; records that hold less than a string record take a smaller
  // `max_length`.
  void WriteString(std::uint32_t tag, std::string_view text,
                   std::size_t max_length = kMaxRecordStringLength);
  void WriteRect(std::uint32_t tag, const Rect& rect);
  // A structure record: the bytes written whole.
  void WriteStruct(std::uint32_t tag, std::span<const std::uint8_t> bytes);

  // Starts a container record (length 0 for now) and returns its position.
  std::uint64_t BeginContainer(std::uint32_t tag);
  // Patches the container's length once its contents are written; an empty
  // container keeps length 0.
  void EndContainer(std::uint32_t tag, std::uint64_t start);

  std::uint64_t Position();
  void SeekTo(std::uint64_t position);

 private:
  Stream& stream_;
};

// The two stored forms that share these records. The streams of compound
// files are read leniently, as they always were; the older chunked files
// (document/files/older/) hold the same records more strictly: a record
// must lie within its container, a read that comes up short is a read
// failure of its own, and numbers of fonts and effect lists must name
// something read from the file.
enum class RecordDialect { kCompound, kOlderChunked };

// Reads records from a stream. Failing calls raise StorageFailure; short
// reads, negative lengths and lengths that do not fit their tag raise
// FormatFailure(hr::kFail), except that a short read of an older chunked
// file raises FormatFailure(hr::kReadFault).
class RecordReader {
 public:
  explicit RecordReader(Stream& stream, RecordDialect dialect = RecordDialect::kCompound)
      : stream_(stream), dialect_(dialect) {}

  RecordDialect Dialect() const { return dialect_; }
  bool IsOlderChunked() const { return dialect_ == RecordDialect::kOlderChunked; }

  // The next header; a short read or a negative length is a format failure.
  RecordHeader ReadHeader();
  // The next header of a stream without a container: nothing when the
  // stream ends (a failing or short read); a negative length still fails.
  std::optional<RecordHeader> ReadHeaderOrEnd();

  void ReadBytes(std::span<std::uint8_t> bytes);
  std::int32_t ReadInt(const RecordHeader& header);                            // length 4
  std::string ReadString(const RecordHeader& header);                          // length 1..255
  Rect ReadRect(const RecordHeader& header);                                   // length 16
  void ReadStruct(const RecordHeader& header, std::span<std::uint8_t> bytes);  // exact size
  void Skip(const RecordHeader& header);

  // Walks the records inside a container of `length` bytes, calling
  // `handle` with each header; `handle` reads the record and returns true,
  // or returns false to have it skipped. A run of records that overshoots
  // the container ends the walk; in an older chunked file it is a format
  // failure.
  template <typename Handler>
  void ForEachRecord(std::int32_t length, Handler&& handle) {
    std::int64_t remaining = length;
    while (remaining > 0) {
      if (IsOlderChunked() && remaining < kRecordHeaderSize) {
        throw FormatFailure(hr::kFail);
      }
      const RecordHeader header = ReadHeader();
      remaining -= kRecordHeaderSize + static_cast<std::int64_t>(header.length);
      if (IsOlderChunked() && remaining < 0) {
        throw FormatFailure(hr::kFail);
      }
      if (!handle(header)) {
        Skip(header);
      }
    }
  }

  // Hands a nested record to `read`, then stands at the record after it,
  // whatever `read` consumed. Nesting deeper than kMaxRecordNesting fails.
  template <typename Reader>
  void ReadNested(const RecordHeader& header, Reader&& read) {
    if (depth_ >= kMaxRecordNesting) {
      throw FormatFailure(hr::kFail);
    }
    const std::uint64_t start = Position();
    ++depth_;
    try {
      read(header);
    } catch (...) {
      --depth_;
      throw;
    }
    --depth_;
    SeekTo(start + static_cast<std::uint64_t>(header.length));
  }

  // As ReadNested, for a record whose reader holds its nesting within a
  // limit of its own (the object tree's groups): it does not count against
  // kMaxRecordNesting, so that the same records read however deep their
  // stream is framed.
  template <typename Reader>
  void ReadNestedWithOwnLimit(const RecordHeader& header, Reader&& read) {
    const std::uint64_t start = Position();
    read(header);
    SeekTo(start + static_cast<std::uint64_t>(header.length));
  }

  std::uint64_t Position();
  void SeekTo(std::uint64_t position);
  // The bytes from the position to the stream's end: what a read may still
  // bring, so that no buffer is made larger.
  std::uint64_t BytesLeft();
  // Fails as a short read would, before anything is read, unless `count`
  // more bytes are there.
  void RequireBytes(std::uint64_t count);

 private:
  [[noreturn]] void FailShortRead() const;

  Stream& stream_;
  RecordDialect dialect_;
  int depth_ = 0;
};

}  // namespace captrix
