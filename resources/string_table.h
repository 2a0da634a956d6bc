#pragma once

#include <optional>
#include <string_view>

namespace captrix::resources {

// The text of the program's string-table entry `id`; nothing when the table
// holds no such entry. Texts are UTF-8 and live for the whole process.
std::optional<std::string_view> FindString(int id);

}  // namespace captrix::resources
