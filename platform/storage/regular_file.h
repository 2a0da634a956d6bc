#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <istream>
#include <memory>
#include <streambuf>
#include <string>
#include <vector>

#include "platform/base/result_codes.h"

namespace captrix {

// Every reader of a document or an input opens its file here. Only a
// regular file (symbolic links followed) is opened: a folder, a device, a
// named pipe or a socket is refused at once. The open itself never waits:
// a named pipe with no writer would hold the opening thread for good. Any
// thread.

// An open C file, closed when its holder goes.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHolder = std::unique_ptr<std::FILE, FileCloser>;

// The regular file at `path` opened for reading (binary); null when it is
// not one or cannot be opened.
FileHolder OpenRegularFile(const std::filesystem::path& path);

// The whole regular file at `path`, read in blocks rather than by a size
// asked beforehand (the file may change while it is read). kFileNotFound
// when nothing is there, kAccessDenied when it is not a regular file or
// may not be read, kOutOfMemory, kReadFault; `bytes` is empty on failure.
HResult ReadRegularFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes);

// Why the file at `path` cannot be opened for reading, in a few words a
// report puts after the name: "no such file", "it is a folder", "it is not
// a regular file", "permission denied", "name too long", "too many levels
// of symbolic links"; empty when it can be.
std::string WhyNotReadable(const std::filesystem::path& path);

// Why a file could not be reached, by the system's error number `error`
// of a failed look-up (stat, open), in the words of WhyNotReadable.
std::string WhyNotFound(int error);

// A binary input stream over the regular file at `path`, for the readers
// that take a stream; failed from the start when the file cannot be
// opened. It may seek. One thread at a time.
class RegularFileStream final : public std::istream {
 public:
  explicit RegularFileStream(const std::filesystem::path& path);
  ~RegularFileStream() override;
  RegularFileStream(const RegularFileStream&) = delete;
  RegularFileStream& operator=(const RegularFileStream&) = delete;

  bool is_open() const;

 private:
  class Buffer;
  std::unique_ptr<Buffer> buffer_;
};

}  // namespace captrix
