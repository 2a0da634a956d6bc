#pragma once

#include <cstdint>

#include "document/objects/graphic_object.h"
#include "document/streams/stream_records.h"

namespace captrix {

// An object record: the records that store one graphic object, its kind
// first. The object list of a region and the styles of a collection hold
// one each.
namespace object_tags {
inline constexpr std::uint32_t kTypeCode = 9102;
inline constexpr std::uint32_t kSavedIndex = 9103;
inline constexpr std::uint32_t kRectangle = 9104;
inline constexpr std::uint32_t kShape = 9201;       // container of shapes and symbols
inline constexpr std::uint32_t kEffectList = 9202;  // in kShape
inline constexpr std::uint32_t kSymbol = 9203;      // in kShape, after kEffectList
inline constexpr std::uint32_t kTextBox = 9301;     // container of text boxes
inline constexpr std::uint32_t kCaret = 5002;       // in kTextBox
inline constexpr std::uint32_t kPage = 5101;        // in kTextBox
// The class record of the oldest files, in place of kShape's records.
inline constexpr std::uint32_t kOldEffectList = 6002;
inline constexpr std::uint32_t kOldSymbol = 6003;  // after kOldEffectList
}  // namespace object_tags

// Where an object record's rectangle stands when it has none.
inline constexpr Rect kDefaultObjectRect{10, 10, 110, 110};

// A new object from an object record of `length` bytes: it must begin with
// the 12 bytes of the type record; the object (count 1, in the list of
// objects) takes the stored saved index and rectangle (each side at least
// 4), then reads each container record, in order, through its class. An
// object record shorter than 12 bytes or not opening with the type record
// fails with hr::kFail, an unknown type code with hr::kOutOfMemory; on any
// failure the half-read object is let go. In an older chunked file an
// object record without a class container fails with hr::kFail.
GObjectRef ReadObjectRecord(RecordReader& reader, std::int32_t length);

}  // namespace captrix
