// Reads arbitrary bytes as a "Font Stream", then lets the fonts go as the
// document reader does.
#include <cstddef>
#include <cstdint>

#include "document/streams/font_stream.h"
#include "engine/core/class_records.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  captrix::RegisterClassRecords();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto input = captrix::fuzzing::MakeStream(std::span(data, size));
  try {
    captrix::ReadFontStream(input.stream.get());
  } catch (const captrix::FormatFailure&) {
  } catch (const captrix::StorageFailure&) {
  }
  captrix::ReleaseReadFonts();
  return 0;
}
