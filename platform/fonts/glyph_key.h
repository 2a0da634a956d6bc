#pragma once

#include <cstdint>

namespace captrix {

// Which glyph of a font a look-up asks for: a character code of the font's
// code page (8-bit, or double-byte with the lead byte in the high half), or
// a letter by its Unicode value, for a letter the code page has no code for
// (a letter composed with its marks, as code page 1258 stores it). A code
// and a letter never make the same key, so caches keyed by it keep them
// apart.
class GlyphKey {
 public:
  constexpr GlyphKey() = default;
  // Implicit: every character code names a glyph of its font.
  constexpr GlyphKey(std::uint16_t code) : value_(code) {}  // NOLINT(google-explicit-constructor)

  static constexpr GlyphKey Letter(char32_t letter) {
    GlyphKey key;
    key.value_ = kLetterBit | (letter & ~kLetterBit);
    return key;
  }

  constexpr bool IsLetter() const { return (value_ & kLetterBit) != 0; }
  // The character code of a code's key.
  constexpr std::uint16_t Code() const { return static_cast<std::uint16_t>(value_); }
  // The Unicode value of a letter's key.
  constexpr char32_t Letter() const { return value_ & ~kLetterBit; }
  // The key as one number, for hashing and buckets.
  constexpr std::uint32_t Value() const { return value_; }

  constexpr bool operator==(const GlyphKey&) const = default;

 private:
  static constexpr std::uint32_t kLetterBit = 0x80000000u;
  std::uint32_t value_ = 0;
};

}  // namespace captrix
