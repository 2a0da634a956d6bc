#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/errors.h"

namespace captrix::testing {

// Runs `action` and returns the `Errors` code it throws, or 0.
inline int ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Errors& error) {
    return error.Code();
  }
  return 0;
}

// The full record of a colour function or an effect.
template <typename Recorded>
std::vector<std::uint8_t> RecordOf(const Recorded& recorded) {
  std::vector<std::uint8_t> bytes(recorded.FullRecordSize());
  recorded.WriteFullRecord(bytes);
  return bytes;
}

}  // namespace captrix::testing
