#pragma once

#include <QString>

namespace captrix {

// The lock that makes a start the running instance of its user: a lock on a
// file beside the hand-off socket, taken before the instance listens and
// held for its whole life, so that of any number of starts at once exactly
// one becomes the instance. The system lets it go when the process ends,
// however it ends. User-interface thread only.
class InstanceLock {
 public:
  // The lock of the instance that listens on the socket `server_name`.
  explicit InstanceLock(const QString& server_name);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Takes the lock when no other process holds it; true while held.
  bool TryTake();

 private:
  int file_ = -1;
  bool held_ = false;
};

}  // namespace captrix
