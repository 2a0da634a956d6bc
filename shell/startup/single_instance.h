#pragma once

#include <QByteArray>
#include <QLocalServer>
#include <QLocalSocket>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "shell/startup/hand_off_framing.h"

namespace captrix {

class InstanceLock;

// The hand-off between a second start and the running instance, over a
// local socket named for the main window class in the user's runtime
// folder. Each message is a UTF-8 path, framed as hand_off_framing.h says;
// the running instance answers each with one byte as soon as it has taken
// the message. A message of length 0, the last, asks the
// instance to come to the front: only then are the paths of that
// connection the instance's, which it opens afterwards, in order, from its
// own event loop once no question of its own is up. So a second start ends
// at once, whatever the file (a damaged one is reported by the running
// window itself), and a start that ends before its last message hands
// nothing over. While the instance asks whether it may close, it answers
// only once the close was cancelled; an instance that closes ends the
// connection unanswered, and the start goes on as when it found no
// instance: it waits for the instance's lock and becomes the instance.

// The socket of the running instance of this user.
QString InstanceServerName();

// The running instance's side: receives handed-over paths. User-interface
// thread only.
class InstanceServer final : public QObject {
 public:
  struct Handlers {
    std::function<void(const std::string& path)> file_handed_over;
    std::function<void()> bring_to_front;
    // True while a question or dialog of the program is up: what was
    // handed over waits until it has been answered. Unset: never.
    std::function<bool()> asking;
    // True while the program asks whether it may close, and after it
    // closed: messages that come meanwhile stay unanswered until the close
    // was cancelled. Unset: never.
    std::function<bool()> closing;
  };

  explicit InstanceServer(Handlers handlers, QObject* parent = nullptr);
  ~InstanceServer() override;

  // Starts listening on `name`, in place of a socket left behind by an
  // instance that died. Only the holder of the instance lock listens.
  bool Listen(const QString& name);

 private:
  void Accept();
  void ReadMessages(QLocalSocket* socket);
  // Answers `message` of `socket` and keeps it: a path waits for the
  // connection's last message, which hands the connection's paths on.
  // True when that last message came.
  bool Take(QLocalSocket* socket, QByteArray message);
  // Hands the messages taken so far to the handlers, in order, once the
  // program neither asks nor closes (looking again until then). A handler
  // may run a nested event loop (a message box): the messages taken
  // meanwhile wait for it, and the outer call hands them on.
  void HandOnTaken();
  // Answers the messages that came while the program was closing, now
  // that it stays; drops those whose start gave up waiting.
  void AnswerHeld();
  bool Asking() const { return handlers_.asking && handlers_.asking(); }
  bool Closing() const { return handlers_.closing && handlers_.closing(); }

  struct Held {
    QPointer<QLocalSocket> socket;
    QByteArray message;
  };
  // What one connection has sent so far.
  struct Connection {
    QByteArray unread;              // bytes not yet read as a whole message
    std::vector<QByteArray> paths;  // taken before the connection's last message
  };

  Handlers handlers_;
  // Each connection's, until its socket goes; declared before the server,
  // whose sockets erase theirs as they go with it.
  std::map<const QLocalSocket*, Connection> connections_;
  QLocalServer server_;
  std::deque<QByteArray> taken_;  // paths; empty: come to the front
  std::deque<Held> held_;         // unanswered while the program closes
  QTimer look_again_;             // while the program asks or closes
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
  kBatchRun,         // a batch run: no part in single instance at all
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
