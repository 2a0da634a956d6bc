/*
 * Opens and reads regular files while refusing folders, devices, named pipes and sockets.
 * OpenRegularDescriptor does the checked, non-blocking open that OpenRegularFile, ReadRegularFile
 * and RegularFileStream::Buffer all share, and ReadSome retries reads cut short by a signal.
 * WhyNotReadable repeats the same checks to give a short reason in words instead of a code. The
 * stream keeps one 64 KiB block in memory and tracks where that block starts in the file, so it
 * can seek without reading again.
 */
#include "platform/storage/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <new>

namespace captrix {
namespace {

// The descriptor of the regular file at `path`, or -1 with `why` set.
// The file's kind is asked before the open, so that a device is never
// opened at all, and again of the open file, in case the path was changed
// in between: the open does not wait on a named pipe put there meanwhile.
int OpenRegularDescriptor(const std::filesystem::path& path, HResult& why) {
  struct stat named {};
  if (::stat(path.c_str(), &named) != 0) {
    // ENOENT or ENOTDIR means nothing is there; any other failure, such as EACCES, ELOOP or
    // ENAMETOOLONG, is reported as kAccessDenied.
    why = errno == ENOENT || errno == ENOTDIR ? hr::kFileNotFound : hr::kAccessDenied;
    return -1;
  }
  if (!S_ISREG(named.st_mode)) {
    why = hr::kAccessDenied;
    return -1;
  }
  // O_NONBLOCK keeps the open from waiting on a FIFO swapped in after the stat, O_NOCTTY keeps a
  // terminal from becoming the controlling one, and O_CLOEXEC keeps the descriptor out of executed
  // children.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    why = errno == ENOENT ? hr::kFileNotFound : hr::kAccessDenied;
    return -1;
  }
  struct stat opened {};
  // Once the file is known to be regular, O_NONBLOCK is dropped so later reads behave as ordinary
  // blocking reads. Any failure closes the descriptor before returning, so nothing leaks.
  const int flags = ::fcntl(fd, F_GETFL);
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || flags < 0 ||
      ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    why = hr::kAccessDenied;
    return -1;
  }
  why = hr::kOk;
  return fd;
}

// Reads up to `size` bytes; the count read, 0 at the end, -1 on failure.
ssize_t ReadSome(int fd, void* buffer, std::size_t size) {
  for (;;) {
    // Only EINTR is retried; any other error returns -1 with errno left set.
    const ssize_t count = ::read(fd, buffer, size);
    if (count >= 0 || errno != EINTR) {
      return count;
    }
  }
}

}  // namespace

FileHolder OpenRegularFile(const std::filesystem::path& path) {
  HResult why = hr::kOk;
  const int fd = OpenRegularDescriptor(path, why);
  if (fd < 0) {
    return nullptr;
  }
  // On success the FILE owns the descriptor. If fdopen fails, the descriptor is still ours and is
  // closed here.
  FileHolder file(::fdopen(fd, "rb"));
  if (file == nullptr) {
    ::close(fd);
  }
  return file;
}

std::string WhyNotReadable(const std::filesystem::path& path) {
  struct stat named {};
  if (::stat(path.c_str(), &named) != 0) {
    return WhyNotFound(errno);
  }
  // A folder is checked before the general non-regular case so that it gets its own words.
  if (S_ISDIR(named.st_mode)) {
    return "it is a folder";
  }
  if (!S_ISREG(named.st_mode)) {
    return "it is not a regular file";
  }
  // The file is opened only to test whether it may be read, and is closed at once.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    return errno == EACCES || errno == EPERM ? "permission denied" : "it cannot be opened";
  }
  ::close(fd);
  return {};
}

std::string WhyNotFound(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return "no such file";
    case ENAMETOOLONG:
      return "name too long";
    case ELOOP:
      return "too many levels of symbolic links";
    case EACCES:
    case EPERM:
      return "permission denied";
    default:
      return "it cannot be opened";
  }
}

