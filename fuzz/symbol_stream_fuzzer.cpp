// Reads arbitrary bytes as an "AI Symbol Stream", then lets the symbols go
// as the document reader does.
#include <cstddef>
#include <cstdint>

#include "document/streams/symbol_stream.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto input = captrix::fuzzing::MakeStream(std::span(data, size));
  captrix::ResetSymbolIndexes();
  try {
    captrix::ReadSymbolStream(input.stream.get());
  } catch (const captrix::FormatFailure&) {
  } catch (const captrix::StorageFailure&) {
  }
  captrix::ReleaseReadSymbols();
  return 0;
}
