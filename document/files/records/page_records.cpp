/*
 * Converts a text page to nested records and back: page, paragraph and line containers holding
 * runs of character codes. Writing splits each line into runs whenever the font or effect list
 * pointer changes or 256 codes have gathered, and stores fonts and lists by their numbers. Reading
 * rebuilds each list by inserting after the last item read, resolves numbers through
 * TLFont::FindByNumber and FindEffectListByIndex, and fills gaps with fallbacks so each paragraph
 * ends up with a font and an effect list. Allocation failure while building becomes
 * hr::kOutOfMemory through Make.
 */
#include "document/files/records/page_records.h"

#include <array>
#include <new>

#include "document/streams/effect_list_stream.h"
#include "engine/core/field_io.h"

namespace captrix {
namespace {

// A run's code bytes: at most 256 two-byte codes.
constexpr std::int32_t kMaxRunBytes = 2 * static_cast<std::int32_t>(kMaxRunLength);

template <std::size_t N>
using Payload = std::array<std::uint8_t, N>;

// Packs N 32-bit integers into one record of 4*N bytes, e.g. the four margins as 16 bytes.
template <std::size_t N>
void WriteInts(RecordWriter& writer, std::uint32_t tag, const std::array<std::int32_t, N>& values) {
  Payload<4 * N> bytes{};
  FieldWriter fields(bytes);
  for (const std::int32_t value : values) {
    fields.I32(value);
  }
  writer.WriteStruct(tag, bytes);
}

// Decodes the values in the order WriteInts packed them.
template <std::size_t N>
std::array<std::int32_t, N> ReadInts(RecordReader& reader, const RecordHeader& header) {
  Payload<4 * N> bytes{};
  reader.ReadStruct(header, bytes);
  FieldReader fields(bytes);
  std::array<std::int32_t, N> values{};
  for (std::int32_t& value : values) {
    value = fields.I32();
  }
  return values;
}

// One run record: the font's and the effect list's numbers, then the codes.
void WriteRun(RecordWriter& writer, const TLSymbol& first, std::span<const std::uint16_t> codes) {
  using namespace page_tags;
  // Room for the two 4-byte numbers plus 256 two-byte codes; only the written prefix is stored.
  std::array<std::uint8_t, 8 + 2 * kMaxRunLength> bytes{};
  FieldWriter fields(bytes);
  fields.I32(SavedIndexOf(first.Font()));
  fields.I32(SavedIndexOf(first.Effects()));
  for (const std::uint16_t code : codes) {
    // Codes are stored low byte first, e.g. 0x0441 becomes bytes 0x41 then 0x04.
    fields.U8(static_cast<std::uint8_t>(code));
    fields.U8(static_cast<std::uint8_t>(code >> 8));
  }
  writer.WriteStruct(kRun, std::span(bytes).first(fields.Written()));
}

// An older chunked file names only fonts and effect lists it holds; a
// compound file's reader falls back instead.
void RequireResolved(const RecordReader& reader, const void* item) {
  // A compound file's reader accepts null here, leaving the caller's fallback to apply.
  if (reader.IsOlderChunked() && item == nullptr) {
    throw FormatFailure(hr::kFail);
  }
}

// The first character of the paragraph, or null.
const TLSymbol* FirstSymbol(const TLParagraph& paragraph) {
  // Empty lines are passed over, so a paragraph whose first line is empty still finds a later
  // character.
  for (const TLString* line = paragraph.Lines().First(); line != nullptr; line = line->Next()) {
    if (const TLSymbol* symbol = line->Symbols().First(); symbol != nullptr) {
      return symbol;
    }
  }
  return nullptr;
}

template <typename T, typename... Args>
std::unique_ptr<T> Make(Args&&... args) {
  // Only bad_alloc is turned into hr::kOutOfMemory; other exceptions from the constructor pass
  // through unchanged.
  try {
    return std::make_unique<T>(std::forward<Args>(args)...);
  } catch (const std::bad_alloc&) {
    throw FormatFailure(hr::kOutOfMemory);
  }
}

// Appends the characters of a run record (two bytes a code, or one with
// `wide` false) to `line`, after `last`.
void ReadRun(RecordReader& reader, const RecordHeader& header, bool wide, TLString& line,
             TLSymbol*& last, TLFont& fallback_font) {
  // The payload is 8 bytes of numbers plus codes: up to 512 code bytes for a two-byte run, 256 for
  // a one-byte run, so a 520-byte wide run passes and 521 fails.
  if (header.length < 8 || header.length - 8 > (wide ? kMaxRunBytes : kMaxRunBytes / 2)) {
    throw FormatFailure(hr::kFail);
  }
  std::array<std::uint8_t, 8 + kMaxRunBytes> bytes{};
  // Reads exactly header.length bytes, which the check above keeps within the buffer.
  const auto payload = std::span(bytes).first(static_cast<std::size_t>(header.length));
  reader.ReadBytes(payload);
  FieldReader fields(payload);
  TLFont* font = TLFont::FindByNumber(fields.I32());
  TLNEffectList* effects = FindEffectListByIndex(fields.I32());
  RequireResolved(reader, font);
  RequireResolved(reader, effects);
  // An unresolved font in a compound file takes the caller's fallback; an unresolved effect list
  // stays null.
  if (font == nullptr) {
    font = &fallback_font;
  }
  // An odd last byte of a two-byte run is no character.
  const std::size_t step = wide ? 2 : 1;
  // Example: a wide run with 5 code bytes gives 2 characters and leaves the fifth byte unread.
  while (fields.Remaining() >= step) {
    std::uint16_t code = fields.U8();
    if (wide) {
      code = static_cast<std::uint16_t>(code | fields.U8() << 8);
    }
    // A null list gives the character the shared empty one.
    last = line.Symbols().InsertAfter(Make<TLSymbol>(code, font, effects), last);
  }
}

}  // namespace

void WriteLineRecords(const TLString& line, RecordWriter& writer) {
  std::array<std::uint16_t, kMaxRunLength> codes{};
  std::size_t count = 0;
  const TLSymbol* run = nullptr;
  for (const TLSymbol* s = line.Symbols().First(); s != nullptr; s = s->Next()) {
    // Example: 300 characters sharing font and list give runs of 256 and 44.
    if (run != nullptr &&
        (s->Font() != run->Font() || s->Effects() != run->Effects() || count == kMaxRunLength)) {
      WriteRun(writer, *run, std::span(codes).first(count));
      run = nullptr;
    }
    if (run == nullptr) {
      run = s;
      count = 0;
    }
    codes[count++] = s->Code();
  }
  // Writes the last run; a line without characters leaves run null and writes nothing.
  if (run != nullptr) {
    WriteRun(writer, *run, std::span(codes).first(count));
  }
}

void WriteParagraphRecords(const TLParagraph& paragraph, RecordWriter& writer) {
  using namespace page_tags;
  const ParagraphFormat& format = paragraph.format;
  // Font and list go out as numbers, which the reader turns back through TLFont::FindByNumber and
  // FindEffectListByIndex.
  writer.WriteInt(kFont, SavedIndexOf(paragraph.Font()));
  writer.WriteInt(kEffects, SavedIndexOf(paragraph.Effects()));
  writer.WriteInt(kAlignment, format.alignment);
  WriteInts<3>(writer, kIndents, {format.first_indent, format.left_indent, format.right_indent});
  WriteInts<3>(writer, kSpacing, {format.space_before, format.space_after, format.line_spacing});
  for (const TLString* line = paragraph.Lines().First(); line != nullptr; line = line->Next()) {
    const std::uint64_t start = writer.BeginContainer(kLine);
    WriteLineRecords(*line, writer);
    writer.EndContainer(kLine, start);
  }
}

void WritePageRecords(const TLPage& page, RecordWriter& writer) {
  using namespace page_tags;
  WriteInts<4>(writer, kMargins,
               {page.left_margin, page.top_margin, page.right_margin, page.bottom_margin});
  for (const TLParagraph* p = page.Paragraphs().First(); p != nullptr; p = p->Next()) {
    const std::uint64_t start = writer.BeginContainer(kParagraph);
    WriteParagraphRecords(*p, writer);
    writer.EndContainer(kParagraph, start);
  }
}

std::unique_ptr<TLString> ReadLineRecords(RecordReader& reader, std::int32_t length,
                                          TLFont& fallback_font) {
  using namespace page_tags;
  auto line = Make<TLString>();
  TLSymbol* last = nullptr;
  reader.ForEachRecord(length, [&](const RecordHeader& header) {
    // Both run tags are read: kRun holds two-byte codes, kByteRun one-byte codes.
    if (header.tag != kRun && header.tag != kByteRun) {
      return false;
    }
    ReadRun(reader, header, header.tag == kRun, *line, last, fallback_font);
    return true;
  });
  // A line whose runs yielded no characters is dropped by returning null.
  if (line->Symbols().IsEmpty()) {
    return nullptr;
  }
  return line;
}

std::unique_ptr<TLParagraph> ReadParagraphRecords(RecordReader& reader, std::int32_t length,
                                                  TLFont& default_font) {
  using namespace page_tags;
  auto paragraph = Make<TLParagraph>();
  TLString* last = nullptr;
  reader.ForEachRecord(length, [&](const RecordHeader& header) {
    ParagraphFormat& format = paragraph->format;
    switch (header.tag) {
      case kLine:
        reader.ReadNested(header, [&](const RecordHeader& record) {
          // The fallback is the paragraph font read so far, so a kFont record after a kLine does
          // not reach lines already read.
          TLFont* font = paragraph->Font() != nullptr ? paragraph->Font() : &default_font;
          // A dropped line is not inserted, so `last` stays at the previous line.
          if (std::unique_ptr<TLString> line = ReadLineRecords(reader, record.length, *font)) {
            last = paragraph->Lines().InsertAfter(std::move(line), last);
          }
        });
        return true;
      case kFont: {
        // In a compound file a number naming no font sets null, which the fallback after the loop
        // then fills.
        TLFont* font = TLFont::FindByNumber(reader.ReadInt(header));
        RequireResolved(reader, font);
        paragraph->SetFont(font);
        return true;
      }
      case kEffects: {
        TLNEffectList* effects = FindEffectListByIndex(reader.ReadInt(header));
        RequireResolved(reader, effects);
        paragraph->SetEffects(effects);
        return true;
      }
      case kAlignment:
        format.alignment = reader.ReadInt(header);
        return true;
      case kIndents: {
        const auto values = ReadInts<3>(reader, header);
        format.first_indent = values[0];
        format.left_indent = values[1];
        format.right_indent = values[2];
        return true;
      }
      case kSpacing: {
        const auto values = ReadInts<3>(reader, header);
        format.space_before = values[0];
        format.space_after = values[1];
        format.line_spacing = values[2];
        return true;
      }
      default:
        return false;
    }
  });
  // A paragraph without its own font or list takes its first character's.
  const TLSymbol* first = FirstSymbol(*paragraph);
  if (paragraph->Font() == nullptr) {
    paragraph->SetFont(first != nullptr ? first->Font() : &default_font);
  }
  if (paragraph->Effects() == nullptr && first != nullptr) {
    paragraph->SetEffects(first->Effects());
  }
  if (paragraph->Effects() == nullptr) {
    // Failing to get the shared empty list is reported as out of memory.
    const EffectListRef empty = TLNEffectList::AcquireEmpty();
    if (!empty) {
      throw FormatFailure(hr::kOutOfMemory);
    }
    paragraph->SetEffects(empty.get());
  }
  return paragraph;
}

std::unique_ptr<TLPage> ReadPageRecords(RecordReader& reader, std::int32_t length,
                                        TLFont& default_font) {
  using namespace page_tags;
  auto page = Make<TLPage>();
  TLParagraph* last = nullptr;
  reader.ForEachRecord(length, [&](const RecordHeader& header) {
    switch (header.tag) {
      case kParagraph:
        reader.ReadNested(header, [&](const RecordHeader& record) {
          // Every paragraph container adds a paragraph, even one whose lines were all dropped.
          last = page->Paragraphs().InsertAfter(
              ReadParagraphRecords(reader, record.length, default_font), last);
        });
        return true;
      case kMargins: {
        const auto values = ReadInts<4>(reader, header);
        page->left_margin = values[0];
        page->top_margin = values[1];
        page->right_margin = values[2];
        page->bottom_margin = values[3];
        return true;
      }
      default:
        return false;
    }
  });
  if (page->Paragraphs().IsEmpty()) {
    // Layout and the caret need a paragraph to stand in.
    const EffectListRef empty = TLNEffectList::AcquireEmpty();
    if (!empty) {
      throw FormatFailure(hr::kOutOfMemory);
    }
    page->Paragraphs().InsertAfter(Make<TLParagraph>(&default_font, empty.get()), nullptr);
  }
  return page;
}

}  // namespace captrix
