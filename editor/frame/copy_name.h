#pragma once

#include <string>
#include <string_view>

namespace captrix {

// A local date and time to the minute, as a region opened as a copy is
// named by it.
struct LocalMinute {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;    // 1..31
  int hour = 0;   // 0..23
  int minute = 0;
};

// The local time now.
LocalMinute CurrentLocalMinute();

// The path of a copy of the region file `path` made at `when`: the path
// without its extension, then "_" with the date, "_" with the hour and
// minute, then the extension ("c:\t\title.rgn" at 14:05 on 7 March 2024
// gives "c:\t\title_20240307_1405.rgn"). Only the file name's extension
// counts: a dot in a folder name is kept in place.
std::string CopyNameFor(std::string_view path, const LocalMinute& when);

}  // namespace captrix
