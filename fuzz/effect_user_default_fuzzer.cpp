// Reads arbitrary bytes as the user default of an effect of the kind the
// first byte picks, as the settings store hands it to a new effect
// ("EFFECTS", under the effect's name), then uses the effect.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/class_records.h"
#include "fuzz/fuzz_support.h"
#include "tests/support/memory_settings_store.h"

namespace {

captrix::testing::MemorySettingsStore* g_store = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  captrix::RegisterClassRecords();
  static captrix::testing::MemorySettingsStore store;
  g_store = &store;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const std::unique_ptr<captrix::TLBaseEffect> effect = captrix::fuzzing::EffectPickedBy(bytes);
  if (effect == nullptr) {
    return 0;
  }
  g_store->values.clear();
  const std::span<const std::uint8_t> record = bytes.subspan(1);
  g_store->WriteBinary("EFFECTS", effect->Name(), {record.begin(), record.end()});
  effect->LoadUserDefaults();
  captrix::fuzzing::UseReadEffect(*effect);
  return 0;
}
