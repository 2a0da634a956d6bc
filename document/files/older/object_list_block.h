#pragma once

#include <cstdint>

#include "document/manager/object_manager.h"
#include "document/streams/stream_records.h"

namespace captrix {

// The objects of an older region file, in its region data: an object list
// with the tree that arranges its objects, or, in the oldest files, single
// object records added to the tree one by one. Failures are raised as the
// reader raises them. User-interface thread only.
namespace older_object_tags {
inline constexpr std::uint32_t kObjectList = 10000;  // container: 9000, then 10101
inline constexpr std::uint32_t kOldestObject = 3005;
}  // namespace older_object_tags

// Reads the payload of `length` bytes of an object list record: the
// container of object records after the "TGObject List" signature, then
// the record of the root group, whose tree replaces the manager's. Each
// object node shares the object its number names (none: hr::kFail); an
// object that no node names is freed, and so is every object read when
// reading fails.
void LoadObjectList(TTreeObjectManager& manager, RecordReader& reader, std::int32_t length);

// Reads the payload of `length` bytes of an oldest object record (at least
// 24: type code, of which the low 4 bits count, a word that is not used,
// the rectangle, then the object's oldest class record) and adds the
// object at the end of the manager's root group as a new visible node with
// its type's default name; a text box is laid out with the caret at its
// start. A record whose class record does not read (hr::kFail) is left
// out and reading goes on. A type that names no object fails with
// hr::kOutOfMemory.
void PasteObjects(TTreeObjectManager& manager, RecordReader& reader, std::int32_t length);

}  // namespace captrix
