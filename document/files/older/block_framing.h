#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "document/streams/stream_records.h"

namespace captrix {

// The framing of the older chunked files: a file is a run of blocks with
// no file header, each a signature (8-bit text with its zero, no record
// header) followed by records, of which one container holds the block's
// content. User-interface thread only.

// The signatures; each block's stored bytes are the text and its zero.
namespace older_signatures {
inline constexpr std::string_view kFontList = "Font List (c) Firm Marvont";
inline constexpr std::string_view kEffectList = "Effect List (c) Firm Marvont";
inline constexpr std::string_view kSymbolList = "AISymbol List (c) Firm Marvont";
inline constexpr std::string_view kStyleCollection = "Style Collection (c) Firm Marvont";
inline constexpr std::string_view kRegion = "Region (c) Firm Marvont";
inline constexpr std::string_view kObjectList = "TGObject List (c) Firm Marvont";
}  // namespace older_signatures

// Reads the signature's bytes and its zero, which must hold that text
// exactly up to their first zero. A file that ends first fails as a short
// read does; other bytes fail with hr::kFail.
void ReadBlockSignature(RecordReader& reader, std::string_view signature);

// Steps over the records before the block's container, the first record
// whose tag is one of `tags`, and answers its header; the reader then
// stands at its payload. A file that ends first fails with hr::kFail.
RecordHeader FindBlockContainer(RecordReader& reader, std::initializer_list<std::uint32_t> tags);

// Reads a block: its signature, then the container with tag `tag`.
RecordHeader ReadBlockStart(RecordReader& reader, std::string_view signature, std::uint32_t tag);

// The records of the block that ends a file, in any order: the name (or
// caption) its frame shows, the frame's rectangle and the container of the
// document itself; other records are skipped.
struct DocumentBlock {
  std::uint32_t name_tag;
  std::uint32_t frame_tag;
  std::uint32_t content_tag;
  std::function<void(const std::string& name)> take_name;
  // Reads the content's payload of `length` bytes.
  std::function<void(std::int32_t length)> read_content;
};

// Reads such a block with its signature and container (tag `tag`);
// answers the frame rectangle when the block holds one.
std::optional<Rect> ReadDocumentBlock(RecordReader& reader, std::string_view signature,
                                      std::uint32_t tag, const DocumentBlock& block);

}  // namespace captrix
