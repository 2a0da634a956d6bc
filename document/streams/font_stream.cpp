/*
 * Writes a document's fonts as a table and reads such a table back into the font cache. On
 * writing, WriteFontStream checks the count and frames the table container, then puts one
 * container per font whose records come from WriteFontRecords, and gives each font its position
 * from 1 as saved index. On reading, ReadFontStream checks the table tag and ReadFontTable numbers
 * each font container in order. ReadFontRecord gathers its fields over defaults, acquires the
 * font, keeps one reference in ReadFonts and enters the number in TLFont's number map.
 * ReleaseReadFonts must follow a read to drop the map and those references.
 */
#include "document/streams/font_stream.h"

#include <algorithm>
#include <vector>

namespace captrix {
namespace {

// The fonts the reader acquired, one reference per table entry read, kept
// until the document reader lets them go.
std::vector<FontRef>& ReadFonts() {
  // A function-local static, built on first use; its references stay held across reads until
  // ReleaseReadFonts clears it.
  static std::vector<FontRef> fonts;
  return fonts;
}

// Byte i takes bits 8i to 8i+7, lowest first; a negative value goes through its unsigned bits, so
// -1 is stored as four 0xFF bytes.
void PutI32(std::uint8_t* out, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) {
    out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
  }
}

// The inverse of PutI32: four 0xFF bytes give back -1.
std::int32_t GetI32(const std::uint8_t* in) {
  return static_cast<std::int32_t>(
      static_cast<std::uint32_t>(in[0]) | static_cast<std::uint32_t>(in[1]) << 8 |
      static_cast<std::uint32_t>(in[2]) << 16 | static_cast<std::uint32_t>(in[3]) << 24);
}

// ReadInt first requires a 4-byte payload; the bounds are inclusive, so a slant of 600 is read and
// 601 fails with hr::kFail.
std::int32_t ReadInRange(RecordReader& reader, const RecordHeader& header, std::int32_t low,
                         std::int32_t high) {
  const std::int32_t value = reader.ReadInt(header);
  if (value < low || value > high) {
    throw FormatFailure(hr::kFail);
  }
  return value;
}

// `made` counts the fonts this table added to the cache.
void ReadFontRecord(RecordReader& reader, std::int32_t length, std::int32_t number,
                    std::size_t& made) {
  using namespace font_tags;
  // Defaults for records the container lacks: an all-zero logical font, kUnitScale, no slant and
  // 100 for both scales. A tag that repeats keeps its last value.
  LOGFONTA logical{};
  std::int32_t scale = TLFont::kUnitScale;
  std::int32_t slant = 0;
  std::int32_t width_scale = 100;
  std::int32_t kerning_scale = 100;
  reader.ForEachRecord(length, [&](const RecordHeader& header) {
    switch (header.tag) {
      case kLogFont: {
        // ReadStruct accepts only a payload of exactly kLogFontSize bytes.
        std::array<std::uint8_t, kLogFontSize> bytes{};
        reader.ReadStruct(header, bytes);
        logical = DecodeLogFont(bytes);
        return true;
      }
      case kScale:
        scale = ReadInRange(reader, header, 1, 0xA0000);
        return true;
      case kSlant:
        slant = ReadInRange(reader, header, -600, 600);
        return true;
      case kWidthScale:
        width_scale = ReadInRange(reader, header, 1, 10000);
        return true;
      case kKerningScale:
        kerning_scale = ReadInRange(reader, header, 1, 10000);
        return true;
      // Unknown tags are skipped by ForEachRecord, so added record kinds do not break the read.
      default:
        return false;
    }
  });
  FontRef font = TLFont::AcquireScaled(logical, scale, slant, width_scale, kerning_scale);
  if (!font) {
    throw FormatFailure(hr::kOutOfMemory);
  }
  // A font no one held before holds only the reference just taken.
  if (font->ReferenceCount() == 1 && ++made > kMaxFontsPerTable) {
    throw FormatFailure(hr::kOutOfMemory);
  }
  // push_back may throw std::bad_alloc; it is raised as FormatFailure like the other failures
  // here. The kept reference holds the font alive while the number map points at it.
  try {
    ReadFonts().push_back(font);
  } catch (const std::bad_alloc&) {
    throw FormatFailure(hr::kOutOfMemory);
  }
  // Without a map entry the reference just kept is dropped again, so ReadFonts holds only fonts
  // that have numbers.
  if (!TLFont::AddNumberMapEntry(number, font.get())) {
    ReadFonts().pop_back();
    throw FormatFailure(hr::kOutOfMemory);
  }
}

}  // namespace

