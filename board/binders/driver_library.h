#pragma once

#include <string>
#include <string_view>

#include "engine/support/setting.h"

namespace captrix {

// Where a board driver library is loaded from: the path in the environment
// variable `variable` when it is set and not empty, else the stored
// `setting` when it is not empty, else `default_name` (found along the
// system's library path). Lets a person or a test point the program at
// another build of the library, such as the project's stand-ins.
std::string DriverLibraryPath(const char* variable, const Setting<std::string_view>& setting,
                              std::string_view default_name);

// Opens the library at `path` with every symbol resolved at once; null when
// it cannot be opened. CloseDriverLibrary(null) does nothing.
void* OpenDriverLibrary(const std::string& path);
void CloseDriverLibrary(void* module);

// The address of `name` in `module`, null when absent or when `module` is
// null.
void* FindDriverExport(void* module, const char* name);

}  // namespace captrix
