/*
 * Hands out 32 fixed buffers in turn, and builds terminated texts in them piece by piece.
 * FormatIntWidth pads decimal text to a width instead; both cap their texts at 255 characters.
 */
#include "engine/support/scratch_strings.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace captrix {
namespace {

// One byte of each buffer is kept back, so Finish can always write its terminator at
// buffer_[length_].
constexpr std::size_t kMaxScratchLength = kScratchStringSize - 1;

std::array<std::array<char, kScratchStringSize>, kScratchStringCount> g_ring{};
std::size_t g_next = 0;

}  // namespace

std::span<char, kScratchStringSize> NextScratchString() {
  std::span<char, kScratchStringSize> buffer(g_ring[g_next]);
  // After buffer 31 comes buffer 0, so the 33rd request hands back the first buffer again.
  g_next = (g_next + 1) % kScratchStringCount;
  return buffer;
}

ScratchStringBuilder& ScratchStringBuilder::Begin() {
  buffer_ = NextScratchString().data();
  length_ = 0;
  begun_ = true;
  return *this;
}

ScratchStringBuilder& ScratchStringBuilder::AppendString(const char* text) {
  // A builder used without Begin takes its buffer on its first append or on Finish.
  if (!begun_) {
    Begin();
  }
  if (text != nullptr) {
    // length_ grows by at most room, so it never passes 255 and room never goes below zero.
    const std::size_t room = kMaxScratchLength - length_;
    const std::size_t count = std::min(std::strlen(text), room);
    std::copy_n(text, count, buffer_ + length_);
    length_ += count;
  }
  return *this;
}

const char* ScratchStringBuilder::Finish(char terminator) {
  if (!begun_) {
    Begin();
  }
  buffer_[length_] = terminator;
  return buffer_;
}

std::string FormatIntWidth(long value, int width) {
  std::string digits = std::to_string(value);
  // The width is negated in long long, so even the most negative int is safe. With value -7 and
  // width -4, target is 4 and "-7" becomes "00-7"; with 42 and width 5 it becomes "   42".
  const long long requested = width < 0 ? -static_cast<long long>(width) : width;
  const auto target = static_cast<std::size_t>(
      std::min<long long>(requested, static_cast<long long>(kMaxScratchLength)));
  if (target > digits.size()) {
    digits.insert(0, target - digits.size(), width < 0 ? '0' : ' ');
  }
  if (digits.size() > kMaxScratchLength) {
    digits.resize(kMaxScratchLength);
  }
  return digits;
}

}  // namespace captrix
