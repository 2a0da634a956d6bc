#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "document/collection/clip_collection.h"
#include "document/files/frame_host.h"
#include "document/streams/stream_records.h"

namespace captrix {

// A styles collection file ("*.efc"): the root streams of a region file
// and the sub-storage "Clip Storage", which holds "Clip Window Stream Name"
// (caption and frame rectangle) and "Clip Collection Stream Name" (view
// mode, auto-sort and one record per style).
namespace collection_tags {
inline constexpr std::uint32_t kCollection = 7000;  // container, first of its stream
inline constexpr std::uint32_t kCaption = 7002;
inline constexpr std::uint32_t kFrameRect = 7003;
inline constexpr std::uint32_t kViewMode = 7004;
inline constexpr std::uint32_t kAutoSort = 7005;
inline constexpr std::uint32_t kStyle = 7006;  // container
inline constexpr std::uint32_t kBackground = 7007;
inline constexpr std::uint32_t kName = 7008;
inline constexpr std::uint32_t kSample = 9101;  // an object record
}  // namespace collection_tags

inline constexpr char kClipStorageName[] = "Clip Storage";
inline constexpr char kClipWindowStreamName[] = "Clip Window Stream Name";
inline constexpr char kClipCollectionStreamName[] = "Clip Collection Stream Name";

// The longest style name record: the name and its zero.
inline constexpr std::int32_t kMaxStyleNameRecord = 127;

// Writes the collection into a new, empty root storage: the shared items
// its samples use, numbered, then "Clip Storage". Returns 0 or the storage
// failure that ended the write; format failures are raised. The saved
// indexes are 0 again afterwards however it ends.
HResult SaveClipCollectionDocument(const ClipCollection& collection, Storage* root);

// Reads a collection from an opened root storage into `collection`, whose
// styles it replaces. Then, unless the frame is maximized, the frame moves
// to the stored rectangle and is shown; on a failure it is asked to close
// instead and nothing is marked modified. Returns 0 or the storage failure
// that ended the read; format failures are raised, after the frame was
// asked to close. Every way out releases what the reading numbered.
HResult LoadClipCollectionDocument(ClipCollection& collection, Storage* root, FrameHost* host);

// The two streams of "Clip Storage".
void WriteClipStorage(const ClipCollection& collection, Storage& storage);
// Sets the caption (and the frame's) as it is read; answers the frame
// rectangle when the file holds one.
std::optional<Rect> ReadClipStorage(ClipCollection& collection, Storage& storage, FrameHost* host);

void WriteClipCollectionStream(const ClipCollection& collection, Storage& storage);
// Takes out every style, then reads the stored ones. The collection is not
// modified afterwards.
void ReadClipCollectionStream(ClipCollection& collection, Storage& storage);

// A record of a style that only one stored form holds: reads the record
// (the reader stands at its payload) and returns true, or returns false to
// have it skipped.
using StyleRecordHook =
    std::function<bool(ClipStyle& style, RecordReader& reader, const RecordHeader& header)>;

// Reads the collection container's payload of `length` bytes, as
// ReadClipCollectionStream does; `extra` reads the records its styles hold
// besides the known ones.
void ReadClipCollectionPayload(ClipCollection& collection, RecordReader& reader,
                               std::int32_t length, const StyleRecordHook& extra = {});

// One style record: background colour, name (cut to fit its record) and
// the sample's object record; a style without a sample writes none.
void WriteClipRecord(const ClipStyle& style, RecordWriter& writer);
// Reads a style record's payload of `length` bytes, with `extra` as above.
// A later sample replaces an earlier one; a style without one gets a plain
// rectangle.
void ReadClipRecord(ClipStyle& style, RecordReader& reader, std::int32_t length,
                    const StyleRecordHook& extra = {});

}  // namespace captrix
