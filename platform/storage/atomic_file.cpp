#include "platform/storage/atomic_file.h"

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <system_error>

#ifdef __unix__
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

namespace captrix {
namespace {

// The writes under way, and whether more may start.
struct WriteGate {
  std::mutex mutex;
  std::condition_variable idle;
  int writing = 0;
  bool stopped = false;
};

WriteGate& Gate() {
  static WriteGate gate;
  return gate;
}

// A hidden name beside the file for the file being written; short, so that
// any valid name can be saved.
std::string TemporaryName(unsigned number) {
  char name[32];
  std::snprintf(name, sizeof(name), ".captrix-%08x.tmp", number);
  return name;
}

// The file that `path` names once symbolic links are followed (a link's
// own name stays as it is); nothing when the links go round.
std::optional<std::filesystem::path> FollowLinks(std::filesystem::path path) {
  constexpr int kMaxLinks = 40;  // as the system's own path look-up
  std::error_code error;
  for (int links = 0; links < kMaxLinks; ++links) {
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) {
      return path;
    }
    const std::filesystem::path target = std::filesystem::read_symlink(path, error);
    if (error) {
      return std::nullopt;
    }
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return std::nullopt;
}

#ifdef __unix__
// A file-size limit makes a write past it raise SIGXFSZ, which ends the
// process by default: ignored, such a write fails and the save with it.
void IgnoreFileSizeSignal() {
  static std::once_flag once;
  std::call_once(once, [] {
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
      ::signal(SIGXFSZ, SIG_IGN);
    }
  });
}

// The process's file mode mask, read without changing it (umask() would
// change it for a moment under every other thread).
mode_t FileModeMask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) == 0) {
      return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8) & 0777);
    }
  }
  return 022;
}

// Whether the system's error `error` says that the disk, or the user's
// share of it, is full.
bool IsDiskFull(int error) {
  return error == ENOSPC || error == EDQUOT;
}

// The result of a write that failed with the system's error `error`.
HResult FailedWrite(int error) {
  return IsDiskFull(error) ? hr::kMediumFull : hr::kWriteFault;
}

HResult WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count < 0) {
      return FailedWrite(errno);  // a full disk or a size limit: the save fails
    }
    if (count == 0) {
      return hr::kWriteFault;
    }
    done += static_cast<std::size_t>(count);
  }
  return hr::kOk;
}

// Writes the temporary file, private while it is written, then gives it
// the old file's owner, group and mode (or a new file's mode).
HResult WriteTemporary(int fd, std::span<const std::uint8_t> bytes, const struct stat* old_file) {
  if (const HResult written = WriteAll(fd, bytes); Failed(written)) {
    return written;
  }
  mode_t mode = 0666 & ~FileModeMask();
  if (old_file != nullptr) {
    // Keeping the owner takes privilege and keeping the group membership
    // of it; either may be refused, and the save goes on without.
    if (::fchown(fd, old_file->st_uid, old_file->st_gid) != 0) {
      static_cast<void>(::fchown(fd, static_cast<uid_t>(-1), old_file->st_gid));
    }
    mode = old_file->st_mode & 07777;
  }
  if (::fchmod(fd, mode) != 0) {
    return hr::kWriteFault;
  }
  // A file system that puts off its writes tells of a full disk here.
  return ::fsync(fd) == 0 ? hr::kOk : FailedWrite(errno);
}

// Makes the rename last across a crash; a folder that cannot be synced
// does not fail the save.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    static_cast<void>(::fsync(fd));
    ::close(fd);
  }
}
#endif

}  // namespace

HResult WriteFileAtomically(const std::filesystem::path& path,
                            std::span<const std::uint8_t> bytes) {
  const WriteUnderWay under_way;
  if (!under_way) {
    return hr::kWriteFault;
  }
  const std::optional<std::filesystem::path> target = FollowLinks(path);
  if (!target) {
    return hr::kPathNotFound;
  }
  std::error_code error;
  const std::filesystem::path folder =
      target->has_parent_path() ? target->parent_path() : std::filesystem::path(".");
  if (!std::filesystem::is_directory(folder, error)) {
    return hr::kPathNotFound;
  }
  std::random_device random;
  std::filesystem::path temporary;
#ifdef __unix__
  IgnoreFileSizeSignal();
  struct stat old_file {};
  const bool exists = ::stat(target->c_str(), &old_file) == 0;
  // A read-only file stays, as the storage call that creates documents
  // refuses it; the rename alone would replace it.
  if (exists && S_ISREG(old_file.st_mode) &&
      ((old_file.st_mode & 0222) == 0 || ::access(target->c_str(), W_OK) != 0)) {
    return hr::kAccessDenied;
  }
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temporary = folder / TemporaryName(random());
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) {
      // A disk with no room for one more file is full; anything else
      // refuses the folder to this process.
      return IsDiskFull(errno) ? hr::kMediumFull : hr::kAccessDenied;
    }
  }
  if (fd < 0) {
    return hr::kAccessDenied;
  }
  HResult written =
      WriteTemporary(fd, bytes, exists && S_ISREG(old_file.st_mode) ? &old_file : nullptr);
  if (::close(fd) != 0 && !Failed(written)) {
    written = FailedWrite(errno);
  }
  bool ok = !Failed(written);
#else
  HResult written = hr::kWriteFault;
  temporary = folder / TemporaryName(random());
  bool ok = false;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.flush();
    ok = static_cast<bool>(out);
  }
#endif
  if (ok) {
    std::filesystem::rename(temporary, *target, error);
    ok = !error;
  }
  if (!ok) {
    std::filesystem::remove(temporary, error);
    return Failed(written) ? written : hr::kWriteFault;
  }
#ifdef __unix__
  SyncFolder(folder);
#endif
  return hr::kOk;
}

std::string WhyNotWritten(HResult result, const std::filesystem::path& path) {
  switch (result) {
    case hr::kMediumFull:
      return "disk full";
    case hr::kPathNotFound:
      return "its folder does not exist";
    case hr::kAccessDenied:
      break;
    default:
      return {};
  }
#ifdef __unix__
  // The file system the file is on, or would be on.
  struct statvfs file_system {};
  if (::statvfs(path.c_str(), &file_system) == 0 ||
      ::statvfs(path.has_parent_path() ? path.parent_path().c_str() : ".", &file_system) == 0) {
    if ((file_system.f_flag & ST_RDONLY) != 0) {
      return "read-only file system";
    }
  }
#endif
  return "permission denied";
}

WriteUnderWay::WriteUnderWay() {
  const std::lock_guard lock(Gate().mutex);
  admitted_ = !Gate().stopped;
  if (admitted_) {
    ++Gate().writing;
  }
}

WriteUnderWay::~WriteUnderWay() {
  if (!admitted_) {
    return;
  }
  const std::lock_guard lock(Gate().mutex);
  if (--Gate().writing == 0) {
    Gate().idle.notify_all();
  }
}

bool FileWritesStopped() {
  const std::lock_guard lock(Gate().mutex);
  return Gate().stopped;
}

void FinishFileWritesAndStop() {
  std::unique_lock lock(Gate().mutex);
  Gate().stopped = true;
  Gate().idle.wait(lock, [] { return Gate().writing == 0; });
}

}  // namespace captrix
