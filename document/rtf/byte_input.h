#pragma once

#include <cstdint>
#include <cstdio>
#include <span>

namespace captrix {

// Bytes that text is pasted from, one at a time, with one byte of put-back.
// Read by one paste at a time, on the user-interface thread.
class ByteInput {
 public:
  // What Next returns at the end, and what the RTF reader puts back when a
  // document's outermost group closes.
  static constexpr int kEnd = -1;

  virtual ~ByteInput() = default;
  // The next byte (0..255), or kEnd.
  virtual int Next() = 0;
  // Puts `byte` back to come again from Next; kEnd marks the end of an RTF
  // document (see each input).
  virtual void PutBack(int byte) = 0;
};

// Bytes in memory, which must outlive the input; 0 bytes are bytes like
// any other.
class MemoryInput final : public ByteInput {
 public:
  // With `ends_with_document`, the input ends where an RTF document ends
  // (the clipboard's rule: what follows its closing brace is not read).
  explicit MemoryInput(std::span<const std::uint8_t> bytes, bool ends_with_document = false)
      : bytes_(bytes), ends_with_document_(ends_with_document) {}

  int Next() override;
  void PutBack(int byte) override;

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
  int put_back_ = kNone;
  bool ends_with_document_;
  bool ended_ = false;

  static constexpr int kNone = -2;
};

// An open file, read on from where it stands; the file is not closed. The
// end of an RTF document does not end it.
class FileInput final : public ByteInput {
 public:
  explicit FileInput(std::FILE* file) : file_(file) {}

  int Next() override;
  void PutBack(int byte) override;
  // True when nothing is left to read.
  bool AtEnd();

 private:
  std::FILE* file_;
};

}  // namespace captrix
