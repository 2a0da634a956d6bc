#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/storage/compound_storage.h"

namespace captrix::testing {

// A stream of a new in-memory compound file, for the stream readers and
// writers.
class StreamTest : public ::testing::Test {
 public:
  void SetUp() override {
    file_ = CompoundFile::Create();
    root_ = file_->Root();
    stream_ = NewStream("Records");
  }

  // Another stream of the same file.
  std::unique_ptr<Stream> NewStream(const char* name) {
    std::unique_ptr<Stream> stream;
    EXPECT_EQ(root_->CreateStream(name, stream), hr::kOk);
    return stream;
  }

  // Everything the stream holds; the stream stands at its start afterwards.
  std::vector<std::uint8_t> Bytes() {
    std::vector<std::uint8_t> bytes(1 << 16);
    std::uint32_t read = 0;
    Rewind();
    stream_->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &read);
    bytes.resize(read);
    Rewind();
    return bytes;
  }
  void Rewind() { stream_->Seek(0, SeekOrigin::kSet, nullptr); }

 protected:
  std::unique_ptr<CompoundFile> file_;
  std::unique_ptr<Storage> root_;
  std::unique_ptr<Stream> stream_;
};

// 32-bit words as little-endian bytes.
inline std::vector<std::uint8_t> LittleEndianWords(std::initializer_list<std::uint32_t> words) {
  std::vector<std::uint8_t> bytes;
  for (const std::uint32_t word : words) {
    for (int i = 0; i < 4; ++i) {
      bytes.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
    }
  }
  return bytes;
}

}  // namespace captrix::testing
