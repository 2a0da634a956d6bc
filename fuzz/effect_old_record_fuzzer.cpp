// Reads arbitrary bytes as the older record layout of an effect of the kind
// the first byte picks, as the readers of the older list files do, then
// uses the effect.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/class_records.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  captrix::RegisterClassRecords();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const std::unique_ptr<captrix::TLBaseEffect> effect = captrix::fuzzing::EffectPickedBy(bytes);
  if (effect == nullptr) {
    return 0;
  }
  if (effect->LoadOldRecord(bytes.subspan(1)) == 0) {
    captrix::fuzzing::UseReadEffect(*effect);
  }
  return 0;
}
