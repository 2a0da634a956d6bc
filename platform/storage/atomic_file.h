#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "platform/base/result_codes.h"

namespace captrix {

// Writes `bytes` to `path` through a temporary file in the same folder that
// replaces the old file only once it is complete. Every save of the program
// goes through here, so that a failed save never leaves the old file
// damaged, nor a temporary file behind.
//
// A symbolic link is followed: the file it names is replaced, the link
// stays. The temporary file is private while it is written, then takes the
// old file's mode, owner and group (as far as the process may give them),
// or for a new file the mode the user's file mode mask leaves. A read-only
// file is refused with kAccessDenied, as is a folder that cannot be written
// (its permissions, or a read-only file system); a missing folder gives
// kPathNotFound; a full disk (or a full disk quota) kMediumFull; any other
// write that fails or falls short (a file-size limit, whose signal is
// ignored from the first save on) gives kWriteFault.
HResult WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Why the write of `path` that ended with `result` failed, in a few words a
// report puts after the name: "permission denied", "read-only file system",
// "disk full", "its folder does not exist"; empty when the result tells no
// cause.
std::string WhyNotWritten(HResult result, const std::filesystem::path& path);

// For a process about to end: waits until the writes under way are
// complete (their files in place, or their temporary files removed), and
// fails every later write with kWriteFault before it creates anything.
// Any thread.
void FinishFileWritesAndStop();

// Whether FinishFileWritesAndStop was called: a write refused from then on
// failed because the process is ending. Any thread.
bool FileWritesStopped();

// A write of the program's files under way while it lives, which
// FinishFileWritesAndStop waits for: every WriteFileAtomically holds one,
// and so does each write of the settings' files, whose library locks them
// with a file of its own while it writes. False once writes have stopped:
// the write must not begin. Any thread.
class WriteUnderWay {
 public:
  WriteUnderWay();
  ~WriteUnderWay();
  WriteUnderWay(const WriteUnderWay&) = delete;
  WriteUnderWay& operator=(const WriteUnderWay&) = delete;

  explicit operator bool() const { return admitted_; }

 private:
  bool admitted_ = false;
};

}  // namespace captrix
