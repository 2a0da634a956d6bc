/*
 * Converts between Unicode code points and UTF-8 bytes. AppendUtf8 writes the shortest form of a
 * value. NextUtf8 reads one character back, checking the lead byte, the continuation bytes and the
 * value's range. IsValidUtf8 walks a text with NextUtf8.
 */
#include "platform/base/utf8.h"

#include <cstdint>

namespace captrix {

void AppendUtf8(std::string& out, char32_t c) {
  // The value picks the sequence length: U+00E9 is below 0x800, so it takes two bytes, 0xC0 | 3 =
  // 0xC3 and then 0x80 | 0x29 = 0xA9.
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

char32_t NextUtf8(std::string_view text, std::size_t& position) {
  const auto lead = static_cast<std::uint8_t>(text[position]);
  if (lead < 0x80) {
    ++position;
    return lead;
  }
  std::size_t length = 0;
  char32_t c = 0;
  char32_t least = 0;  // the smallest value of a sequence this long
  // Lead bytes 0xC0 and 0xC1 could only start over-long forms, and leads from 0xF5 up would exceed
  // U+10FFFF, so they keep length 0.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1Fu;
    least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0Fu;
    least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    c = lead & 0x07u;
    least = 0x10000;
  }
  // Because position lies before the end, the subtraction cannot wrap.
  if (length == 0 || text.size() - position < length) {
    ++position;
    return kReplacementCharacter;
  }
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<std::uint8_t>(text[position + k]);
    if ((next & 0xC0) != 0x80) {
      ++position;
      return kReplacementCharacter;
    }
    c = (c << 6) | (next & 0x3Fu);
  }
  // Over-long forms pass the continuation check and are caught here: E0 80 80 decodes to 0, which
  // is below 0x800.
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++position;
    return kReplacementCharacter;
  }
  position += length;
  return c;
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t position = 0; position < text.size();) {
    const std::size_t start = position;
    // A replacement character written out as such moves on by its three
    // bytes; one standing in for a bad byte, by one.
    if (NextUtf8(text, position) == kReplacementCharacter && position - start != 3) {
      return false;
    }
  }
  return true;
}

}  // namespace captrix
