#pragma once

#include <cstdint>
#include <memory>

#include "document/streams/stream_records.h"
#include "document/text/text_page.h"

namespace captrix {

// The text of a text box inside its page container: the page's margins and
// paragraphs, each paragraph's font, effect list and format and its lines,
// each line's characters in runs that share a font and an effect list.
// Fonts and effect lists are stored by their numbers in "Font Stream" and
// "Effect List Stream". User-interface thread only.
namespace page_tags {
inline constexpr std::uint32_t kMargins = 5102;
inline constexpr std::uint32_t kParagraph = 3201;
inline constexpr std::uint32_t kFont = 3202;
inline constexpr std::uint32_t kEffects = 3203;
inline constexpr std::uint32_t kAlignment = 3204;
inline constexpr std::uint32_t kIndents = 3205;
inline constexpr std::uint32_t kSpacing = 3206;
inline constexpr std::uint32_t kLine = 3401;
inline constexpr std::uint32_t kByteRun = 3402;  // read only
inline constexpr std::uint32_t kRun = 3403;
}  // namespace page_tags

// The most characters one run record holds.
inline constexpr std::size_t kMaxRunLength = 256;

// The payload of a page container: margins, then one container per
// paragraph.
void WritePageRecords(const TLPage& page, RecordWriter& writer);
// Font, effect list and format, then one container per line.
void WriteParagraphRecords(const TLParagraph& paragraph, RecordWriter& writer);
// The characters in runs of at most kMaxRunLength that share a font and an
// effect list (by identity); a line without characters writes nothing.
void WriteLineRecords(const TLString& line, RecordWriter& writer);

// Readers of the payloads of `length` bytes; records come in any order and
// unknown tags are skipped. References that resolve to nothing fall back:
// an effect list to the shared empty one, a run's font to its paragraph's
// font (as far as it is read). A paragraph without a font or an effect list
// takes its first character's, else `default_font` (the box's typing font)
// and the shared empty list. A page without paragraphs gets one empty
// paragraph; a line without characters is dropped. A fixed record of the
// wrong length or an over-long run fails with hr::kFail, and so does, in an
// older chunked file, a font or list number that names nothing.
std::unique_ptr<TLPage> ReadPageRecords(RecordReader& reader, std::int32_t length,
                                        TLFont& default_font);
std::unique_ptr<TLParagraph> ReadParagraphRecords(RecordReader& reader, std::int32_t length,
                                                  TLFont& default_font);
// Null when the line yields no character.
std::unique_ptr<TLString> ReadLineRecords(RecordReader& reader, std::int32_t length,
                                          TLFont& fallback_font);

}  // namespace captrix
