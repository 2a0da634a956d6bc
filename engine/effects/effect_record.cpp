/*
 * Writes and reads one effect record: an 8-byte header holding the kind code and body size, then
 * the effect's full record. ReadExactly and WriteExactly turn a short transfer into an Errors
 * throw, and a std::bad_alloc becomes Errors::kOutOfMemory.
 */
#include "engine/effects/effect_record.h"

#include <array>
#include <new>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/field_io.h"
#include "engine/effects/effect_kind_registry.h"

namespace captrix {
namespace {

constexpr std::size_t kHeaderSize = 8;  // kind code and size

void ReadExactly(ByteSource& source, std::span<std::uint8_t> buffer) {
  if (source.Read(buffer) != buffer.size()) {
    throw Errors(Errors::kReadFailure);
  }
}

void WriteExactly(ByteSink& sink, std::span<const std::uint8_t> bytes) {
  if (sink.Write(bytes) != bytes.size()) {
    throw Errors(Errors::kWriteFailure);
  }
}

std::uint32_t ReadWord(ByteSource& source) {
  std::array<std::uint8_t, 4> bytes{};
  ReadExactly(source, bytes);
  return FieldReader(bytes).U32();
}

}  // namespace

void WriteEffectRecord(const TLBaseEffect& effect, ByteSink& sink) {
  try {
    const std::size_t size = effect.FullRecordSize();
    std::vector<std::uint8_t> record(kHeaderSize + size);
    FieldWriter writer(record);
    // An effect of no kind is written with code 0, which ReadEffectRecord cannot create again.
    writer.U32(GetEffectKind(&effect));
    writer.U32(static_cast<std::uint32_t>(size));
    effect.WriteFullRecord(writer.Rest());
    WriteExactly(sink, record);
  } catch (const std::bad_alloc&) {
    throw Errors(Errors::kOutOfMemory);
  }
}

std::unique_ptr<TLBaseEffect> ReadEffectRecord(ByteSource& source, std::size_t available) {
  if (available < kHeaderSize) {
    throw Errors(Errors::kBadFormat);
  }
  const std::uint32_t kind = ReadWord(source);
  // The effect is created before the size is read; an unknown code and a failed allocation both
  // give null here.
  std::unique_ptr<TLBaseEffect> effect = CreateEffectByKind(kind);
  if (!effect) {
    throw Errors(Errors::kOutOfMemory);
  }
  const std::uint32_t size = ReadWord(source);
  // available is at least 8 here, so the subtraction cannot wrap; with 20 bytes available, any
  // size above 12 is rejected.
  if (size > available - kHeaderSize) {
    throw Errors(Errors::kBadFormat);
  }
  try {
    std::vector<std::uint8_t> record(size);
    ReadExactly(source, record);
    effect->ReadFullRecord(record);
  } catch (const std::bad_alloc&) {
    throw Errors(Errors::kOutOfMemory);
  }
  return effect;
}

}  // namespace captrix
