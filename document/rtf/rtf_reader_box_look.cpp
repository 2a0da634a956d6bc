#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "document/rtf/rtf_reader.h"
#include "document/text/text_insertion.h"
#include "engine/core/saturate.h"
#include "engine/masks/font.h"
#include "platform/fonts/code_page.h"
#include "platform/fonts/letter_scripts.h"
#include "platform/fonts/unseen_letters.h"

namespace captrix {
namespace {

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
  std::optional<char32_t> letter;
  if (CodePageOfCharset(charset) != kSymbolCodePage) {
    letter = code < 0x80 ? std::optional<char32_t>(code) : LetterOfCode(charset, code);
  }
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
  // Where the RTF names no font the box's current one is taken whole; a
  // named font takes the RTF's face, and what the RTF does not name (the
  // weight, italics, slant and scales) stays the box's.
  const bool named = NamesFont(choice.number);
  DefaultTextFont wanted = box_.font != nullptr ? DescribeFont(*box_.font) : DefaultTextFont();
  LOGFONTA& logical = wanted.font;
  const auto cached = font_cache_.find(choice.number);
  if (named && cached != font_cache_.end()) {
    logical = cached->second;
  } else if (named) {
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
