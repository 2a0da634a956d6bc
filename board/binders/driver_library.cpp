/*
 * Finds, opens and closes board driver libraries and looks up their exports through the POSIX
 * dynamic loader; each binder calls DriverLibraryPath, then OpenDriverLibrary, then
 * FindDriverExport for every export, and CloseDriverLibrary last.
 */
#include "board/binders/driver_library.h"

#include <dlfcn.h>

#include <cstdlib>

namespace captrix {

std::string DriverLibraryPath(const char* variable, const Setting<std::string_view>& setting,
                              std::string_view default_name) {
  if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') {
    return value;
  }
  if (std::string stored = ReadSetting(setting); !stored.empty()) {
    return stored;
  }
  return std::string(default_name);
}

void* OpenDriverLibrary(const std::string& path) {
  // RTLD_LOCAL keeps this library's symbols out of the lookups of libraries opened later.
  return ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void CloseDriverLibrary(void* module) {
  if (module != nullptr) {
    ::dlclose(module);
  }
}

void* FindDriverExport(void* module, const char* name) {
  return module != nullptr ? ::dlsym(module, name) : nullptr;
}

}  // namespace captrix
