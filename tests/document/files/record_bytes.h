#pragma once

// Stored records assembled byte by byte, from the tags, lengths and
// payloads of the file layout, to check the writers against and to feed
// the readers. Shares no code with the writers on purpose.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/compound_storage.h"

namespace captrix::testing {

class RecordBytes {
 public:
  RecordBytes() = default;

  // A 32-bit word, little-endian.
  RecordBytes& U32(std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
      bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    return *this;
  }
  RecordBytes& U16(std::uint16_t value) {
    bytes_.push_back(static_cast<std::uint8_t>(value));
    bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
    return *this;
  }
  RecordBytes& Byte(std::uint8_t value) {
    bytes_.push_back(value);
    return *this;
  }
  RecordBytes& Raw(std::string_view text) {
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
  }
  RecordBytes& Raw(const RecordBytes& other) {
    bytes_.insert(bytes_.end(), other.bytes_.begin(), other.bytes_.end());
    return *this;
  }
  // A header alone, with whatever length it is given.
  RecordBytes& Header(std::uint32_t tag, std::uint32_t length) { return U32(tag).U32(length); }
  // {tag, 4, value}.
  RecordBytes& Int(std::uint32_t tag, std::uint32_t value) { return Header(tag, 4).U32(value); }
  // {tag, n, words...}.
  RecordBytes& Ints(std::uint32_t tag, std::initializer_list<std::uint32_t> values) {
    Header(tag, static_cast<std::uint32_t>(4 * values.size()));
    for (const std::uint32_t value : values) {
      U32(value);
    }
    return *this;
  }
  // {tag, length of text + 1, text, 0}.
  RecordBytes& Text(std::uint32_t tag, std::string_view text) {
    Header(tag, static_cast<std::uint32_t>(text.size() + 1));
    return Raw(text).Byte(0);
  }
  // {tag, size of payload, payload}.
  RecordBytes& Block(std::uint32_t tag, const RecordBytes& payload) {
    Header(tag, static_cast<std::uint32_t>(payload.size()));
    return Raw(payload);
  }

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::size_t size() const { return bytes_.size(); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// A compound file in memory whose streams hold given bytes, as a file of
// the stored layout would; "Region Storage/Region Stream" names a stream of
// a sub-storage.
class FixtureFile {
 public:
  FixtureFile() : file_(CompoundFile::Create()), root_(file_->Root()) {}

  FixtureFile& Put(std::string_view path, const RecordBytes& bytes) {
    Storage* storage = root_.get();
    std::unique_ptr<Storage> sub;
    const std::size_t slash = path.find('/');
    if (slash != std::string_view::npos) {
      const std::string name(path.substr(0, slash));
      if (root_->OpenStorage(name, sub) != hr::kOk) {
        root_->CreateStorage(name, sub);
      }
      storage = sub.get();
      path = path.substr(slash + 1);
    }
    std::unique_ptr<Stream> stream;
    storage->CreateStream(std::string(path), stream);
    stream->Write(bytes.bytes().data(), static_cast<std::uint32_t>(bytes.size()), nullptr);
    return *this;
  }
  // An empty sub-storage.
  FixtureFile& PutStorage(std::string_view name) {
    std::unique_ptr<Storage> sub;
    root_->CreateStorage(std::string(name), sub);
    return *this;
  }

  Storage* Root() { return root_.get(); }
  // The whole file's bytes, as a file on disk would hold them.
  std::vector<std::uint8_t> FileBytes() const {
    std::vector<std::uint8_t> bytes;
    file_->SaveToBytes(bytes);
    return bytes;
  }

 private:
  std::unique_ptr<CompoundFile> file_;
  std::unique_ptr<Storage> root_;
};

// Everything a stream holds.
inline std::vector<std::uint8_t> StreamBytes(Stream& stream) {
  std::vector<std::uint8_t> bytes;
  stream.Seek(0, SeekOrigin::kSet, nullptr);
  std::uint8_t buffer[4096];
  std::uint32_t read = 0;
  while (stream.Read(buffer, sizeof buffer, &read) >= 0 && read > 0) {
    bytes.insert(bytes.end(), buffer, buffer + read);
  }
  return bytes;
}

}  // namespace captrix::testing
