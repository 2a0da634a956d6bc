#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/byte_stream.h"
#include "engine/effects/effect.h"

namespace captrix {

// The effect record of files and streams: kind code (u32), size of the full
// record (u32), the full record.

// Writes the effect record of `effect`. Throws `Errors` 0x12 on a short
// write, Errors::kOutOfMemory when memory runs out.
void WriteEffectRecord(const TLBaseEffect& effect, ByteSink& sink);

// Reads one effect record of at most `available` bytes and returns the new
// effect. Throws Errors::kBadFormat when fewer than 8 bytes are available or the
// record's size does not fit in them (or the record is too short for its
// kind), 2 for an unknown kind code or no memory, 0x11 on a short read.
std::unique_ptr<TLBaseEffect> ReadEffectRecord(ByteSource& source, std::size_t available);

}  // namespace captrix
