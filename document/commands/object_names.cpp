/*
 * Builds default item names by appending a per-type counter to a fixed base name, and keeps those
 * counters for the life of the process. BaseName, DefaultName and AdvanceNameCounter share the
 * same table index and the same counters. DefaultName only reads a counter, so a caller that uses
 * the name must advance the counter itself; AddObject, for one, advances it only when no name was
 * passed in. A type outside the table gets an empty result and leaves every counter alone.
 */
#include "document/commands/object_names.h"

#include <array>

namespace captrix {
namespace {

// One slot per type code, 0 to 15, so the highest code, name_type::kStyle, still fits.
constexpr std::size_t kTypeCount = 16;

// Indexed by type code. Codes 2 and 4 share one base name, as do 3 and 5 and 6 and 7, but each
// keeps its own counter, so two "Rectangle1" names can exist.
constexpr std::array<std::string_view, kTypeCount> kBaseNames = {"Object",
                                                                 "Text Box",
                                                                 "Rectangle",
                                                                 "Rounded Rectangle",
                                                                 "Rectangle",
                                                                 "Rounded Rectangle",
                                                                 "Oval",
                                                                 "Oval",
                                                                 "Horizontal Line",
                                                                 "Vertical Line",
                                                                 "Vectorized Object",
                                                                 "Group",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "Style"};

// Shared by every region window of the process.
std::array<std::int32_t, kTypeCount> g_counters = [] {
  std::array<std::int32_t, kTypeCount> counters{};
  // Every counter starts at 1, so the first default name of a type ends in "1".
  counters.fill(1);
  return counters;
}();

bool IsType(std::int32_t type) {
  // Rejects negative codes and codes of 16 or more, so neither array is read out of range.
  return type >= 0 && static_cast<std::size_t>(type) < kTypeCount;
}

}  // namespace

std::string_view BaseName(std::int32_t type) {
  return IsType(type) ? kBaseNames[static_cast<std::size_t>(type)] : std::string_view();
}

std::string DefaultName(std::int32_t type) {
  if (!IsType(type)) {
    return std::string();
  }
  // For example, type 2 with its counter at 3 gives "Rectangle3".
  std::string name(BaseName(type));
  name += std::to_string(g_counters[static_cast<std::size_t>(type)]);
  return name;
}

void AdvanceNameCounter(std::int32_t type) {
  // Stops at INT32_MAX so the increment cannot overflow; from then on the same name repeats.
  if (IsType(type) && g_counters[static_cast<std::size_t>(type)] < INT32_MAX) {
    ++g_counters[static_cast<std::size_t>(type)];
  }
}

}  // namespace captrix
