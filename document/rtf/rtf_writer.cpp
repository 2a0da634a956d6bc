/*
 * Builds RTF in two strings. The body grows as the caller opens paragraphs, selects fonts and
 * effect lists, and puts characters; fonts and lists are numbered in order of first use. Finish
 * then writes the header, with the font and effect tables, from those numbers. Every write goes
 * through PutByte or Put, which enforce the capacity and keep the writer failed once a write
 * fails, so most callers ignore results and check Finish.
 */
#include "document/rtf/rtf_writer.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/effects/effect_kind_registry.h"

namespace captrix {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// Pixels to twips.
constexpr std::int64_t kTwipsPerPixel = 15;

// The RTF family word of a logical font's pitch-and-family byte.
std::string_view FamilyWord(std::uint8_t pitch_and_family) {
  // The family sits in the high nibble and the pitch in the low one, so 0x22 gives \fswiss here
  // and \fprq2 in the font table.
  switch (pitch_and_family & 0xF0) {
    case 0x10:
      return "\\froman";
    case 0x20:
      return "\\fswiss";
    case 0x30:
      return "\\fmodern";
    case 0x40:
      return "\\fscript";
    case 0x50:
      return "\\fdecor";
    default:
      return "\\fnil";
  }
}

std::string_view AlignmentWord(std::int32_t alignment) {
  switch (alignment) {
    case text_align::kLeft:
      return "\\ql";
    case text_align::kRight:
      return "\\qr";
    case text_align::kJustify:
      return "\\qj";
    default:
      return "\\qc";
  }
}

bool NeedsBackslash(std::uint8_t byte) {
  return byte == '\\' || byte == '{' || byte == '}';
}

}  // namespace

TWriteRTF::TWriteRTF(std::size_t capacity) : capacity_(capacity) {}

int TWriteRTF::PutByte(std::uint8_t byte) {
  // The capacity counts header and body together; once failed_ is set, no later write adds
  // anything.
  if (failed_ || Size() >= capacity_) {
    failed_ = true;
    return kNoMemory;
  }
  try {
    out_->push_back(static_cast<char>(byte));
  } catch (const std::bad_alloc&) {
    failed_ = true;
    return kNoMemory;
  }
  return kOk;
}

// Size never exceeds the capacity, so the subtraction cannot wrap, and unlike a sum it cannot
// overflow for a huge text.
int TWriteRTF::Put(std::string_view text) {
  if (failed_ || capacity_ - Size() < text.size()) {
    // What would not fit is lost whole.
    failed_ = true;
    return kNoMemory;
  }
  try {
    out_->append(text);
  } catch (const std::bad_alloc&) {
    failed_ = true;
    return kNoMemory;
  }
  return kOk;
}

int TWriteRTF::PutNumber(std::int64_t value) {
  return Put(std::to_string(value));
}

int TWriteRTF::PutHexByte(std::uint8_t byte) {
  // The first byte's result can be dropped: a failure stays set and the second write reports it.
  PutByte(static_cast<std::uint8_t>(kHexDigits[byte >> 4]));
  return PutByte(static_cast<std::uint8_t>(kHexDigits[byte & 15]));
}

int TWriteRTF::PutNameChar(std::uint8_t byte) {
  if (byte == ';') {
    Put("\\'");
    return PutHexByte(byte);
  }
  return PutCharCode(byte);
}

int TWriteRTF::PutChar(std::uint8_t byte) {
  // Bytes 0x80 and above become escapes, e.g. 0xE9 as \'e9, so the output stays ASCII.
  if (byte < 0x80) {
    return PutByte(byte);
  }
  Put("\\'");
  return PutHexByte(byte);
}

int TWriteRTF::PutString(std::string_view text) {
  for (const char c : text) {
    PutChar(static_cast<std::uint8_t>(c));
  }
  return failed_ ? kNoMemory : kOk;
}

int TWriteRTF::PutCharCode(std::uint16_t code) {
  const auto low = static_cast<std::uint8_t>(code & 0xFF);
  // A double-byte code goes out lead byte first: 0x815C becomes \'81 then \'5c, because a bare
  // 0x5C trail byte would read as a backslash.
  if (code > 0xFF) {
    PutChar(static_cast<std::uint8_t>(code >> 8));
    if (NeedsBackslash(low)) {
      // A trail byte that RTF would take for a brace or a control word.
      Put("\\'");
      return PutHexByte(low);
    }
    return PutChar(low);
  }
  // A one-byte '{' becomes \{, while 0xE9 becomes \'e9 through PutChar.
  if (NeedsBackslash(low)) {
    PutByte('\\');
  }
  return PutChar(low);
}

int TWriteRTF::BeginParagraph(const TLParagraph& paragraph) {
  current_font_ = nullptr;
  const ParagraphFormat& format = paragraph.format;
  Put("{\\pard\\li");
  PutNumber(format.left_indent * kTwipsPerPixel);
  Put("\\ri");
  PutNumber(format.right_indent * kTwipsPerPixel);
  Put("\\fi");
  // RTF's \fi is relative to \li, so a first indent of 20 and a left indent of 10 pixels give
  // (20-10)*15 = 150 twips.
  PutNumber((std::int64_t{format.first_indent} - format.left_indent) * kTwipsPerPixel);
  Put(AlignmentWord(format.alignment));
  Put("\\sb");
  PutNumber(format.space_before * kTwipsPerPixel);
  Put("\\sa");
  PutNumber(format.space_after * kTwipsPerPixel);
  Put("\\sl");
  // Converts percent to \sl with \slmult1, where 240 is single spacing: 100 gives 240, and 150
  // gives (36000+49)/100 = 360.
  PutNumber((std::int64_t{format.line_spacing} * 240 + 49) / 100);
  return Put("\\slmult1 ");
}

