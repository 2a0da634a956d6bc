#pragma once

#include <cstdint>
#include <string>

namespace captrix {

// The default names of a region's items, shared by every region of the
// process: a base name per type code (0 a generic object, 1 to 10 the
// object types, 11 a group, 15 a style) followed by that type's counter,
// which starts at 1 and only grows. User-interface thread only.

// "Rectangle3" for the third rectangle named by default; a type outside
// 0..15 is named as a generic object.
std::string DefaultItemName(std::int32_t type);
// The counter of `type` grows by 1.
void AdvanceItemCounter(std::int32_t type);

}  // namespace captrix
