// Reads arbitrary bytes as a text file a person hands in (a batch file, a
// substitution list, a text to import): whole, and line by line at the
// batch's line limit, checking that what comes back stays within what the
// reader promises.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/base/handed_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const captrix::HandedText whole = captrix::ReadHandedText(bytes);
  // UTF-16 becomes at most three UTF-8 bytes for each two bytes read.
  if (whole.text.size() > 2 * size + 3 || (!whole.unread_encoding.empty() && !whole.text.empty())) {
    std::abort();
  }

  constexpr std::size_t kLineLimit = 1023;
  std::istringstream file(bytes);
  captrix::HandedTextLines lines(file, kLineLimit * 4);
  std::string line;
  std::size_t read = 0;
  while (lines.Next(line)) {
    // A line is cut at its limit, and there are never more lines than bytes.
    if (line.size() > kLineLimit * 4 || ++read > size + 1) {
      std::abort();
    }
  }
  return 0;
}