// Layout: five 32-bit fields at bytes 0 to 19, eight single bytes at 20 to 27, the face name from
// 28. At most kLfFaceSize - 1 characters are copied into the zeroed array, so a zero always
// follows the name.
std::array<std::uint8_t, kLogFontSize> EncodeLogFont(const LOGFONTA& font) {
  std::array<std::uint8_t, kLogFontSize> bytes{};
  PutI32(&bytes[0], font.lfHeight);
  PutI32(&bytes[4], font.lfWidth);
  PutI32(&bytes[8], font.lfEscapement);
  PutI32(&bytes[12], font.lfOrientation);
  PutI32(&bytes[16], font.lfWeight);
  bytes[20] = font.lfItalic;
  bytes[21] = font.lfUnderline;
  bytes[22] = font.lfStrikeOut;
  bytes[23] = font.lfCharSet;
  bytes[24] = font.lfOutPrecision;
  bytes[25] = font.lfClipPrecision;
  bytes[26] = font.lfQuality;
  bytes[27] = font.lfPitchAndFamily;
  const auto face_length = static_cast<std::size_t>(
      std::find(font.lfFaceName, font.lfFaceName + kLfFaceSize - 1, '\0') - font.lfFaceName);
  std::copy_n(font.lfFaceName, face_length, bytes.begin() + 28);
  return bytes;
}

LOGFONTA DecodeLogFont(std::span<const std::uint8_t, kLogFontSize> bytes) {
  LOGFONTA font{};
  font.lfHeight = GetI32(&bytes[0]);
  font.lfWidth = GetI32(&bytes[4]);
  font.lfEscapement = GetI32(&bytes[8]);
  font.lfOrientation = GetI32(&bytes[12]);
  font.lfWeight = GetI32(&bytes[16]);
  font.lfItalic = bytes[20];
  font.lfUnderline = bytes[21];
  font.lfStrikeOut = bytes[22];
  font.lfCharSet = bytes[23];
  font.lfOutPrecision = bytes[24];
  font.lfClipPrecision = bytes[25];
  font.lfQuality = bytes[26];
  font.lfPitchAndFamily = bytes[27];
  // The last character slot is overwritten with zero, so a stored name without one still comes
  // back terminated.
  std::copy_n(bytes.begin() + 28, kLfFaceSize - 1, font.lfFaceName);
  font.lfFaceName[kLfFaceSize - 1] = '\0';
  return font;
}

void WriteFontRecords(const TLFont& font, RecordWriter& writer) {
  using namespace font_tags;
  LOGFONTA logical = font.LogicalFont();
  // DecodeLogFont hands this character set to AcquireScaled on reading.
  logical.lfCharSet = font.RequestedCharSet();
  writer.WriteStruct(kLogFont, EncodeLogFont(logical));
  writer.WriteInt(kScale, font.Scale());
  writer.WriteInt(kSlant, font.Slant());
  writer.WriteInt(kWidthScale, font.WidthScale());
  writer.WriteInt(kKerningScale, font.KerningScale());
}

void WriteFontStream(Stream* stream, const UsedList<TLFont>& used) {
  using namespace font_tags;
  if (stream == nullptr) {
    throw FormatFailure(hr::kPointer);
  }
  // A reader makes no more fonts than that: a larger table would save but
  // never open again.
  if (used.size() > kMaxFontsPerTable) {
    throw FormatFailure(hr::kFail);
  }
  RecordWriter writer(*stream);
  const std::uint64_t table = writer.BeginContainer(kTable);
  std::int32_t number = 0;
  for (TLFont* font : used) {
    const std::uint64_t start = writer.BeginContainer(kFont);
    WriteFontRecords(*font, writer);
    writer.EndContainer(kFont, start);
    // Numbers are given in write order, matching the reader's count: the first font is 1, the
    // second 2.
    font->SetSavedIndex(++number);
  }
  writer.EndContainer(kTable, table);
}

void ReadFontStream(Stream* stream) {
  using namespace font_tags;
  if (stream == nullptr) {
    throw FormatFailure(hr::kPointer);
  }
  RecordReader reader(*stream);
  const RecordHeader table = reader.ReadHeader();
  if (table.tag != kTable) {
    throw FormatFailure(hr::kFail);
  }
  ReadFontTable(reader, table.length);
}

void ReadFontTable(RecordReader& reader, std::int32_t length) {
  using namespace font_tags;
  // Only kFont records take a number: for kFont, another tag, kFont the fonts get 1 and 2. `made`
  // counts per table.
  std::int32_t number = 0;
  std::size_t made = 0;
  reader.ForEachRecord(length, [&](const RecordHeader& header) {
    if (header.tag != kFont) {
      return false;
    }
    ++number;
    // ReadNested leaves the reader after the font's container however much ReadFontRecord
    // consumed.
    reader.ReadNested(header, [&](const RecordHeader& record) {
      ReadFontRecord(reader, record.length, number, made);
    });
    return true;
  });
}

void ResetFontIndexes() {
  // Walks every font in the chain, not only the ones in a used list.
  for (TLFont* font = TLFont::First(); font != nullptr; font = font->Next()) {
    font->SetSavedIndex(0);
  }
}

void ReleaseReadFonts() {
  // The map was given raw pointers, so it is emptied before the references that may keep those
  // fonts alive are dropped.
  TLFont::ClearNumberMap();
  ReadFonts().clear();
}

}  // namespace captrix
