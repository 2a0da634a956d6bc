#pragma once

#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QLocalSocket;

namespace captrix {

// The hand-off between a second start and the running instance, over a
// local socket named for the main window class in the user's runtime
// folder. Each message is a 32-bit little-endian length and that many bytes
// of a UTF-8 path; the running instance answers each with one byte once it
// has opened the file, so the sender waits for every file in turn. A
// message of length 0 asks the instance to come to the front.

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

  // Starts listening on `name`. A socket left behind by an instance that
  // died is removed; false while another instance answers on it.
  bool Listen(const QString& name);

 private:
  void Accept();
  void ReadMessages(QLocalSocket* socket);

  Handlers handlers_;
  QLocalServer server_;
};

// The second start's side. True when an instance answers on `name`.
bool IsInstanceRunning(const QString& name);

// Hands `paths` over in order and asks the instance to come to the front.
// False when no instance answered or the connection broke.
bool HandOffFiles(const QString& name, const std::vector<std::string>& paths);

}  // namespace captrix
