#pragma once

#include <cstdint>

#include "document/objects/graphic_object.h"
#include "document/streams/stream_records.h"

namespace captrix {

// Objects of the oldest files: a head with the type code and the rectangle,
// then the object's oldest class record (TGObject::ReadOldMmio).
// User-interface thread only.
enum class OldestHead {
  kRegion,  // type code (of which the low 4 bits count), an unused word, rectangle
  kStyle,   // type code, rectangle
};

struct OldestObject {
  GObjectRef object;
  std::int32_t class_length;  // of the class record that follows the head
};

// Reads the head of an oldest object record of `length` bytes and makes
// its object; the reader then stands at the class record. A record shorter
// than its head fails with hr::kFail, a type that names no object with
// hr::kOutOfMemory.
OldestObject ReadOldestHead(RecordReader& reader, std::int32_t length, OldestHead head);

}  // namespace captrix