int TWriteRTF::EndParagraph() {
  return Put("\\par}");
}

int TWriteRTF::SelectFont(const TLFont& font) {
  current_font_ = &font;
  auto entry = std::find_if(fonts_.begin(), fonts_.end(),
                            [&font](const FontEntry& e) { return e.font == &font; });
  if (entry == fonts_.end()) {
    const LOGFONTA& logical = font.LogicalFont();
    const std::int64_t height =
        logical.lfHeight < 0 ? -std::int64_t{logical.lfHeight} : std::int64_t{logical.lfHeight};
    try {
      // Converts pixel height to half-points at 96 pixels per inch, taking lfHeight of either sign
      // by its magnitude: 16 pixels give (2304+47)/96 = 24, that is 12 point. A weight of 501 and
      // up counts as bold.
      fonts_.push_back(FontEntry{&font, static_cast<std::int32_t>((height * 144 + 47) / 96),
                                 logical.lfWeight >= 501, logical.lfItalic != 0});
    } catch (const std::bad_alloc&) {
      failed_ = true;
      return kNoMemory;
    }
    entry = fonts_.end() - 1;
  }
  Put("\\f");
  // The entry's position is its font number, in the same order WriteFontTable writes the fonts.
  PutNumber(entry - fonts_.begin());
  Put("\\fs");
  PutNumber(entry->size);
  Put(entry->bold ? "\\b1" : "\\b0");
  return Put(entry->italic ? "\\i1 " : "\\i0 ");
}

int TWriteRTF::SelectEffectList(const TLNEffectList& list) {
  current_list_ = &list;
  auto entry = std::find(lists_.begin(), lists_.end(), &list);
  if (entry == lists_.end()) {
    try {
      lists_.push_back(&list);
    } catch (const std::bad_alloc&) {
      failed_ = true;
      return kNoMemory;
    }
    entry = lists_.end() - 1;
  }
  Put("{\\*\\cptrxeffectlist");
  PutNumber(entry - lists_.begin());
  return Put("}");
}

int TWriteRTF::WriteFontTable() {
  Put("{\\fonttbl");
  for (std::size_t number = 0; number < fonts_.size(); ++number) {
    const TLFont& font = *fonts_[number].font;
    const LOGFONTA& logical = font.LogicalFont();
    Put("{\\f");
    PutNumber(static_cast<std::int64_t>(number));
    Put(FamilyWord(logical.lfPitchAndFamily));
    Put("\\fcharset");
    PutNumber(font.RequestedCharSet());
    Put("\\fprq");
    PutNumber(logical.lfPitchAndFamily & 0x0F);
    Put(" ");
    // The face may fill the whole array without a terminator, hence the bounded length.
    const std::size_t length = strnlen(logical.lfFaceName, kLfFaceSize);
    for (std::size_t i = 0; i < length; ++i) {
      PutNameChar(static_cast<std::uint8_t>(logical.lfFaceName[i]));
    }
    Put(";}");
  }
  return Put("}");
}

int TWriteRTF::WriteEffectTable() {
  Put("{\\*\\cptrxeffecttbl");
  std::vector<std::uint8_t> record;
  for (std::size_t number = 0; number < lists_.size(); ++number) {
    Put("{\\*\\cptrxeffectlist");
    PutNumber(static_cast<std::int64_t>(number));
    for (const TLBaseEffect* effect = lists_[number]->Effects().First(); effect != nullptr;
         effect = effect->Next()) {
      Put("{\\*\\cptrxeffect");
      PutNumber(GetEffectKind(effect));
      Put(" ");
      // The whole record, however long.
      try {
        // Sized by FullRecordSize; only the byte count that SaveToBuffer returns is written as
        // hex.
        record.assign(effect->FullRecordSize(), 0);
      } catch (const std::bad_alloc&) {
        failed_ = true;
        return kNoMemory;
      }
      const std::size_t size = effect->SaveToBuffer(record);
      for (std::size_t i = 0; i < size; ++i) {
        PutHexByte(record[i]);
      }
      Put(" ");
      // The pass is written as one letter: pass 0 as 'A', pass 2 as 'C'.
      PutChar(static_cast<std::uint8_t>('A' + effect->PassNumber()));
      const std::string_view name = effect->Name();
      for (const char c : name) {
        PutNameChar(static_cast<std::uint8_t>(c));
      }
      Put(";}");
    }
    Put("}");
  }
  return Put("}");
}

// Call this after the last character, because the tables list only the fonts and lists selected so
// far. The body is closed first, then output switches to the header and back.
int TWriteRTF::Finish() {
  Put("}");
  out_ = &header_;
  Put("{\\rtf\\ansi\\deflang1049");
  WriteFontTable();
  WriteEffectTable();
  out_ = &body_;
  return failed_ ? kNoMemory : kOk;
}

// Copies header bytes first, then body bytes; a short block gets a prefix of the output, and an
// empty block gets nothing.
std::size_t TWriteRTF::CopyTo(std::span<std::uint8_t> block) const {
  if (block.empty()) {
    return 0;
  }
  const std::size_t from_header = std::min(block.size(), header_.size());
  std::memcpy(block.data(), header_.data(), from_header);
  const std::size_t from_body = std::min(block.size() - from_header, body_.size());
  std::memcpy(block.data() + from_header, body_.data(), from_body);
  return from_header + from_body;
}

}  // namespace captrix
