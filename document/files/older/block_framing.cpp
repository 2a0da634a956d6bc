#include "document/files/older/block_framing.h"

#include <algorithm>
#include <array>
#include <optional>

namespace captrix {
namespace {

// Room for the longest signature, its zero and one more zero that ends
// the text whatever the bytes hold.
constexpr std::size_t kMaxSignatureBytes = 64;

}  // namespace

void ReadBlockSignature(RecordReader& reader, std::string_view signature) {
  std::array<char, kMaxSignatureBytes + 1> bytes{};
  const std::size_t count = std::min(signature.size() + 1, kMaxSignatureBytes);
  try {
    reader.ReadBytes(std::span(reinterpret_cast<std::uint8_t*>(bytes.data()), count));
  } catch (const FormatFailure&) {
    // The bytes there are read all the same. A file that ends within the
    // signature was cut short only where they begin it: a short file of
    // other bytes (a line of text) is not of this kind at all.
    if (!signature.starts_with(std::string_view(bytes.data()))) {
      throw FormatFailure(hr::kFail);
    }
    throw;
  }
  if (std::string_view(bytes.data()) != signature) {
    throw FormatFailure(hr::kFail);
  }
}

RecordHeader FindBlockContainer(RecordReader& reader, std::initializer_list<std::uint32_t> tags) {
  while (const std::optional<RecordHeader> header = reader.ReadHeaderOrEnd()) {
    if (std::find(tags.begin(), tags.end(), header->tag) != tags.end()) {
      return *header;
    }
    reader.Skip(*header);
  }
  throw FormatFailure(hr::kFail);
}

RecordHeader ReadBlockStart(RecordReader& reader, std::string_view signature, std::uint32_t tag) {
  ReadBlockSignature(reader, signature);
  return FindBlockContainer(reader, {tag});
}

std::optional<Rect> ReadDocumentBlock(RecordReader& reader, std::string_view signature,
                                      std::uint32_t tag, const DocumentBlock& block) {
  const RecordHeader container = ReadBlockStart(reader, signature, tag);
  std::optional<Rect> frame;
  reader.ForEachRecord(container.length, [&](const RecordHeader& header) {
    if (header.tag == block.content_tag) {
      reader.ReadNested(header,
                        [&](const RecordHeader& record) { block.read_content(record.length); });
    } else if (header.tag == block.name_tag) {
      block.take_name(reader.ReadString(header));
    } else if (header.tag == block.frame_tag) {
      frame = reader.ReadRect(header);
    } else {
      return false;
    }
    return true;
  });
  return frame;
}

}  // namespace captrix
