#pragma once

#include <cstdint>
#include <memory>

#include "document/streams/stream_records.h"
#include "document/streams/used_list.h"
#include "engine/effects/effect.h"
#include "engine/effects/effect_list.h"

namespace captrix {

// "Effect List Stream": every effect list a document uses, once, as a table
// that the document's other records refer to by position (from 1).
namespace effect_list_tags {
inline constexpr std::uint32_t kTable = 2002;
inline constexpr std::uint32_t kList = 2003;
inline constexpr std::uint32_t kEffect = 2102;
}  // namespace effect_list_tags

// Writes the lists in used-list order and gives each its number as saved
// index. A null stream fails with hr::kPointer.
void WriteEffectListStream(Stream* stream, const UsedList<TLNEffectList>& used);

// Reads the table. Each list read gets its number as saved index and holds
// one reference for the reader (see ReleaseReadEffectLists); a list equal to
// one already in memory (saved index 0) is replaced by that one.
// Unknown kinds fail with hr::kOutOfMemory; an effect record larger than
// its record raises Errors::kBadFormat.
void ReadEffectListStream(Stream* stream);

// One effect record: kind code, size and the effect's full record.
void WriteEffectStreamRecord(const TLBaseEffect& effect, RecordWriter& writer);
std::unique_ptr<TLBaseEffect> ReadEffectStreamRecord(RecordReader& reader, std::int32_t available);

// How a table stores its lists: the tag of a list's record, the tag of an
// effect's record within it and the reader of an effect record's payload
// of `length` bytes (at least 12), which never returns null.
struct EffectTableLayout {
  std::uint32_t list_tag;
  std::uint32_t effect_tag;
  std::unique_ptr<TLBaseEffect> (*read_effect)(RecordReader& reader, std::int32_t length);
};
inline constexpr EffectTableLayout kEffectStreamLayout{
    effect_list_tags::kList, effect_list_tags::kEffect, &ReadEffectStreamRecord};

// Reads the lists of a table's payload of `length` bytes, numbered from 1
// in their order, as ReadEffectListStream does; an effect record shorter
// than 12 bytes fails with hr::kFail.
void ReadEffectListTable(RecordReader& reader, std::int32_t length,
                         const EffectTableLayout& layout = kEffectStreamLayout);

// The list with saved index `index`; null for 0 or a number no list has.
TLNEffectList* FindEffectListByIndex(std::int32_t index);

// Before a document is written or read: every list's saved index to 0.
void ResetEffectListIndexes();
// After a document was read: every list with a saved index gets 0 and lets
// the reader's reference go (a list that nothing took is destroyed).
void ReleaseReadEffectLists();

}  // namespace captrix
