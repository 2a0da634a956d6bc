/*
 * Builds the timestamped path for a copy of a region file from the local clock.
 */
#include "editor/frame/copy_name.h"

#include <cstdio>
#include <ctime>

#include "engine/support/path_parts.h"

namespace captrix {

LocalMinute CurrentLocalMinute() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills the caller's own tm, so it shares no static state with other callers.
  localtime_r(&now, &local);
  return LocalMinute{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                     local.tm_min};
}

std::string CopyNameFor(std::string_view path, const LocalMinute& when) {
  // Room for "_" with a year of up to 11 characters and "_HHMM".
  char stamp[40];
  // Month, day, hour and minute are padded to two digits. snprintf cuts off at the buffer size, so
  // it never writes past the end of stamp.
  std::snprintf(stamp, sizeof stamp, "_%d%02d%02d_%02d%02d", when.year, when.month, when.day,
                when.hour, when.minute);
  std::string copy(PathWithoutExtension(path));
  copy += stamp;
  copy += PathExtension(path);
  return copy;
}

}  // namespace captrix
