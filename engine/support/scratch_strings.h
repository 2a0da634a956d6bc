#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace captrix {

// A ring of scratch buffers for short texts handed between routines: each
// request hands out the next buffer, so a text stays valid until 31 further
// requests have been made.
inline constexpr std::size_t kScratchStringCount = 32;
inline constexpr std::size_t kScratchStringSize = 256;

// The next buffer of the ring (user-interface thread only).
std::span<char, kScratchStringSize> NextScratchString();

// Builds a text in the next scratch buffer, piece by piece:
//   const char* text = ScratchStringBuilder().Begin().AppendString(a).AppendString(b).Finish(0);
// Texts are cut at 255 characters.
class ScratchStringBuilder {
 public:
  ScratchStringBuilder& Begin();
  // Appends `text` without its terminator; null appends nothing.
  ScratchStringBuilder& AppendString(const char* text);
  // Writes `terminator` (callers pass 0) and returns the text built.
  const char* Finish(char terminator);

 private:
  char* buffer_ = nullptr;  // kScratchStringSize bytes of the ring
  std::size_t length_ = 0;
  bool begun_ = false;
};

// Decimal text of `value`. When |width| exceeds its length, the text is
// right-aligned to |width|: padded with blanks for a positive width, with
// zeros (standing before a minus sign) for a negative one. At most 255
// characters.
std::string FormatIntWidth(long value, int width);

}  // namespace captrix
