#include "document/rtf/rtf_reader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include "document/text/text_insertion.h"
#include "engine/core/saturate.h"
#include "engine/effects/effect_kind_registry.h"
#include "engine/masks/font.h"
#include "engine/support/resource_strings.h"
#include "platform/fonts/code_page.h"
#include "platform/fonts/letter_composition.h"
#include "platform/fonts/letter_scripts.h"
#include "platform/fonts/unseen_letters.h"
#include "platform/services/ui_hooks.h"
#include "resources/string_ids.h"

namespace captrix {
namespace {

// A reader failure, carried to Parse.
struct ReadFailure {
  int code;
};

[[noreturn]] void Fail(int code) {
  throw ReadFailure{code};
}

// Keywords and font names keep at most this many characters.
constexpr std::size_t kMaxKeywordLength = 29;
constexpr std::size_t kMaxFontNameLength = 31;
// A pass letter and up to 29 characters of the effect's name.
constexpr std::size_t kMaxEffectNameLength = 30;
// A parameter has at most this many digits.
constexpr int kMaxParameterDigits = 19;
// Passes run from "A" (0) to "Z" (25).
constexpr char kFirstPassLetter = 'A';
constexpr char kLastPassLetter = 'Z';

bool IsLetter(int c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The value of a hex digit; -1 for any other byte.
int HexValue(int c) {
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

// Twips to pixels, as the writer's pixels * 15 come back.
std::int32_t Pixels(std::int64_t twips) {
  return SaturateToInt32((twips + 7) / 15);
}

// Pixels to twips, as the writer writes them.
std::int64_t Twips(std::int32_t pixels) {
  return std::int64_t{pixels} * 15;
}

std::int32_t Magnitude(std::int32_t value) {
  return SaturateToInt32(std::llabs(std::int64_t{value}));
}

}  // namespace

std::string RtfErrorText(int code) {
  if (code < TReadRTF::kUnmatchedClose || code > TReadRTF::kEndOfInput) {
    return std::string();
  }
  return LoadResString(ids::kRtfReaderErrorBase + code);
}

TReadRTF::TReadRTF(TPageObject& target, ByteInput& input) : target_(target), input_(input) {}

TReadRTF::~TReadRTF() = default;

void TReadRTF::Reset() {
  state_ = GroupState();
  saved_.clear();
  depth_ = 0;
  skip_unknown_ = false;
  binary_left_ = 0;
  hex_value_ = 0;
  hex_digits_ = 0;
  unicode_skip_left_ = 0;
  ansi_code_page_.reset();
  working_font_ = FontEntry();
  fonts_.clear();
  font_cache_.clear();
  lists_.clear();
  list_being_read_.reset();
  effect_list_number_ = 0;
  effect_kind_ = 0;
  effect_data_.clear();
  effect_name_.clear();
  new_paragraph_ = true;
  break_pending_ = false;
  applied_font_.reset();
  applied_list_.reset();
  lead_byte_ = 0;
  high_surrogate_ = 0;
  last_letter_.clear();
  last_count_ = 0;
  letters_dropped_ = false;
  fallback_for_ = 0;
  fallback_text_.clear();
  box_ = BoxLook();
}

std::u32string TReadRTF::RefusedLetters() {
  TakeBoxLook(nullptr);
  std::u32string refused;
  refused_ = &refused;
  try {
    Run();
  } catch (const ReadFailure&) {
    // Parse tells of it.
  } catch (const std::bad_alloc&) {
    // Nor does this stop the paste before Parse can tell of it.
  }
  refused_ = nullptr;
  Reset();
  return refused;
}

int TReadRTF::Parse() {
  TextInserter inserter(target_);
  TakeBoxLook(&inserter.CaretParagraph());
  inserter_ = &inserter;
  letters_dropped_ = false;
  notes_.clear();
  int result = 0;
  try {
    result = Run();
  } catch (const ReadFailure& failure) {
    result = failure.code;
  } catch (const std::bad_alloc&) {
    result = kNoMemory;
  }
  try {
    inserter.Finish();
  } catch (const std::bad_alloc&) {
    result = result != 0 ? result : kNoMemory;
  }
  inserter_ = nullptr;
  if (letters_dropped_) {
    Ui().Beep(kBeepExclamation);
  }
  return result;
}

int TReadRTF::Run() {
  for (;;) {
    const int c = input_.Next();
    if (c == ByteInput::kEnd) {
      EndFallback();
      if (depth_ > 0) {
        return kOpenAtEnd;
      }
      if (lead_byte_ != 0 && state_.destination == Destination::kText) {
        // A lead byte without its trail byte stands alone.
        const std::uint16_t lead = std::exchange(lead_byte_, 0);
        InsertText(lead, CurrentCharset());
      }
      // The document's last paragraph break is left out.
      break_pending_ = false;
      return 0;
    }
    if (state_.input == InputState::kBinary) {
      Character(c);
      if (--binary_left_ < 1) {
        state_.input = InputState::kNormal;
      }
      continue;
    }
    switch (c) {
      case '{':
        OpenGroup();
        break;
      case '}':
        CloseGroup();
        break;
      case '\\':
        ControlWord();
        break;
      case '\n':
      case '\r':
        break;
      default:
        if (state_.input == InputState::kNormal) {
          Character(c);
        } else {
          HexDigit(c);
        }
        break;
    }
  }
}

// --- Groups -------------------------------------------------------------------------

void TReadRTF::OpenGroup() {
  if (depth_ >= kMaxGroupDepth) {
    Fail(kTooDeep);
  }
  try {
    saved_.push_back(state_);
  } catch (const std::bad_alloc&) {
    Fail(kTooDeep);
  }
  state_.input = InputState::kNormal;
  unicode_skip_left_ = 0;
  EndFallback();
  ++depth_;
}

void TReadRTF::CloseGroup() {
  if (saved_.empty()) {
    Fail(kUnmatchedClose);
  }
  if (saved_.back().destination != state_.destination) {
    EndOfGroup(state_.destination);
  }
  state_ = saved_.back();
  saved_.pop_back();
  unicode_skip_left_ = 0;
  EndFallback();
  if (--depth_ == 0) {
    input_.PutBack(ByteInput::kEnd);
  }
}

void TReadRTF::EndOfGroup(Destination ending) {
  if (ending != Destination::kEffectList) {
    return;
  }
  const auto entry = list_being_read_ ? lists_.find(*list_being_read_) : lists_.end();
  if (entry == lists_.end()) {
    Fail(kBadData);
  }
  ListEntry& list = entry->second;
  // Equal lists are shared: a list already in memory is used instead.
  list.list = TLNEffectList::Intern(std::move(list.chain));
  if (!list.list) {
    Fail(kNoMemory);
  }
  list_being_read_.reset();
}

// --- Control words ----------------------------------------------------------------

void TReadRTF::ControlWord() {
  int c = input_.Next();
  if (c == ByteInput::kEnd) {
    Fail(kEndOfInput);
  }
  std::string word;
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
    if (++digits > kMaxParameterDigits) {
      Fail(kBadKeyword);
    }
    // Saturates rather than overflowing: 19 digits exceed 32 bits.
    value = std::min<std::int64_t>(value * 10 + (c - '0'),
                                   std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1);
    has_parameter = true;
    c = input_.Next();
  }
  if (c != ' ') {
    input_.PutBack(c);
  }
  Translate(word, has_parameter, SaturateToInt32(negative ? -value : value));
}

void TReadRTF::Translate(const std::string& word, bool has_parameter, std::int32_t parameter) {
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
        ApplyProperty(
            static_cast<RtfProperty>(keyword->index),
            keyword->always_default || !has_parameter ? keyword->default_value : parameter);
      }
      break;
    case RtfKeywordKind::kSpecial:
      switch (static_cast<RtfSpecial>(keyword->index)) {
        case RtfSpecial::kBinary:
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

void TReadRTF::ApplyProperty(RtfProperty property, std::int32_t value) {
  ParagraphProperties& paragraph = state_.paragraph;
  switch (property) {
    case RtfProperty::kBold:
      state_.bold = value != 0;
      break;
    case RtfProperty::kItalic:
      state_.italic = value != 0;
      break;
    case RtfProperty::kLeftIndent:
      paragraph.left_indent = value;
      break;
    case RtfProperty::kRightIndent:
      paragraph.right_indent = value;
      break;
    case RtfProperty::kFirstIndent:
      paragraph.first_indent = value;
      break;
    case RtfProperty::kAlignment:
      paragraph.alignment = value;
      break;
    case RtfProperty::kSpaceBefore:
      paragraph.space_before = value;
      break;
    case RtfProperty::kSpaceAfter:
      paragraph.space_after = value;
      break;
    case RtfProperty::kLineSpacing:
      paragraph.line_spacing = value;
      paragraph.line_multiple = false;
      break;
    case RtfProperty::kLineMultiple:
      paragraph.line_multiple = value != 0;
      break;
    case RtfProperty::kParagraphDefaults:
      paragraph = ParagraphProperties();
      break;
    case RtfProperty::kPlain:
      state_.bold.reset();
      state_.italic.reset();
      break;
    case RtfProperty::kFontNumber:
      state_.font_number = value;
      break;
    case RtfProperty::kFontSize:
      state_.font_size = value;
      break;
    case RtfProperty::kFontFamily:
      working_font_.family = value;
      break;
    case RtfProperty::kFontCharset:
      working_font_.charset = value;
      working_font_.charset_given = true;
      break;
    case RtfProperty::kFontPitch:
      working_font_.pitch = value;
      break;
    case RtfProperty::kFontCodePage:
      working_font_.code_page = value;
      break;
    case RtfProperty::kEffectList:
      effect_list_number_ = value;
      if (state_.destination == Destination::kEffectTable) {
        state_.destination = Destination::kEffectList;
        ListEntry& entry = lists_[value];
        entry = ListEntry();
        list_being_read_ = value;
      }
      break;
    case RtfProperty::kEffect:
      state_.destination = Destination::kEffectData;
      effect_kind_ = static_cast<std::uint32_t>(value);
      effect_data_.clear();
      effect_name_.clear();
      hex_value_ = 0;
      hex_digits_ = 0;
      break;
    case RtfProperty::kUnicodeSkip:
      state_.unicode_skip = std::clamp(value, 0, 255);
      break;
    case RtfProperty::kAnsiCodePage:
      ansi_code_page_ = value;
      break;
  }
}

// --- Characters by destination ------------------------------------------------------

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

void TReadRTF::FontTableCharacter(int c, bool escaped) {
  if (c != ';' || escaped) {
    if (working_font_.name.size() == kMaxFontNameLength) {
      Fail(kNameTooLong);
    }
    working_font_.name.push_back(static_cast<char>(c));
    return;
  }
  fonts_[state_.font_number] = working_font_;
  working_font_.name.clear();
  working_font_.charset_given = false;
}

void TReadRTF::EffectDataCharacter(int c) {
  if (c == ' ') {
    if (hex_digits_ != 0) {
      Fail(kBadData);  // half a byte
    }
    state_.destination = Destination::kEffectName;
    return;
  }
  const int digit = HexValue(c);
  if (digit < 0) {
    Fail(kBadHex);
  }
  hex_value_ = hex_value_ * 16 + digit;
  if (++hex_digits_ < 2) {
    return;
  }
  if (effect_data_.size() == kMaxEffectData) {
    Fail(kBadData);
  }
  effect_data_.push_back(static_cast<std::uint8_t>(hex_value_));
  hex_value_ = 0;
  hex_digits_ = 0;
}

void TReadRTF::EffectNameCharacter(int c, bool escaped) {
  if (c != ';' || escaped) {
    if (effect_name_.size() == kMaxEffectNameLength) {
      Fail(kNameTooLong);
    }
    effect_name_.push_back(static_cast<char>(c));
    return;
  }
  AddEffect();
}

void TReadRTF::AddEffect() {
  const auto entry = list_being_read_ ? lists_.find(*list_being_read_) : lists_.end();
  if (entry == lists_.end() || effect_name_.empty() || effect_name_[0] < kFirstPassLetter ||
      effect_name_[0] > kLastPassLetter) {
    Fail(kBadData);
  }
  std::unique_ptr<TLBaseEffect> effect = CreateEffectByKind(effect_kind_);
  if (effect == nullptr) {
    Fail(kNoMemory);
  }
  if (effect->LoadFromBuffer(effect_data_) != 0) {
    Fail(kBadData);
  }
  effect->SetPassNumber(effect_name_[0] - kFirstPassLetter);
  effect->SetName(std::string_view(effect_name_).substr(1));
  InsertEffectAfter(std::move(effect), nullptr, entry->second.chain);
  effect_data_.clear();
  effect_name_.clear();
  hex_value_ = 0;
  hex_digits_ = 0;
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
  last_letter_ = std::u32string(1, written->look_alike != 0 ? written->look_alike : letter);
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

// --- Text insertion ------------------------------------------------------------------

std::uint8_t TReadRTF::CurrentCharset() const {
  const auto entry = fonts_.find(state_.font_number);
  const std::uint8_t document = ansi_code_page_ ? CharsetOfCodePage(*ansi_code_page_) : 0;
  if (entry == fonts_.end()) {
    return document;
  }
  const auto charset = static_cast<std::uint8_t>(entry->second.charset);
  // An entry without a set, and the default set, stand for the document's
  // code page, when it gives one.
  const bool document_set = !entry->second.charset_given || charset == kDefaultCharset;
  return document_set && ansi_code_page_ ? document : charset;
}

void TReadRTF::InsertPendingBreak() {
  if (inserter_ == nullptr) {
    return;  // scanning
  }
  if (break_pending_) {
    break_pending_ = false;
    new_paragraph_ = true;
    inserter_->InsertParagraphBreak();
  }
}

void TReadRTF::BreakParagraph() {
  last_letter_.clear();
  if (inserter_ == nullptr) {
    return;  // scanning
  }
  InsertPendingBreak();
  if (new_paragraph_) {
    // A paragraph without text still takes its format.
    new_paragraph_ = false;
    ApplyParagraphFormat();
  }
  // Held back until text follows, so that the document's last break is
  // not inserted.
  break_pending_ = true;
}

void TReadRTF::InsertSpace() {
  last_letter_.clear();
  if (fallback_for_ != 0) {
    fallback_text_ += U' ';
  }
  if (inserter_ == nullptr) {
    return;  // scanning
  }
  InsertPendingBreak();
  inserter_->InsertSpace();
}

void TReadRTF::TakeBoxLook(const TLParagraph* caret_paragraph) {
  box_.font = FontRef::Share(target_.CurrentFont());
  box_.format = caret_paragraph != nullptr ? caret_paragraph->format : ParagraphFormat();
}

bool TReadRTF::NamesFont(std::int32_t number) const {
  return fonts_.contains(number) || !working_font_.name.empty();
}

std::uint8_t TReadRTF::LetterCharset() const {
  return NamesFont(state_.font_number) || box_.font == nullptr ? CurrentCharset()
                                                               : box_.font->RequestedCharSet();
}

void TReadRTF::InsertText(std::uint16_t code, std::uint8_t charset) {
  if (!NamesFont(state_.font_number) && CodePageOfCharset(charset) != kSymbolCodePage) {
    if (const std::optional<char32_t> letter = LetterOfCode(charset, code)) {
      UnicodeLetter(*letter);
      return;
    }
  }
  InsertCode(code, charset);
}

void TReadRTF::InsertCode(std::uint16_t code, std::uint8_t charset) {
  const std::optional<char32_t> letter = CodePageOfCharset(charset) == kSymbolCodePage
                                             ? std::nullopt
                                         : code < 0x80 ? std::optional<char32_t>(code)
                                                       : LetterOfCode(charset, code);
  if (letter && DrawsNothing(*letter)) {
    // A soft hyphen or a direction mark given as a byte is left out too.
    AddLetterNote(notes_, LetterNote{*letter, LetterFate::kLeftOut, {}, {}});
    return;
  }
  if (fallback_for_ != 0 && letter) {
    fallback_text_ += *letter;
  }
  last_letter_ = letter ? std::u32string(1, *letter) : std::u32string();
  last_count_ = 1;
  if (inserter_ == nullptr) {
    return;  // scanning
  }
  InsertPendingBreak();
  ApplyEffectList();
  const FontChoice choice{state_.bold, state_.italic, state_.font_size, state_.font_number,
                          charset};
  if (applied_font_ != choice) {
    RealiseFont(choice);
    applied_font_ = choice;
  }
  if (new_paragraph_) {
    new_paragraph_ = false;
    ApplyParagraphFormat();
  }
  inserter_->InsertChar(code);
  if (letter && code >= 0x80) {
    if (const std::optional<LetterNote> note =
            MissingGlyphNote(*letter, *target_.CurrentFont(), std::u16string(1, code))) {
      AddLetterNote(notes_, *note);
    }
  }
}

void TReadRTF::ApplyEffectList() {
  if (applied_list_ == effect_list_number_) {
    return;
  }
  const auto entry = lists_.find(effect_list_number_);
  if (entry != lists_.end() && entry->second.list) {
    TLNEffectList* list = entry->second.list.get();
    target_.SetCurrentEffectList(list);
    if (new_paragraph_) {
      inserter_->CaretParagraph().SetEffects(list);
    }
  }
  applied_list_ = effect_list_number_;
}

void TReadRTF::RealiseFont(const FontChoice& choice) {
  // Where the RTF names no font the box's current one is taken whole, its
  // slant and scales too; a named font is upright and of normal weight
  // unless the RTF says otherwise.
  const bool named = NamesFont(choice.number);
  DefaultTextFont wanted =
      !named && box_.font != nullptr ? DescribeFont(*box_.font) : DefaultTextFont();
  LOGFONTA& logical = wanted.font;
  const auto cached = font_cache_.find(choice.number);
  if (named && cached != font_cache_.end()) {
    logical = cached->second;
  } else if (named) {
    logical.lfWeight = 400;
    // A number without an entry takes what the font table left behind.
    const auto entry = fonts_.find(choice.number);
    const FontEntry& font = entry != fonts_.end() ? entry->second : working_font_;
    // The family code goes into the high half of the pitch byte.
    const std::int32_t family = font.family >= 1 && font.family <= 5 ? font.family << 4 : 0;
    logical.lfPitchAndFamily = static_cast<std::uint8_t>((font.pitch & 0x0F) | family);
    const std::size_t length = std::min(font.name.size(), kLfFaceSize - 1);
    std::memcpy(logical.lfFaceName, font.name.data(), length);
    logical.lfFaceName[length] = '\0';
    font_cache_.emplace(choice.number, logical);
  }
  logical.lfCharSet = choice.charset;
  if (choice.size) {
    // Half-points to pixels at 96 per inch.
    logical.lfHeight = -SaturateToInt32((std::int64_t{Magnitude(*choice.size)} * 96 + 72) / 144);
    logical.lfWidth = 0;
  } else if (named && box_.font != nullptr) {
    // A size not named is the box's.
    logical.lfHeight = box_.font->LogicalFont().lfHeight;
    logical.lfWidth = box_.font->LogicalFont().lfWidth;
  }
  if (choice.italic) {
    logical.lfItalic = *choice.italic ? 255 : 0;
  }
  if (choice.bold == true && logical.lfWeight < 500) {
    logical.lfWeight = 700;
  } else if (choice.bold == false && logical.lfWeight > 500) {
    logical.lfWeight = 400;
  }
  const FontRef font =
      TLFont::Acquire(logical, wanted.slant, wanted.width_scale, wanted.kerning_scale);
  if (!font) {
    Fail(kNoMemory);
  }
  target_.SetCurrentFont(font.get());
  if (new_paragraph_) {
    inserter_->CaretParagraph().SetFont(font.get());
  }
}

void TReadRTF::ApplyParagraphFormat() {
  const ParagraphProperties& read = state_.paragraph;
  ParagraphFormat& format = inserter_->CaretParagraph().format;
  // What the RTF does not name keeps the format the box gave its text.
  const ParagraphFormat& box = box_.format;
  format = box;
  if (read.alignment) {
    switch (*read.alignment) {
      case 0:
        format.alignment = text_align::kLeft;
        break;
      case 1:
        format.alignment = text_align::kRight;
        break;
      case 3:
        format.alignment = text_align::kJustify;
        break;
      default:
        format.alignment = text_align::kCentre;
        break;
    }
  }
  if (read.left_indent) {
    format.left_indent = Pixels(*read.left_indent);
  }
  if (read.right_indent) {
    format.right_indent = Pixels(*read.right_indent);
  }
  if (read.left_indent || read.first_indent) {
    // The first line's offset from the left indent, and that indent, in
    // twips: the box's where unnamed.
    const std::int64_t left = read.left_indent ? *read.left_indent : Twips(box.left_indent);
    const std::int64_t offset =
        read.first_indent ? *read.first_indent : Twips(box.first_indent) - Twips(box.left_indent);
    format.first_indent = Pixels(left + offset);
  }
  if (read.space_before) {
    format.space_before = Pixels(*read.space_before);
  }
  if (read.space_after) {
    format.space_after = Pixels(*read.space_after);
  }
  if (read.line_spacing) {
    // Twelve points (240 twips) are 100 percent; the multiple flag is not
    // looked at.
    const std::int32_t spacing = *read.line_spacing;
    format.line_spacing = spacing != 0 && spacing >= -999 && spacing <= 999
                              ? (Magnitude(spacing) * 100 + 120) / 240
                              : 100;
  }
}

}  // namespace captrix
