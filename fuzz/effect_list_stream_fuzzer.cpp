// Reads arbitrary bytes as an "Effect List Stream", then lets the lists go
// as the document reader does.
#include <cstddef>
#include <cstdint>

#include "document/streams/effect_list_stream.h"
#include "engine/core/class_records.h"
#include "engine/core/errors.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  captrix::RegisterClassRecords();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto input = captrix::fuzzing::MakeStream(std::span(data, size));
  captrix::ResetEffectListIndexes();
  try {
    captrix::ReadEffectListStream(input.stream.get());
  } catch (const captrix::FormatFailure&) {
  } catch (const captrix::StorageFailure&) {
  } catch (const captrix::Errors&) {
  }
  captrix::ReleaseReadEffectLists();
  return 0;
}
