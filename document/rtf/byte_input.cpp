/*
 * Hands out bytes one at a time from a memory span or a C stream, each input keeping one byte of
 * put-back.
 */
#include "document/rtf/byte_input.h"

namespace captrix {

int MemoryInput::Next() {
  if (put_back_ != kNone) {
    const int byte = put_back_;
    put_back_ = kNone;
    return byte;
  }
  if (ended_ || position_ >= bytes_.size()) {
    return kEnd;
  }
  return bytes_[position_++];
}

void MemoryInput::PutBack(int byte) {
  if (byte == kEnd) {
    // Once set, ended_ makes Next return kEnd for good, except for a byte put back afterwards.
    ended_ = ended_ || ends_with_document_;
    return;
  }
  put_back_ = byte;
}

int FileInput::Next() {
  const int byte = std::getc(file_);
  return byte == EOF ? kEnd : byte;
}

void FileInput::PutBack(int byte) {
  if (byte != kEnd) {
    std::ungetc(byte, file_);
  }
}

bool FileInput::AtEnd() {
  const int byte = std::getc(file_);
  if (byte == EOF) {
    return true;
  }
  std::ungetc(byte, file_);
  return false;
}

}  // namespace captrix
