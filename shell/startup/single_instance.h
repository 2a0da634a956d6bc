#pragma once

#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class QLocalSocket;

namespace captrix {

class InstanceLock;

// The hand-off between a second start and the running instance, over a
// local socket named for the main window class in the user's runtime
// folder. Each message is a 32-bit little-endian length and that many bytes
// of a UTF-8 path; the running instance answers each with one byte as soon
// as it has taken the message. A message of length 0, the last, asks the
// instance to come to the front: only then are the paths of that
// connection the instance's, which it opens afterwards, in order, from its
// own event loop. So a second start ends at once, whatever the file (a
// damaged one is reported by the running window itself), and a start that
// ends before its last message hands nothing over.

// The socket of the running instance of this user.
QString InstanceServerName();

// The longest path a message may carry; a longer length ends the
// connection.
inline constexpr std::uint32_t kMaxHandOffPath = 32 * 1024;

// The running instance's side: receives handed-over paths. User-interface
// thread only.
class InstanceServer final : public QObject {
 public:
  struct Handlers {
    std::function<void(const std::string& path)> file_handed_over;
    std::function<void()> bring_to_front;
  };

  explicit InstanceServer(Handlers handlers, QObject* parent = nullptr);
  ~InstanceServer() override;

  // Starts listening on `name`, in place of a socket left behind by an
  // instance that died. Only the holder of the instance lock listens.
  bool Listen(const QString& name);

 private:
  void Accept();
  void ReadMessages(QLocalSocket* socket);
  // Hands the messages taken so far to the handlers, in order. A handler
  // may run a nested event loop (a message box): the messages taken
  // meanwhile wait for it, and the outer call hands them on.
  void HandOnTaken();

  Handlers handlers_;
  QLocalServer server_;
  std::deque<QByteArray> taken_;  // paths; empty: come to the front
  bool handing_on_ = false;
};

// The second start's side. True when an instance answers on `name`.
bool IsInstanceRunning(const QString& name);

// Hands `paths` over in order and asks the instance to come to the front,
// waiting for each answer until `deadline` at the latest. True when every
// path was taken and the instance was asked to come to the front; a
// hand-off broken off hands nothing over.
bool HandOffFiles(const QString& name, const std::vector<std::string>& paths,
                  std::chrono::steady_clock::time_point deadline);

// How a start goes on.
enum class StartRole {
  kRunningInstance,  // it holds the instance lock: it listens for hand-offs
  kSecondInstance,   // a full program beside the running instance
  kHandedOver,       // its files went to the running instance: it ends
};

// Settles how a start with the command line's `hand_off_paths` goes on.
// It becomes the running instance when it takes `lock`. Otherwise another
// start holds it: one with arguments (`has_arguments`) hands its files to
// that instance, waiting while the holder is not yet listening (it is
// starting) or until it has gone (its lock is free again); one without
// arguments starts as a second full instance. When no instance has taken
// the files within `patience`, the start goes on as a second full
// instance, so that its files open rather than be lost. While it waits
// for the instance, a termination signal ends the start at once
// (TerminationEndsAtOnce).
StartRole SettleStartRole(InstanceLock& lock, const QString& name, bool has_arguments,
                          const std::vector<std::string>& hand_off_paths,
                          std::chrono::milliseconds patience);

}  // namespace captrix
