/*
 * Saves effect lists as a table container of list containers; each effect is a container holding
 * its kind, its size and its full record. Written lists are numbered from 1 through their saved
 * index. Reading rebuilds each list, puts an equal list already in memory in its place, and leaves
 * every read list with a saved index and one reference, so that FindEffectListByIndex can resolve
 * numbers. ReleaseReadEffectLists then drops those references, and ResetEffectListIndexes clears
 * the numbers.
 */
#include "document/streams/effect_list_stream.h"

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "document/streams/shared_item_index.h"
#include "engine/core/errors.h"
#include "engine/effects/effect_kind_registry.h"

namespace captrix {
namespace {

// Effect records up to this size pass through a buffer on the stack.
constexpr std::size_t kRecordBufferSize = 4096;

// A buffer for one full record: on the stack when small enough.
class RecordBuffer {
 public:
  // Records up to 4096 bytes use a prefix of the uninitialized array and larger ones a heap
  // vector; a failed allocation becomes an out-of-memory format failure.
  explicit RecordBuffer(std::size_t size) : size_(size) {
    if (size > kRecordBufferSize) {
      try {
        heap_.resize(size);
      } catch (const std::bad_alloc&) {
        throw FormatFailure(hr::kOutOfMemory);
      }
    }
  }
  std::span<std::uint8_t> Bytes() {
    return size_ > kRecordBufferSize ? std::span(heap_) : std::span(local_.data(), size_);
  }

