#include "platform/storage/atomic_file.h"

#include <cerrno>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

#ifdef __unix__
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace captrix {
namespace {

// A hidden name beside `path` for the file being written.
std::string TemporaryName(const std::filesystem::path& path, unsigned number) {
  std::string name = ".";
  name.append(path.filename().string()).append(".tmp").append(std::to_string(number));
  return name;
}

}  // namespace

HResult WriteFileAtomically(const std::filesystem::path& path,
                            std::span<const std::uint8_t> bytes) {
  std::error_code error;
  const std::filesystem::path folder =
      path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  if (!std::filesystem::is_directory(folder, error)) {
    return hr::kPathNotFound;
  }
  std::random_device random;
  std::filesystem::path temporary;
#ifdef __unix__
  mode_t mode = 0666;
  struct stat old_file {};
  const bool keep_mode = ::stat(path.c_str(), &old_file) == 0;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temporary = folder / TemporaryName(path, random());
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0 && errno != EEXIST) {
      return hr::kAccessDenied;
    }
  }
  if (fd < 0) {
    return hr::kAccessDenied;
  }
  bool ok = true;
  std::size_t done = 0;
  while (ok && done < bytes.size()) {
    const ssize_t count = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (count < 0 && errno == EINTR) {
      continue;
    }
    ok = count > 0;
    done += ok ? static_cast<std::size_t>(count) : 0;
  }
  if (ok && keep_mode) {
    ok = ::fchmod(fd, old_file.st_mode & 07777) == 0;
  }
  ok = ok && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
#else
  temporary = folder / TemporaryName(path, random());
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
    std::filesystem::rename(temporary, path, error);
    ok = !error;
  }
  if (!ok) {
    std::filesystem::remove(temporary, error);
    return hr::kWriteFault;
  }
  return hr::kOk;
}

}  // namespace captrix
