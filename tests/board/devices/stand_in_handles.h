/*
 * Test helpers that read back the calls a loaded library has recorded. Each reader looks up the
 * library's exported count, name and argument functions by name through the macro, and the KT550
 * reader also its object and byte functions. It then walks indices 0 to count() - 1 and copies
 * each record into a plain struct, so a test can inspect the calls once the code under test has
 * finished. CallsNamed then filters either kind of list by name and keeps the recorded order.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "board/stand_ins/stand_in_control.h"
#include "tests/board/binders/stand_in_library.h"

namespace captrix::testing {

// A stand-in the test opens itself.
class OwnedStandIn : public LoadedStandIn {
 public:
  explicit OwnedStandIn(const std::string& path) : LoadedStandIn(path, true) {}
};

// The stringised token selects the exported symbol, and decltype of the declaration with the same
// name gives its pointer type, so the name and the type always come from one token.
#define CAPTRIX_STAND_IN_CALL(library, function) (library).Get<decltype(&function)>(#function)

// One call the board interface stand-in recorded.
struct VelmlinkCall {
  std::string name;
  // Always six slots, each filled from argument(i, a) for a = 0..5, whatever number of arguments
  // the recorded call had.
  std::intptr_t arguments[6];
};

inline std::vector<VelmlinkCall> VelmlinkCalls(const OwnedStandIn& library) {
  const auto count = CAPTRIX_STAND_IN_CALL(library, velmlink_standin_call_count);
  const auto name = CAPTRIX_STAND_IN_CALL(library, velmlink_standin_call_name);
  const auto argument = CAPTRIX_STAND_IN_CALL(library, velmlink_standin_call_argument);
  std::vector<VelmlinkCall> calls;
  // count() is called again on every pass, so the loop follows the count the library reports at
  // that moment.
  for (std::size_t i = 0; i < count(); ++i) {
    VelmlinkCall call{name(i), {}};
    for (int a = 0; a < 6; ++a) {
      call.arguments[a] = argument(i, a);
    }
    calls.push_back(call);
  }
  return calls;
}

// One call the KT550 driver stand-in recorded.
struct Kt550Call {
  std::size_t index;
  std::string name;
  std::int32_t object;
  std::int64_t arguments[6];
  std::vector<std::uint8_t> bytes;

  // The 32-bit value at byte `offset` of the record.
  std::int32_t RecordValue(std::size_t offset) const {
    std::int32_t value = 0;
    // A read whose four bytes would pass the end returns 0: with an 8-byte record, offset 4 is
    // read but offset 6 (6 + 4 > 8) gives 0. The bytes are copied in host byte order.
    if (offset + 4 <= bytes.size()) {
      std::memcpy(&value, bytes.data() + offset, 4);
    }
    return value;
  }
};

inline std::vector<Kt550Call> Kt550Calls(const OwnedStandIn& library) {
  const auto count = CAPTRIX_STAND_IN_CALL(library, kt550_standin_call_count);
  const auto name = CAPTRIX_STAND_IN_CALL(library, kt550_standin_call_name);
  const auto object = CAPTRIX_STAND_IN_CALL(library, kt550_standin_call_object);
  const auto argument = CAPTRIX_STAND_IN_CALL(library, kt550_standin_call_argument);
  const auto bytes = CAPTRIX_STAND_IN_CALL(library, kt550_standin_call_bytes);
  std::vector<Kt550Call> calls;
  for (std::size_t i = 0; i < count(); ++i) {
    Kt550Call call{i, name(i), object(i), {}, {}};
    for (int a = 0; a < 6; ++a) {
      call.arguments[a] = argument(i, a);
    }
    std::size_t length = 0;
    // The library reports the record's size through length. A length of 0 copies nothing and
    // leaves bytes empty, so RecordValue then returns 0 for every offset.
    const std::uint8_t* data = bytes(i, &length);
    call.bytes.assign(data, data + length);
    // Moved so that the byte vector is not copied again.
    calls.push_back(std::move(call));
  }
  return calls;
}

// The calls named `name`, oldest first.
template <typename Call>
std::vector<Call> CallsNamed(const std::vector<Call>& calls, const std::string& name) {
  std::vector<Call> named;
  for (const Call& call : calls) {
    if (call.name == name) {
      named.push_back(call);
    }
  }
  return named;
}

}  // namespace captrix::testing
