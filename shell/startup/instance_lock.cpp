#include "shell/startup/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace captrix {

InstanceLock::InstanceLock(const QString& server_name) {
  const QByteArray path = (server_name + QStringLiteral(".lock")).toLocal8Bit();
  file_ = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
}

InstanceLock::~InstanceLock() {
  if (file_ >= 0) {
    ::close(file_);  // lets the lock go
  }
}

bool InstanceLock::TryTake() {
  if (held_) {
    return true;
  }
  if (file_ < 0) {
    // No lock file (a runtime folder that cannot be written): each start
    // decides alone, as if no other start were under way.
    held_ = true;
    return true;
  }
  int result = 0;
  do {
    result = ::flock(file_, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  held_ = result == 0;
  return held_;
}

}  // namespace captrix
