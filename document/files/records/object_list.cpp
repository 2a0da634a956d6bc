/*
 * Writes and reads a region's object list, using each object's saved index as its number in the
 * file. Writing keeps only objects whose saved index is already nonzero and renumbers them 1, 2, 3
 * in the order of the object list. Reading clears every saved index, then checks the signature,
 * and ListedObjects holds each read object and maps its stored number to it until the tree reader
 * takes them. FindObjectByIndex walks the whole object list for a number.
 */
#include "document/files/records/object_list.h"

#include <array>
#include <cstring>

#include "document/files/records/object_records.h"

namespace captrix {
namespace {

// sizeof counts the terminating zero, so it is written with the text and the reader's strcmp sees
// a terminated string.
constexpr std::int32_t kSignatureLength = sizeof(kObjectListSignature);  // with its zero

}  // namespace

// Clearing indexes here keeps numbers from this load from matching later FindObjectByIndex
// lookups.
ListedObjects::~ListedObjects() {
  for (const GObjectRef& object : objects_) {
    object->SetSavedIndex(0);
  }
}

void ListedObjects::Add(GObjectRef object) {
  // Index 0 is not mapped; a repeated number overwrites the entry, so Find returns the last object
  // added with it.
  if (object->SavedIndex() != 0) {
    by_number_[object->SavedIndex()] = object.get();
  }
  objects_.push_back(std::move(object));
}

TGObject* ListedObjects::Find(std::int32_t number) const {
  const auto found = by_number_.find(number);
  return found != by_number_.end() ? found->second : nullptr;
}

void WriteObjectList(RecordWriter& writer) {
  using namespace object_list_tags;
  const std::uint64_t list = writer.BeginContainer(kList);
  writer.WriteStruct(
      kSignature,
      std::span(reinterpret_cast<const std::uint8_t*>(kObjectListSignature), kSignatureLength));
  std::int32_t number = 0;
  for (TGObject* object = TGObject::First(); object != nullptr; object = object->Next()) {
    // Example: saved indexes 7, 0, 3 in list order are written as 1 and 2, and the middle object
    // is skipped.
    if (object->SavedIndex() == 0) {
      continue;
    }
    object->SetSavedIndex(++number);
    const std::uint64_t start = writer.BeginContainer(kObject);
    object->WriteStream(writer);
    writer.EndContainer(kObject, start);
  }
  writer.EndContainer(kList, list);
}

void ReadObjectList(RecordReader& reader, ListedObjects& objects) {
  using namespace object_list_tags;
  ResetGObjectIndexes();
  RecordHeader list = reader.ReadHeader();
  // Records ahead of the list record are skipped whole.
  while (list.tag != kList) {
    reader.Skip(list);
    list = reader.ReadHeader();
  }
  ReadObjectListPayload(reader, list.length, kObjectListSignature, objects);
}

void ReadObjectListPayload(RecordReader& reader, std::int32_t length, const char* signature_text,
                           ListedObjects& objects) {
  using namespace object_list_tags;
  const RecordHeader signature = reader.ReadHeader();
  // The 8 bytes are the signature record's header, tag and length as in the 12-byte type record;
  // at most 255 text bytes keep the buffer's last byte zero for strcmp.
  if (signature.tag != kSignature || length < 8 || signature.length > length - 8 ||
      signature.length > 255) {
    throw FormatFailure(hr::kFail);
  }
  std::array<char, 256> text{};
  reader.ReadBytes(std::span(reinterpret_cast<std::uint8_t*>(text.data()),
                             static_cast<std::size_t>(signature.length)));
  // Only the text up to its first zero is compared, so bytes after a zero inside the record are
  // ignored.
  if (std::strcmp(text.data(), signature_text) != 0) {
    throw FormatFailure(hr::kFail);
  }
  // The remaining bytes hold the object records; a record with any other tag is not read here.
  reader.ForEachRecord(length - 8 - signature.length, [&](const RecordHeader& header) {
    if (header.tag != kObject) {
      return false;
    }
    reader.ReadNested(header, [&](const RecordHeader& record) {
      objects.Add(ReadObjectRecord(reader, record.length));
    });
    return true;
  });
}

// Linear walk; with duplicate indexes the first object in list order wins.
TGObject* FindObjectByIndex(std::int32_t index) {
  if (index == 0) {
    return nullptr;
  }
  for (TGObject* object = TGObject::First(); object != nullptr; object = object->Next()) {
    if (object->SavedIndex() == index) {
      return object;
    }
  }
  return nullptr;
}

}  // namespace captrix
