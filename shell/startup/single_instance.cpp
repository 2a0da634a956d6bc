#include "shell/startup/single_instance.h"

#include <QDir>
#include <QLocalSocket>
#include <QScopedValueRollback>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <thread>

#include "shell/startup/instance_lock.h"
#include "shell/startup/termination_requests.h"

namespace captrix {
namespace {

constexpr int kConnectTimeoutMs = 1000;
// How long a start waits before it looks again for an instance that holds
// the lock but does not listen yet.
constexpr std::chrono::milliseconds kLookAgainAfter{20};
// How often a hand-off held back by a question or a close looks again.
constexpr int kLookAgainWhileAskedMs = 20;

// What is left of the wait until `deadline`, in whole milliseconds; 0
// once it has passed.
int MillisecondsUntil(std::chrono::steady_clock::time_point deadline) {
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, INT_MAX));
}

// Sends one message and waits for its answer until `deadline`.
bool SendAndWait(QLocalSocket& socket, const QByteArray& payload,
                 std::chrono::steady_clock::time_point deadline) {
  socket.write(FrameHandOffMessage(payload));
  while (socket.bytesToWrite() > 0) {
    const int left = MillisecondsUntil(deadline);
    if (left == 0 || !socket.waitForBytesWritten(left)) {
      return false;
    }
  }
  while (socket.bytesAvailable() < 1) {
    const int left = MillisecondsUntil(deadline);
    if (left == 0 || !socket.waitForReadyRead(left)) {
      return false;
    }
  }
  char answer = 0;
  return socket.read(&answer, 1) == 1 && answer == kHandOffAnswer;
}

}  // namespace

QString InstanceServerName() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) {
    folder = QDir::tempPath();
  }
  return QDir(folder).filePath(QStringLiteral("TCaptrixMainWindow"));
}

InstanceServer::InstanceServer(Handlers handlers, QObject* parent)
    : QObject(parent), handlers_(std::move(handlers)) {
  connect(&server_, &QLocalServer::newConnection, this, &InstanceServer::Accept);
  look_again_.setSingleShot(true);
  look_again_.setInterval(kLookAgainWhileAskedMs);
  connect(&look_again_, &QTimer::timeout, this, &InstanceServer::HandOnTaken);
}

InstanceServer::~InstanceServer() {
  server_.close();
}

bool InstanceServer::Listen(const QString& name) {
  QLocalServer::removeServer(name);  // left behind by an instance that died
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  return server_.listen(name);
}

void InstanceServer::Accept() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    connections_.try_emplace(socket);
    connect(socket, &QObject::destroyed, this, [this, socket] { connections_.erase(socket); });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadMessages(socket); });
    if (socket->bytesAvailable() > 0) {
      ReadMessages(socket);
    }
  }
}

void InstanceServer::ReadMessages(QLocalSocket* socket) {
  Connection& connection = connections_[socket];
  QByteArray& buffer = connection.unread;
  buffer += socket->readAll();
  const bool waits = std::any_of(held_.begin(), held_.end(),
                                 [socket](const Held& held) { return held.socket == socket; });
  bool took = false;
  while (!waits && buffer.size() >= kHandOffLengthBytes) {
    const std::uint32_t length = HandOffMessageLength(buffer);
    if (length > kMaxHandOffPath) {
      buffer.clear();
      connection.paths.clear();
      socket->abort();
      break;
    }
    if (buffer.size() < kHandOffLengthBytes + static_cast<qsizetype>(length)) {
      break;
    }
    QByteArray message = buffer.mid(kHandOffLengthBytes, length);
    buffer.remove(0, kHandOffLengthBytes + length);
    // A closing program answers only once it stays; should it end, its
    // start opens the file itself.
    if (Closing()) {
      held_.push_back({socket, std::move(message)});
      look_again_.start();
      break;
    }
    took = Take(socket, std::move(message)) || took;
  }
  socket->flush();
  if (took) {
    QTimer::singleShot(0, this, &InstanceServer::HandOnTaken);
  }
}