HResult ReadRegularFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
  // Cleared first, so even the early return below leaves `bytes` empty.
  bytes.clear();
  HResult why = hr::kOk;
  const int fd = OpenRegularDescriptor(path, why);
  if (fd < 0) {
    return why;
  }
  constexpr std::size_t kBlock = 1 << 16;
  HResult result = hr::kOk;
  try {
    for (;;) {
      const std::size_t old_size = bytes.size();
      // Grows by one block, reads into the new tail, then shrinks to what came. For a 100000-byte
      // file: the first pass keeps 65536, the second reads 34464 and leaves 100000, and the third
      // reads 0 and ends with kOk. A short read does not stop the loop; only 0 or -1 does.
      bytes.resize(old_size + kBlock);
      const ssize_t count = ReadSome(fd, bytes.data() + old_size, kBlock);
      bytes.resize(old_size + static_cast<std::size_t>(count > 0 ? count : 0));
      if (count <= 0) {
        result = count < 0 ? hr::kReadFault : hr::kOk;
        break;
      }
    }
  } catch (const std::bad_alloc&) {
    // resize may throw. The descriptor is still closed below, and any partial bytes are dropped.
    result = hr::kOutOfMemory;
  }
  ::close(fd);
  if (Failed(result)) {
    bytes.clear();
  }
  return result;
}

// The stream's buffer: blocks read from the descriptor it owns.
class RegularFileStream::Buffer final : public std::streambuf {
 public:
  explicit Buffer(const std::filesystem::path& path) {
    HResult why = hr::kOk;
    // The reason is discarded; a failed open shows only as fd_ staying -1.
    fd_ = OpenRegularDescriptor(path, why);
  }
  ~Buffer() override {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;

  bool IsOpen() const { return fd_ >= 0; }

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) {
      return traits_type::to_int_type(*gptr());
    }
    // The descriptor stands at the end of the block.
    block_offset_ += egptr() - eback();
    // A read failure is treated like the end of the file and yields eof.
    const ssize_t count = fd_ < 0 ? -1 : ReadSome(fd_, block_.data(), block_.size());
    const std::size_t taken = count > 0 ? static_cast<std::size_t>(count) : 0;
    // When 0 bytes were taken, the get area is left empty, so the next read calls underflow again.
    setg(block_.data(), block_.data(), block_.data() + taken);
    return taken == 0 ? traits_type::eof() : traits_type::to_int_type(*gptr());
  }

  pos_type seekoff(off_type offset, std::ios_base::seekdir direction,
                   std::ios_base::openmode which) override {
    if (fd_ < 0 || (which & std::ios_base::in) == 0) {
      return pos_type(off_type(-1));
    }
    off_type target = offset;
    if (direction == std::ios_base::cur) {
      // The logical position is the block start plus the offset within the block, not the
      // descriptor's position, which is at the block end. For example, block_offset_ 65536 with 10
      // bytes consumed and offset 5 gives a target of 65551.
      target += block_offset_ + (gptr() - eback());
    } else if (direction == std::ios_base::end) {
      const off_t end = ::lseek(fd_, 0, SEEK_END);
      if (end < 0) {
        return pos_type(off_type(-1));
      }
      target += end;
    }
    if (target < 0) {
      return pos_type(off_type(-1));
    }
    // A position within the block is reached without reading it again.
    if (target >= block_offset_ && target <= block_offset_ + (egptr() - eback()) &&
        direction != std::ios_base::end) {
      setg(eback(), eback() + (target - block_offset_), egptr());
      return pos_type(target);
    }
    // The empty get area makes the next read call underflow, which adds 0 to block_offset_ and
    // then reads from the target.
    if (::lseek(fd_, static_cast<off_t>(target), SEEK_SET) < 0) {
      return pos_type(off_type(-1));
    }
    block_offset_ = target;
    setg(block_.data(), block_.data(), block_.data());
    return pos_type(target);
  }

  pos_type seekpos(pos_type position, std::ios_base::openmode which) override {
    return seekoff(off_type(position), std::ios_base::beg, which);
  }

 private:
  int fd_ = -1;
  off_type block_offset_ = 0;  // where the block starts in the file
  std::array<char, 1 << 16> block_{};
};

RegularFileStream::RegularFileStream(const std::filesystem::path& path)
    : std::istream(nullptr), buffer_(std::make_unique<Buffer>(path)) {
  // rdbuf clears the stream state, so the failbit has to be set after it, not before.
  rdbuf(buffer_.get());
  if (!buffer_->IsOpen()) {
    setstate(std::ios_base::failbit);
  }
}

RegularFileStream::~RegularFileStream() = default;

bool RegularFileStream::is_open() const {
  return buffer_->IsOpen();
}

}  // namespace captrix
