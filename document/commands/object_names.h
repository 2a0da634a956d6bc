#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace captrix {

// The default names of new items: the base name of a type followed by the
// type's counter, "Rectangle3". Types are indexed as undo action codes
// index them: 0 a generic object, 1 to 10 the graphic object type codes,
// 11 a group, 15 a style. The counters start at 1, live for the process
// and only grow. User-interface thread only.
namespace name_type {
inline constexpr std::int32_t kObject = 0;
inline constexpr std::int32_t kGroup = 11;
inline constexpr std::int32_t kStyle = 15;
}  // namespace name_type

// The base name of `type` ("Rectangle"); empty for a type without one.
std::string_view BaseName(std::int32_t type);
// The base name and the current counter of `type`.
std::string DefaultName(std::int32_t type);
// The counter of `type` grows by 1.
void AdvanceNameCounter(std::int32_t type);

}  // namespace captrix
