#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace captrix {

// Where the program's texts come from: a look-up of string-table entries.
using StringTableLookup = std::optional<std::string_view> (*)(int id);

// Installs the program's string table (start-up does this first).
void InstallStringTable(StringTableLookup lookup);

// The text shown when strings are asked for before the table is installed.
inline constexpr std::string_view kStringsNotLoadedText = "Text is not loaded yet from resource!";

// The text of string-table entry `id`: "" when the entry is missing or
// empty, kStringsNotLoadedText when no string table is installed yet.
std::string LoadResString(int id);

}  // namespace captrix
