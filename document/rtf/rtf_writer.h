#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/text/text_model.h"
#include "engine/core/errors.h"
#include "engine/effects/effect_list.h"
#include "engine/masks/font.h"

namespace captrix {

// Writes text-box paragraphs as RTF that TReadRTF reads back whole: the
// paragraph formats, each character's font (face, size, weight, slant) and
// effect list, the lists carried in the private destinations
// "cptrxeffecttbl", "cptrxeffectlist" and "cptrxeffect". The caller drives
// it paragraph by paragraph and character by character; Finish puts the
// font and effect tables in front of the body. Fonts and effect lists are
// not held: they must outlive the writer. User-interface thread only.
class TWriteRTF {
 public:
  // Results of the writing operations.
  static constexpr int kOk = 0;
  static constexpr int kNoMemory = Errors::kOutOfMemory;

  // `capacity` bounds the output (header and body): a write beyond it fails
  // as when memory runs out.
  explicit TWriteRTF(std::size_t capacity = std::numeric_limits<std::size_t>::max());
  TWriteRTF(const TWriteRTF&) = delete;
  TWriteRTF& operator=(const TWriteRTF&) = delete;

  // Appends one byte. A byte that cannot be had fails the writer for good:
  // this and every later write return kNoMemory, and so does Finish.
  int PutByte(std::uint8_t byte);
  // A byte of 0x80 or above as "\'" and two lowercase hex digits, any other
  // as itself.
  int PutChar(std::uint8_t byte);
  // Each byte through PutChar.
  int PutString(std::string_view text);
  // A character code: a double-byte code lead byte first, each byte through
  // PutChar; a "\", "{" or "}" of a one-byte code with a backslash before
  // it, a trail byte with those values as a hex escape.
  int PutCharCode(std::uint16_t code);

  // Opens a paragraph group with the paragraph's format; the next
  // character writes its font again.
  int BeginParagraph(const TLParagraph& paragraph);
  // Closes the paragraph group.
  int EndParagraph();
  // Makes `font` current and switches to it.
  int SelectFont(const TLFont& font);
  // Makes `list` current and switches to it.
  int SelectEffectList(const TLNEffectList& list);
  const TLFont* CurrentFont() const { return current_font_; }
  const TLNEffectList* CurrentEffectList() const { return current_list_; }

  // Closes the document and puts the header with the font and effect
  // tables in front of it: kOk, or kNoMemory when any write failed.
  int Finish();
  // Total bytes of output.
  std::size_t Size() const { return header_.size() + body_.size(); }
  // Copies the output, up to `block.size()` bytes; returns the bytes
  // copied.
  std::size_t CopyTo(std::span<std::uint8_t> block) const;
  // The whole output.
  std::string Text() const { return header_ + body_; }

 private:
  struct FontEntry {
    const TLFont* font;
    std::int32_t size;  // half-points
    bool bold;
    bool italic;
  };

  int Put(std::string_view text);
  int PutNumber(std::int64_t value);
  int PutHexByte(std::uint8_t byte);
  // A byte of a face or effect name: as PutCharCode, and the ";" that would
  // end the name escaped as a hex byte.
  int PutNameChar(std::uint8_t byte);
  int WriteFontTable();
  int WriteEffectTable();

  std::string header_;
  std::string body_;
  std::string* out_ = &body_;  // where writes go
  std::size_t capacity_;
  bool failed_ = false;
  const TLFont* current_font_ = nullptr;
  const TLNEffectList* current_list_ = nullptr;
  std::vector<FontEntry> fonts_;             // numbered from 0 in order of first use
  std::vector<const TLNEffectList*> lists_;  // likewise
};

}  // namespace captrix