 private:
  std::size_t size_;
  std::array<std::uint8_t, kRecordBufferSize> local_;
  std::vector<std::uint8_t> heap_;
};

// Little-endian: bytes 01 02 00 00 give 0x0201, that is 513.
std::uint32_t ReadU32(RecordReader& reader) {
  std::array<std::uint8_t, 4> bytes{};
  reader.ReadBytes(bytes);
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

void WriteU32(RecordWriter& writer, std::uint32_t value) {
  const std::array<std::uint8_t, 4> bytes = {
      static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
      static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
  writer.WriteBytes(bytes);
}

// Equal only when both chains have the same length and each pair compares equal in order.
bool SameEffects(const EffectChain& a, const EffectChain& b) {
  const TLBaseEffect* x = a.First();
  const TLBaseEffect* y = b.First();
  while (x != nullptr && y != nullptr) {
    if (!(*x == *y)) {
      return false;
    }
    x = x->Next();
    y = y->Next();
  }
  return x == nullptr && y == nullptr;
}

// Finds lists equal effect by effect. The hash takes the fields that every
// kind's equality compares (kind, pass, cell flag, shift and name), so that
// equal lists hash alike.
struct EffectListTraits {
  // Hashing a field that equality ignores would let equal lists hash apart, and FindEqual would
  // then miss them; an empty list hashes to 0.
  static std::size_t Hash(const TLNEffectList& list) {
    std::size_t hash = 0;
    for (const TLBaseEffect* effect = list.Effects().First(); effect != nullptr;
         effect = effect->Next()) {
      MixHash(hash, std::hash<const void*>()(&effect->ClassId()));
      MixHash(hash, static_cast<std::uint32_t>(effect->PassNumber()));
      MixHash(hash, effect->WidthToCell());
      MixHash(hash, static_cast<std::uint32_t>(effect->ShiftX()));
      MixHash(hash, static_cast<std::uint32_t>(effect->ShiftY()));
      MixHash(hash, std::hash<std::string_view>()(effect->Name()));
    }
    return hash;
  }
  static bool Equal(const TLNEffectList& a, const TLNEffectList& b) {
    return SameEffects(a.Effects(), b.Effects());
  }
};
using EffectListIndex = SharedItemIndex<TLNEffectList, EffectListTraits>;

void WriteEffectList(const TLNEffectList& list, RecordWriter& writer) {
  for (const TLBaseEffect* effect = list.Effects().First(); effect != nullptr;
       effect = effect->Next()) {
    const std::uint64_t start = writer.BeginContainer(effect_list_tags::kEffect);
    WriteEffectStreamRecord(*effect, writer);
    writer.EndContainer(effect_list_tags::kEffect, start);
  }
}

void ReadEffectList(RecordReader& reader, std::int32_t length, std::int32_t index,
                    const EffectTableLayout& layout, EffectListIndex& in_memory) {
  EffectListRef list;
  try {
    list = MakeRef<TLNEffectList>();
  } catch (const std::bad_alloc&) {
    throw FormatFailure(hr::kOutOfMemory);
  }
  list->SetSavedIndex(index);
  reader.ForEachRecord(length, [&](const RecordHeader& header) {
    if (header.tag != layout.effect_tag) {
      return false;
    }
    // Effect records shorter than 12 bytes are rejected before any of them is read.
    if (header.length < 12) {
      throw FormatFailure(hr::kFail);
    }
    reader.ReadNested(header, [&](const RecordHeader& record) {
      list->Effects().InsertAfter(layout.read_effect(reader, record.length), nullptr);
    });
    return true;
  });
  // An equal list that was in memory before this document takes the place
  // of the new one.
  if (TLNEffectList* other = in_memory.FindEqual(*list)) {
    // The extra reference is the one ReleaseReadEffectLists later drops, as with a list kept by
    // Detach.
    other->AddReference();
    other->SetSavedIndex(index);
    return;  // the new list goes with `list`
  }
  // The new list keeps its first reference for the reader.
  static_cast<void>(list.Detach());
}

}  // namespace

// Kind and size come before the bytes, so the reader can create the effect and check the length
// before reading the record.
void WriteEffectStreamRecord(const TLBaseEffect& effect, RecordWriter& writer) {
  const std::size_t size = effect.FullRecordSize();
  RecordBuffer buffer(size);
  effect.WriteFullRecord(buffer.Bytes());
  WriteU32(writer, GetEffectKind(&effect));
  WriteU32(writer, static_cast<std::uint32_t>(size));
  writer.WriteBytes(buffer.Bytes());
}

std::unique_ptr<TLBaseEffect> ReadEffectStreamRecord(RecordReader& reader, std::int32_t available) {
  // Four bytes are needed for the kind before anything else is read.
  if (available < 4) {
    throw FormatFailure(hr::kFail);
  }
  std::unique_ptr<TLBaseEffect> effect = CreateEffectByKind(ReadU32(reader));
  if (effect == nullptr) {
    throw FormatFailure(hr::kOutOfMemory);
  }
  const std::uint32_t size = ReadU32(reader);
  // available counts the kind and size fields: with 20 available, a size of 12 fits and 13 fails;
  // fewer than 8 leaves no room for the size itself.
  if (available < 8 || size > static_cast<std::uint32_t>(available - 8)) {
    throw Errors(Errors::kBadFormat);
  }
  // A record longer than the rest of the stream ends in a short read: fail
  // before making its buffer.
  reader.RequireBytes(size);
  RecordBuffer buffer(size);
  reader.ReadBytes(buffer.Bytes());
  effect->ReadFullRecord(buffer.Bytes());
  return effect;
}

void WriteEffectListStream(Stream* stream, const UsedList<TLNEffectList>& used) {
  // A null stream fails with a pointer error before anything is written.
  if (stream == nullptr) {
    throw FormatFailure(hr::kPointer);
  }
  RecordWriter writer(*stream);
  const std::uint64_t table = writer.BeginContainer(effect_list_tags::kTable);
  std::int32_t number = 0;
  for (TLNEffectList* list : used) {
    const std::uint64_t start = writer.BeginContainer(effect_list_tags::kList);
    WriteEffectList(*list, writer);
    writer.EndContainer(effect_list_tags::kList, start);
    // Numbers lists 1, 2, ... in the order written, the same order in which ReadEffectListTable
    // counts list records, so a saved index names the same list on both sides.
    list->SetSavedIndex(++number);
  }
  writer.EndContainer(effect_list_tags::kTable, table);
}

void ReadEffectListStream(Stream* stream) {
  if (stream == nullptr) {
    throw FormatFailure(hr::kPointer);
  }
  RecordReader reader(*stream);
  // The table comes first; headers before it are stepped over one by one.
  RecordHeader table = reader.ReadHeader();
  while (table.tag != effect_list_tags::kTable) {
    table = reader.ReadHeader();
  }
  ReadEffectListTable(reader, table.length);
}

void ReadEffectListTable(RecordReader& reader, std::int32_t length,
                         const EffectTableLayout& layout) {
  // Indexes the lists in memory before this table is read; a failed allocation becomes an
  // out-of-memory format failure.
  EffectListIndex in_memory = [] {
    try {
      return EffectListIndex(TLNEffectList::First());
    } catch (const std::bad_alloc&) {
      throw FormatFailure(hr::kOutOfMemory);
    }
  }();
  std::int32_t number = 0;
  reader.ForEachRecord(length, [&](const RecordHeader& header) {
    if (header.tag != layout.list_tag) {
      return false;
    }
    // Counts only records with the list tag, matching the writer's numbering.
    ++number;
    reader.ReadNested(header, [&](const RecordHeader& record) {
      ReadEffectList(reader, record.length, number, layout, in_memory);
    });
    return true;
  });
}

TLNEffectList* FindEffectListByIndex(std::int32_t index) {
  return TLNEffectList::FindBySavedIndex(index);
}

// Zero marks a list as having no saved number, which ReleaseReadEffectLists relies on.
void ResetEffectListIndexes() {
  for (TLNEffectList* list = TLNEffectList::First(); list != nullptr; list = list->Next()) {
    list->SetSavedIndex(0);
  }
}

void ReleaseReadEffectLists() {
  // Collects the lists first and releases them afterwards, so the walk over the chain ends before
  // any reference changes; each release also clears the index.
  std::vector<TLNEffectList*> read;
  for (TLNEffectList* list = TLNEffectList::First(); list != nullptr; list = list->Next()) {
    if (list->SavedIndex() != 0) {
      read.push_back(list);
    }
  }
  for (TLNEffectList* list : read) {
    list->SetSavedIndex(0);
    list->ReleaseReference();
  }
}

}  // namespace captrix
