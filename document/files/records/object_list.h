#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "document/objects/graphic_object.h"
#include "document/streams/stream_records.h"

namespace captrix {

// "Manager Object Stream": every graphic object that a node of a region's
// tree holds, once, after the list's signature.
namespace object_list_tags {
inline constexpr std::uint32_t kList = 9000;
inline constexpr std::uint32_t kSignature = 9001;
inline constexpr std::uint32_t kObject = 9101;
}  // namespace object_list_tags

inline constexpr char kObjectListSignature[] = "Object List (c) Firm Marvont";

// The objects an object list gave. It holds the reading reference of each
// and lets them all go when destroyed, their saved indexes back to 0, so
// that an object no node took is freed whether the load succeeded or not.
// User-interface thread only.
class ListedObjects {
 public:
  ListedObjects() = default;
  ~ListedObjects();
  ListedObjects(const ListedObjects&) = delete;
  ListedObjects& operator=(const ListedObjects&) = delete;

  void Add(GObjectRef object);
  // The object with saved index `number`, as FindObjectByIndex finds it
  // (the one read last); null for 0 or a number none has.
  TGObject* Find(std::int32_t number) const;
  std::size_t size() const { return objects_.size(); }

 private:
  std::vector<GObjectRef> objects_;
  std::unordered_map<std::int32_t, TGObject*> by_number_;
};

// Writes the list: the objects whose saved index is not 0 (those of the
// tree being saved), in the order of the list of objects, each numbered
// from 1 as it is written.
void WriteObjectList(RecordWriter& writer);

// Reads the list: records before it are skipped; the signature must follow
// it exactly (else hr::kFail); each object record makes an object that
// keeps its stored saved index. Saved indexes of all objects are cleared
// first.
void ReadObjectList(RecordReader& reader, ListedObjects& objects);
// Reads a list's payload of `length` bytes: first the signature record,
// whose text must be `signature_text`, then the object records.
void ReadObjectListPayload(RecordReader& reader, std::int32_t length, const char* signature_text,
                           ListedObjects& objects);

// The first object of the list of objects whose saved index is `index`;
// null for 0 or none.
TGObject* FindObjectByIndex(std::int32_t index);

}  // namespace captrix
