#pragma once

#include <dlfcn.h>
#include <stdlib.h>

#include <string>

namespace captrix::testing {

// Points a binder's environment variable at `path` while it lives.
class LibraryPathOverride {
 public:
  LibraryPathOverride(const char* variable, const std::string& path) : variable_(variable) {
    ::setenv(variable_, path.c_str(), 1);
  }
  ~LibraryPathOverride() { ::unsetenv(variable_); }
  LibraryPathOverride(const LibraryPathOverride&) = delete;
  LibraryPathOverride& operator=(const LibraryPathOverride&) = delete;

 private:
  const char* variable_;
};

// The control exports of a stand-in that a binder has loaded, reached
// without loading it again (the handle is dropped at the end); or, with
// `open_own`, of a stand-in the test opens itself, so that what it answers
// can be set before the program loads it and its records outlive the
// program's own handle.
class LoadedStandIn {
 public:
  explicit LoadedStandIn(const std::string& path, bool open_own = false)
      : handle_(::dlopen(path.c_str(), RTLD_NOW | (open_own ? 0 : RTLD_NOLOAD))) {}
  ~LoadedStandIn() {
    if (handle_ != nullptr) {
      ::dlclose(handle_);
    }
  }
  LoadedStandIn(const LoadedStandIn&) = delete;
  LoadedStandIn& operator=(const LoadedStandIn&) = delete;

  bool IsLoaded() const { return handle_ != nullptr; }

  template <typename Function>
  Function Get(const char* name) const {
    return handle_ != nullptr ? reinterpret_cast<Function>(::dlsym(handle_, name)) : nullptr;
  }

 private:
  void* handle_;
};

// Whether the library at `path` is loaded in this process.
inline bool IsLibraryLoaded(const std::string& path) {
  return LoadedStandIn(path).IsLoaded();
}

}  // namespace captrix::testing
