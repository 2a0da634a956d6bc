#pragma once

#include <cstdint>
#include <optional>

#include "document/collection/clip_collection.h"
#include "document/files/frame_host.h"
#include "document/streams/stream_records.h"

namespace captrix {

// The "Style Collection" block that ends an older collection file: the
// frame's caption and rectangle and the collection, in the record tags of
// the collection file's streams, with one more kind of style record: the
// sample object in the oldest layout. Failures are raised as the reader
// raises them. User-interface thread only.
namespace older_collection_tags {
inline constexpr std::uint32_t kBlock = 7001;         // container of the block
inline constexpr std::uint32_t kOldestObject = 3005;  // in a style
}  // namespace older_collection_tags

// Reads the block into `collection`, whose styles it replaces: the caption,
// shown in the frame's caption (`host` may be null) as soon as it is read,
// and the collection. Answers the frame rectangle when the block holds
// one. Afterwards neither the collection nor a style is modified.
std::optional<Rect> ReadStyleCollectionBlock(ClipCollection& collection, RecordReader& reader,
                                             FrameHost* host);

// Reads an oldest sample object's payload of `length` bytes (at least 20:
// type code and rectangle, then the object's oldest class record), which
// replaces the style's sample. A type that names no object fails with
// hr::kOutOfMemory.
void ReadStyleOldObject(ClipStyle& style, RecordReader& reader, std::int32_t length);

}  // namespace captrix
