// Reads arbitrary bytes as an Adobe Illustrator file, as the vector-symbol
// import does, then lets the symbol go as its caller does.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/vector/ai_reader.h"
#include "engine/vector/ai_symbol.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<char> bytes(data, data + size);
  std::FILE* file =
      size == 0 ? std::fopen("/dev/null", "r") : fmemopen(bytes.data(), bytes.size(), "r");
  if (file == nullptr) {
    return 0;
  }
  captrix::AISymbolRef symbol;
  captrix::LoadAISymbolFile(file, symbol);
  std::fclose(file);
  return 0;
}
