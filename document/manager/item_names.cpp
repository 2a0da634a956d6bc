/*
 * Hands out default item names from a table of base names and one counter per type code, both
 * indexed through Slot. Naming only reads the counter, and AdvanceItemCounter is the only way it
 * grows. Two calls without an advance in between therefore give the same name. The counters live
 * for the whole process and are never reset.
 */
#include "document/manager/item_names.h"

#include <array>
#include <string_view>

namespace captrix {
namespace {

constexpr std::size_t kTypeCount = 16;

// Codes 2 and 4 both use "Rectangle", 3 and 5 both use "Rounded Rectangle", and 6 and 7 both use
// "Oval", but each code keeps its own counter. Two items can therefore both be named "Rectangle1".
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

// Every counter starts at 1. The lambda runs once, during static initialization.
std::array<std::int32_t, kTypeCount> g_counters = [] {
  std::array<std::int32_t, kTypeCount> counters{};
  counters.fill(1);
  return counters;
}();

// A negative or out-of-range code folds into slot 0, so it shares the generic object's name and
// counter; for example, type 20 gives "Object" followed by slot 0's count.
std::size_t Slot(std::int32_t type) {
  return type >= 0 && static_cast<std::size_t>(type) < kTypeCount ? static_cast<std::size_t>(type)
                                                                  : 0;
}

}  // namespace

std::string DefaultItemName(std::int32_t type) {
  const std::size_t slot = Slot(type);
  return std::string(kBaseNames[slot]) + std::to_string(g_counters[slot]);
}

void AdvanceItemCounter(std::int32_t type) {
  std::int32_t& counter = g_counters[Slot(type)];
  // The counter stops at INT32_MAX instead of wrapping, so names from then on repeat that value.
  if (counter < INT32_MAX) {
    ++counter;
  }
}

}  // namespace captrix
