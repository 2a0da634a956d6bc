#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "document/streams/stream_records.h"
#include "document/streams/used_list.h"
#include "engine/masks/font.h"

namespace captrix {

// "Font Stream": every font a document's text uses, once, as a table that
// text records refer to by position (from 1).
namespace font_tags {
inline constexpr std::uint32_t kTable = 1000;
inline constexpr std::uint32_t kFont = 1001;
inline constexpr std::uint32_t kLogFont = 1002;
inline constexpr std::uint32_t kScale = 1003;
inline constexpr std::uint32_t kSlant = 1004;
inline constexpr std::uint32_t kWidthScale = 1005;
inline constexpr std::uint32_t kKerningScale = 1006;
}  // namespace font_tags

// The stored form of a logical font: 60 bytes, little-endian, the face name
// zero-terminated within its 32 bytes.
inline constexpr std::size_t kLogFontSize = 60;
std::array<std::uint8_t, kLogFontSize> EncodeLogFont(const LOGFONTA& font);
// Reads a stored logical font; the face name is always terminated.
LOGFONTA DecodeLogFont(std::span<const std::uint8_t, kLogFontSize> bytes);

// Writes the fonts in used-list order and gives each its number as saved
// index. A null stream fails with hr::kPointer; more than kMaxFontsPerTable
// fonts, which no reader would make again, fail with hr::kFail before
// anything is written.
void WriteFontStream(Stream* stream, const UsedList<TLFont>& used);
// The five records of one font: its logical font with the character set
// that was asked for, then scale, slant, width and kerning scale.
void WriteFontRecords(const TLFont& font, RecordWriter& writer);

// The most fonts one table may add to the font cache: far more than any
// document uses, and few enough that a hostile table cannot make the cache
// hold memory without end. Entries of fonts already cached do not count.
inline constexpr std::size_t kMaxFontsPerTable = 1024;

// Reads the table: each font is acquired from the font cache and entered
// in the font number map under its number (TLFont::FindByNumber). The first
// record must be the table (else hr::kFail); values out of range fail with
// hr::kFail, a font that cannot be made, or one more than
// kMaxFontsPerTable new fonts, with hr::kOutOfMemory.
void ReadFontStream(Stream* stream);
// Reads the fonts of a table's payload of `length` bytes, numbered from 1
// in their order, as ReadFontStream does.
void ReadFontTable(RecordReader& reader, std::int32_t length);

// Before a document is written: every font's saved index to 0.
void ResetFontIndexes();
// After a document was read: empties the number map and lets go the
// references the reading took (a font nothing took is destroyed).
void ReleaseReadFonts();

}  // namespace captrix
