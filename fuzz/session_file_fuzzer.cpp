// Reads arbitrary bytes as a session file.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "document/files/session/session_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream file(std::string(reinterpret_cast<const char*>(data), size));
  captrix::ReadSessionFile(file);
  return 0;
}
