#pragma once

#include <cstdint>
#include <string_view>

namespace captrix {

// What an RTF control word does in the reader.
enum class RtfKeywordKind : std::uint8_t {
  kCharacter,    // stands for one character (its index)
  kDestination,  // starts a destination (RtfDestination)
  kProperty,     // sets a property (RtfProperty)
  kSpecial,      // acts at once (RtfSpecial)
};

enum class RtfDestination : std::uint8_t { kFontTable, kEffectTable, kSkipped };

enum class RtfProperty : std::uint8_t {
  kBold,
  kItalic,
  kLeftIndent,
  kRightIndent,
  kFirstIndent,
  kAlignment,
  kSpaceBefore,
  kSpaceAfter,
  kLineSpacing,
  kLineMultiple,
  kParagraphDefaults,  // \pard
  kPlain,              // \plain
  kFontNumber,
  kFontSize,
  kFontFamily,
  kFontCharset,
  kFontPitch,
  kFontCodePage,
  kEffectList,
  kEffect,
  kUnicodeSkip,   // \uc: fallback characters after each \u
  kAnsiCodePage,  // \ansicpg: the document's code page
};

enum class RtfSpecial : std::uint8_t {
  kBinary,       // \bin: that many bytes of binary data
  kHexByte,      // \': one byte in two hex digits
  kSkipUnknown,  // \*: skip the destination when its keyword is unknown
  kUnicode,      // \u: one character by its Unicode value
};

struct RtfKeyword {
  std::string_view word;
  std::int32_t default_value;
  bool always_default;  // the parameter, when there is one, is not used
  RtfKeywordKind kind;
  std::uint8_t index;  // a character, or an RtfDestination, RtfProperty or RtfSpecial
};

// The keyword `word` (compared case-sensitively); null for a word the
// reader does not know.
const RtfKeyword* FindRtfKeyword(std::string_view word);

}  // namespace captrix