bool InstanceServer::Take(QLocalSocket* socket, QByteArray message) {
  socket->write(&kHandOffAnswer, 1);
  std::vector<QByteArray>& paths = connections_[socket].paths;
  if (!message.isEmpty()) {
    paths.push_back(std::move(message));
    return false;
  }
  // The last message: the start has seen every path taken, and the paths
  // are its to open now.
  for (QByteArray& path : paths) {
    taken_.push_back(std::move(path));
  }
  paths.clear();
  taken_.emplace_back();
  return true;
}

void InstanceServer::HandOnTaken() {
  if (handing_on_) {
    // The outer call hands on what the answers add.
    AnswerHeld();
    return;
  }
  const QScopedValueRollback busy(handing_on_, true);
  AnswerHeld();
  while (!taken_.empty()) {
    // A file opened under a question could close the very window that
    // asks it; one opened by a closing program would close with it.
    if (Closing() || Asking()) {
      look_again_.start();
      return;
    }
    const QByteArray path = std::move(taken_.front());
    taken_.pop_front();
    if (path.isEmpty()) {
      if (handlers_.bring_to_front) {
        handlers_.bring_to_front();
      }
    } else if (handlers_.file_handed_over) {
      handlers_.file_handed_over(path.toStdString());
    }
  }
}

void InstanceServer::AnswerHeld() {
  if (held_.empty()) {
    return;
  }
  if (Closing()) {
    look_again_.start();
    return;
  }
  while (!held_.empty()) {
    Held held = std::move(held_.front());
    held_.pop_front();
    // A start that gave up waiting opens its file itself.
    if (held.socket == nullptr || held.socket->state() != QLocalSocket::ConnectedState) {
      continue;
    }
    Take(held.socket, std::move(held.message));
    held.socket->flush();
    // Whatever it sent after the held message is read now.
    QTimer::singleShot(0, held.socket, [this, socket = held.socket] { ReadMessages(socket); });
  }
}

bool IsInstanceRunning(const QString& name) {
  QLocalSocket socket;
  socket.connectToServer(name);
  const bool running = socket.waitForConnected(kConnectTimeoutMs);
  socket.abort();
  return running;
}

bool HandOffFiles(const QString& name, const std::vector<std::string>& paths,
                  std::chrono::steady_clock::time_point deadline) {
  QLocalSocket socket;
  socket.connectToServer(name);
  if (!socket.waitForConnected(std::min(kConnectTimeoutMs, MillisecondsUntil(deadline)))) {
    return false;
  }
  for (const std::string& path : paths) {
    if (!SendAndWait(socket, QByteArray::fromStdString(path), deadline)) {
      return false;
    }
  }
  const bool brought = SendAndWait(socket, QByteArray(), deadline);
  socket.disconnectFromServer();
  return brought;
}

StartRole SettleStartRole(InstanceLock& lock, const QString& name, bool has_arguments,
                          const std::vector<std::string>& hand_off_paths,
                          std::chrono::milliseconds patience) {
  if (lock.TryTake()) {
    return StartRole::kRunningInstance;
  }
  if (!has_arguments) {
    return StartRole::kSecondInstance;
  }
  // Waiting on another program, the start has nothing to lose: a request
  // to end it ends it, before it has handed anything over.
  const TerminationEndsAtOnce ends_at_once;
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (std::chrono::steady_clock::now() < deadline) {
    if (HandOffFiles(name, hand_off_paths, deadline)) {
      return StartRole::kHandedOver;
    }
    // The holder is starting and not listening yet, or ending.
    if (lock.TryTake()) {
      return StartRole::kRunningInstance;
    }
    std::this_thread::sleep_for(kLookAgainAfter);
  }
  return StartRole::kSecondInstance;
}

}  // namespace captrix
