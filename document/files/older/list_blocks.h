#pragma once

#include <cstdint>
#include <memory>

#include "document/streams/stream_records.h"
#include "engine/effects/effect.h"

namespace captrix {

// The three blocks that older region and collection files begin with, in
// this order: "Font List", "Effect List" and "AISymbol List". Each reads
// its items numbered from 1 in file order as the shared streams do (the
// same records within the same containers, see document/streams/): fonts
// into the font number map, effect lists and symbols by saved index,
// shared with equal ones already open. The reader stands at the container's
// end afterwards. Failures are raised as the reader raises them.
// User-interface thread only.
namespace older_list_tags {
inline constexpr std::uint32_t kFontTable = 1000;
inline constexpr std::uint32_t kEffectTable = 2002;
inline constexpr std::uint32_t kOlderEffectTable = 2000;
inline constexpr std::uint32_t kOlderList = 2001;    // in kOlderEffectTable
inline constexpr std::uint32_t kOlderEffect = 2101;  // in kOlderList
inline constexpr std::uint32_t kSymbolTable = 8000;
}  // namespace older_list_tags

void ReadFontListBlock(RecordReader& reader);
// The container is the first of 2002 (lists of current effect records) and
// 2000 (lists of older effect records).
void ReadEffectListBlock(RecordReader& reader);
void ReadSymbolListBlock(RecordReader& reader);

// An older effect record's payload of `length` bytes (at least 12): kind
// code, pass number (0 to 25) and name length n (1 to 255, within the
// record), the name, then at most 4096 bytes of the kind's older
// parameters. The effect keeps 29 bytes of the name. A record that does
// not fit fails with hr::kFail (or the code the kind's older reader
// gives, raised as Errors), an unknown kind with hr::kOutOfMemory.
std::unique_ptr<TLBaseEffect> ReadOlderEffectRecord(RecordReader& reader, std::int32_t length);

}  // namespace captrix
