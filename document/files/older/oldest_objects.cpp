/*
 * Reads the fixed head of an oldest object record, in its region or style form, and makes the
 * object it names. It then reports how many bytes of the record are left for the object's class
 * record.
 */
#include "document/files/older/oldest_objects.h"

#include <array>

#include "engine/core/field_io.h"

namespace captrix {
namespace {

constexpr std::int32_t kRegionHead = 24;
constexpr std::int32_t kStyleHead = 20;
// Only the low bits of a region's oldest type code name the type.
constexpr std::uint32_t kRegionTypeMask = 15;

}  // namespace

OldestObject ReadOldestHead(RecordReader& reader, std::int32_t length, OldestHead head) {
  const bool region = head == OldestHead::kRegion;
  const std::int32_t size = region ? kRegionHead : kStyleHead;
  if (length < size) {
    throw FormatFailure(hr::kFail);
  }
  // Sized for the longer region head; a style head fills only its first 20 bytes.
  std::array<std::uint8_t, kRegionHead> bytes{};
  reader.ReadBytes(std::span(bytes).first(static_cast<std::size_t>(size)));
  FieldReader fields(bytes);
  std::uint32_t type = fields.U32();
  if (region) {
    type &= kRegionTypeMask;
    // The region head's second word is read only to step past it.
    static_cast<void>(fields.U32());
  }
  const std::int32_t left = fields.I32();
  const std::int32_t top = fields.I32();
  const std::int32_t right = fields.I32();
  const std::int32_t bottom = fields.I32();
  GObjectRef object = TGObject::Create(static_cast<std::int32_t>(type), left, top, right, bottom);
  if (!object) {
    throw FormatFailure(hr::kOutOfMemory);
  }
  // For example, a region record of 100 bytes leaves 76 bytes for the class record.
  return OldestObject{std::move(object), length - size};
}

}  // namespace captrix
