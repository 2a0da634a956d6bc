#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace captrix {

// An open C file, closed when its holder goes.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHolder = std::unique_ptr<std::FILE, FileCloser>;

// Opens `path` with fopen's `mode`; null when it cannot be opened.
inline FileHolder OpenFile(const std::string& path, const char* mode) {
  return FileHolder(std::fopen(path.c_str(), mode));
}

}  // namespace captrix
