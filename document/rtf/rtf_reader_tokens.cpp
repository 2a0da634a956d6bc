/*
 * Turns the bytes after a backslash into a keyword and an optional signed parameter, then
 * dispatches the keyword by its kind. Destination keywords change where the current group's text
 * goes, and property keywords apply values. Special keywords enter the binary or hex input states,
 * mark unknown words for skipping, or start a Unicode letter. Hex escapes are built two digits at
 * a time and, like character keywords, go through Character to the handler of the current
 * destination.
 */
#include <algorithm>
#include <limits>
#include <string>

#include "document/rtf/rtf_reader.h"
#include "engine/core/saturate.h"

namespace captrix {
namespace {

// Keywords keep at most this many characters.
constexpr std::size_t kMaxKeywordLength = 29;
// A parameter has at most this many digits.
constexpr int kMaxParameterDigits = 19;

bool IsLetter(int c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

// Value of one hex digit in either case, e.g. 'B' gives 11; -1 for any other byte.
int TReadRTF::HexValue(int c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

// Runs with the backslash already consumed. Letters form the word, then an optional '-' and up to
// 19 digits form the parameter, so "\li-10" gives "li" with -10; a '-' without digits gives no
// parameter.
void TReadRTF::ControlWord() {
  int c = input_.Next();
  if (c == ByteInput::kEnd) {
    Fail(kEndOfInput);
  }
  std::string word;
  // A control symbol such as \{ or \': the one non-letter is the whole word, with no parameter.
  if (!IsLetter(c)) {
    word.push_back(static_cast<char>(c));
    Translate(word, false, 0);
    return;
  }
  while (IsLetter(c)) {
    if (word.size() == kMaxKeywordLength) {
      Fail(kBadKeyword);
    }
    word.push_back(static_cast<char>(c));
    c = input_.Next();
  }
  bool negative = false;
  if (c == '-') {
    negative = true;
    c = input_.Next();
    if (c == ByteInput::kEnd) {
      Fail(kEndOfInput);
    }
  }
  bool has_parameter = false;
  std::int64_t value = 0;
  int digits = 0;
  while (c >= '0' && c <= '9') {
    // Capping at 2^31, one past INT32_MAX, keeps -2147483648 exact after negation.
    if (++digits > kMaxParameterDigits) {
      Fail(kBadKeyword);
    }
    // Saturates rather than overflowing: 19 digits exceed 32 bits.
    value = std::min<std::int64_t>(value * 10 + (c - '0'),
                                   std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1);
    has_parameter = true;
    c = input_.Next();
  }
  // One space ends the word and is consumed; any other byte goes back to be read as content.
  if (c != ' ') {
    input_.PutBack(c);
  }
  Translate(word, has_parameter, SaturateToInt32(negative ? -value : value));
}

void TReadRTF::Translate(const std::string& word, bool has_parameter, std::int32_t parameter) {
  // While a Unicode letter's fallback is being skipped, each keyword except \' uses up one
  // fallback character. \' goes on so that its hex digits are still read.
  const RtfKeyword* keyword = FindRtfKeyword(word);
  if (unicode_skip_left_ > 0 &&
      (keyword == nullptr || keyword->kind != RtfKeywordKind::kSpecial ||
       keyword->index != static_cast<std::uint8_t>(RtfSpecial::kHexByte))) {
    // A control word in a letter's fallback counts as one character of it.
    if (--unicode_skip_left_ == 0) {
      EndFallback();
    }
    return;
  }
  // Only an unknown word just after \* turns the group into a skipped destination; other unknown
  // words are dropped.
  if (keyword == nullptr) {
    if (skip_unknown_) {
      state_.destination = Destination::kSkip;
    }
    skip_unknown_ = false;
    return;
  }
  skip_unknown_ = false;
  const bool skipping = state_.destination == Destination::kSkip;
  switch (keyword->kind) {
    case RtfKeywordKind::kCharacter:
      Character(keyword->index);
      break;
    case RtfKeywordKind::kDestination:
      // In a skipped group, destination keywords change nothing, so nested groups stay skipped.
      if (skipping) {
        break;
      }
      switch (static_cast<RtfDestination>(keyword->index)) {
        case RtfDestination::kFontTable:
          state_.destination = Destination::kFontTable;
          break;
        case RtfDestination::kEffectTable:
          state_.destination = Destination::kEffectTable;
          break;
        case RtfDestination::kSkipped:
          state_.destination = Destination::kSkip;
          break;
      }
      break;
    case RtfKeywordKind::kProperty:
      if (!skipping) {
        // A keyword without a number (\b rather than \b0), or one with always_default set, gets
        // the default value.
        ApplyProperty(
            static_cast<RtfProperty>(keyword->index),
            keyword->always_default || !has_parameter ? keyword->default_value : parameter);
      }
      break;
    case RtfKeywordKind::kSpecial:
      switch (static_cast<RtfSpecial>(keyword->index)) {
        case RtfSpecial::kBinary:
          // \bin works even while skipping, so its raw bytes are never parsed as RTF; a count of
          // zero or below is ignored.
          if (has_parameter && parameter > 0) {
            binary_left_ = parameter;
            state_.input = InputState::kBinary;
          }
          break;
        case RtfSpecial::kHexByte:
          if (!skipping) {
            hex_value_ = 0;
            hex_digits_ = 0;
            state_.input = InputState::kHex;
          }
          break;
        case RtfSpecial::kSkipUnknown:
          if (!skipping) {
            skip_unknown_ = true;
          }
          break;
        case RtfSpecial::kUnicode:
          if (!skipping && has_parameter) {
            UnicodeCharacter(parameter);
          }
          break;
      }
      break;
  }
}

// Collects the two digits of a \' escape, e.g. "e9" gives 14*16+9 = 233. Input turns normal again
// before the byte goes out as an escaped character.
void TReadRTF::HexDigit(int c) {
  const int digit = HexValue(c);
  if (digit < 0) {
    Fail(kBadHex);
  }
  hex_value_ = hex_value_ * 16 + digit;
  if (++hex_digits_ == 2) {
    state_.input = InputState::kNormal;
    Character(hex_value_, true);
  }
}

// The escaped flag reaches only the font-table and effect-name readers, which can then tell a
// hex-escaped byte from a literal one.
void TReadRTF::Character(int c, bool escaped) {
  switch (state_.destination) {
    case Destination::kText:
      TextCharacter(c);
      break;
    case Destination::kFontTable:
      FontTableCharacter(c, escaped);
      break;
    case Destination::kEffectData:
      EffectDataCharacter(c);
      break;
    case Destination::kEffectName:
      EffectNameCharacter(c, escaped);
      break;
    case Destination::kSkip:
    case Destination::kEffectTable:
    case Destination::kEffectList:
      break;
  }
}

}  // namespace captrix
