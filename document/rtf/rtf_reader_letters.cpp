#include <optional>
#include <utility>

#include "document/rtf/rtf_reader.h"
#include "document/text/text_insertion.h"
#include "platform/fonts/code_page.h"
#include "platform/fonts/letter_composition.h"
#include "platform/fonts/letter_scripts.h"

namespace captrix {

void TReadRTF::TextCharacter(int c) {
  if (unicode_skip_left_ > 0) {
    // The fallback of the letter before: text only where that letter could
    // not be written.
    --unicode_skip_left_;
    if (fallback_for_ == 0) {
      return;
    }
  }
  const auto byte = static_cast<std::uint8_t>(c);
  InsertByte(byte);
  if (unicode_skip_left_ == 0) {
    EndFallback();
  }
}

void TReadRTF::InsertByte(std::uint8_t byte) {
  if (lead_byte_ != 0) {
    const std::uint16_t code = static_cast<std::uint16_t>(lead_byte_ << 8 | byte);
    lead_byte_ = 0;
    InsertText(code, CurrentCharset());
    return;
  }
  const std::uint8_t charset = CurrentCharset();
  if (byte >= 0x80 && IsLeadByte(CodePageOfCharset(charset), byte)) {
    lead_byte_ = byte;
    return;
  }
  if (byte == ' ' || byte == '\t') {
    InsertSpace();
  } else if (byte == '\n') {
    BreakParagraph();
  } else if (byte >= 32) {
    InsertText(byte, charset);
  }
  // Other control characters are left out.
}

void TReadRTF::UnicodeCharacter(std::int32_t value) {
  if (state_.destination != Destination::kText) {
    return;  // elsewhere the fallback stands in
  }
  EndFallback();
  // Values above 32767 are written negative.
  const std::int64_t unsigned_value = value < 0 ? std::int64_t{value} + 65536 : value;
  auto letter = static_cast<char32_t>(unsigned_value);
  const char32_t high = std::exchange(high_surrogate_, 0);
  if (unsigned_value < 0 || unsigned_value > 0xFFFF) {
    letters_dropped_ = true;
  } else if (letter >= 0xD800 && letter <= 0xDBFF) {
    high_surrogate_ = letter;  // a letter past U+FFFF comes as two halves
  } else if (letter >= 0xDC00 && letter <= 0xDFFF) {
    if (high != 0) {
      UnicodeLetter(0x10000 + ((high - 0xD800) << 10) + (letter - 0xDC00));
    } else {
      letters_dropped_ = true;
    }
  } else if (letter < 0x80) {
    TextCharacter(static_cast<int>(letter));
  } else {
    UnicodeLetter(letter);
  }
  unicode_skip_left_ = state_.unicode_skip;
}

void TReadRTF::UnicodeLetter(char32_t letter) {
  const std::uint8_t charset = LetterCharset();
  // A mark joins the letter before it where Unicode has one letter for
  // both, which is written anew.
  if (CombiningClass(letter) != 0 && !last_letter_.empty()) {
    const std::u32string joined = ComposeLetters(last_letter_ + letter);
    if (joined.size() == 1) {
      if (const std::optional<WrittenLetter> written = WriteLetter(joined[0], charset)) {
        if (inserter_ != nullptr) {
          inserter_->RewriteLast(last_count_, *written);
        }
        last_letter_ += letter;
        last_count_ = written->codes.size();
        return;
      }
    }
  }
  // A letter the font's character set cannot hold takes the same face in
  // one that can, or is written as a look-alike; failing both, as the
  // fallback that follows it.
  const std::optional<WrittenLetter> written = WriteLetter(letter, charset);
  if (!written) {
    fallback_for_ = letter;
    fallback_text_.clear();
    if (state_.unicode_skip == 0) {
      EndFallback();  // the RTF gives none: the letter is refused
    }
    return;
  }
  if (const std::optional<LetterNote> note = NoteOfWriting(letter, *written)) {
    AddLetterNote(notes_, *note);
  }
  if (written->left_out) {
    return;  // a mark after it still joins the letter before
  }
  if (written->codes == u" ") {
    InsertSpace();
    return;
  }
  for (const char16_t code : written->codes) {
    InsertCode(code, written->charset);
  }
  last_letter_ = !written->look_alike.empty() ? written->look_alike : std::u32string(1, letter);
  last_count_ = written->codes.size();
}

void TReadRTF::EndFallback() {
  const char32_t letter = std::exchange(fallback_for_, 0);
  if (letter == 0) {
    return;
  }
  if (!fallback_text_.empty()) {
    AddLetterNote(notes_, LetterNote{letter, LetterFate::kFallback, fallback_text_, {}});
    return;
  }
  if (refused_ != nullptr && refused_->find(letter) == std::u32string::npos) {
    *refused_ += letter;
  }
  letters_dropped_ = true;
}

}  // namespace captrix
