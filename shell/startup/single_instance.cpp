#include "shell/startup/single_instance.h"

#include <QDir>
#include <QLocalSocket>
#include <QScopedValueRollback>
#include <QStandardPaths>
#include <QTimer>
#include <thread>

#include "shell/startup/instance_lock.h"

namespace captrix {
namespace {

constexpr int kConnectTimeoutMs = 1000;
constexpr char kAnswer = 1;
// How long a start waits before it looks again for an instance that holds
// the lock but does not listen yet.
constexpr std::chrono::milliseconds kLookAgainAfter{20};
// How often a hand-off held back by a question or a close looks again.
constexpr int kLookAgainWhileAskedMs = 20;
// The bytes of a connection not yet read as a whole message.
constexpr char kBufferProperty[] = "captrix.handoff.buffer";

QByteArray Frame(const QByteArray& payload) {
  const auto length = static_cast<std::uint32_t>(payload.size());
  QByteArray frame;
  for (int i = 0; i < 4; ++i) {
    frame.append(static_cast<char>((length >> (8 * i)) & 0xFF));
  }
  return frame + payload;
}

std::uint32_t LengthOf(const QByteArray& bytes) {
  std::uint32_t length = 0;
  for (int i = 0; i < 4; ++i) {
    length |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
  }
  return length;
}

// Sends one message and waits for its answer.
bool SendAndWait(QLocalSocket& socket, const QByteArray& payload) {
  socket.write(Frame(payload));
  if (!socket.waitForBytesWritten(-1)) {
    return false;
  }
  while (socket.bytesAvailable() < 1) {
    if (!socket.waitForReadyRead(-1)) {
      return false;
    }
  }
  char answer = 0;
  return socket.read(&answer, 1) == 1 && answer == kAnswer;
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
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadMessages(socket); });
    if (socket->bytesAvailable() > 0) {
      ReadMessages(socket);
    }
  }
}

void InstanceServer::ReadMessages(QLocalSocket* socket) {
  QByteArray buffer = socket->property(kBufferProperty).toByteArray() + socket->readAll();
  bool took = false;
  while (buffer.size() >= 4) {
    const std::uint32_t length = LengthOf(buffer);
    if (length > kMaxHandOffPath) {
      buffer.clear();
      socket->abort();
      break;
    }
    if (buffer.size() < 4 + static_cast<qsizetype>(length)) {
      break;
    }
    // A file taken while the program closes is answered only if it stays.
    const bool answer = !Closing();
    taken_.push_back({buffer.mid(4, length), answer ? nullptr : socket, answer});
    buffer.remove(0, 4 + length);
    took = true;
    if (answer) {
      socket->write(&kAnswer, 1);
    }
  }
  socket->setProperty(kBufferProperty, buffer);
  if (took) {
    socket->flush();
    QTimer::singleShot(0, this, &InstanceServer::HandOnTaken);
  }
}

void InstanceServer::HandOnTaken() {
  if (handing_on_) {
    return;
  }
  const QScopedValueRollback busy(handing_on_, true);
  while (!taken_.empty()) {
    // A file opened under a question could close the very window that
    // asks it; one opened by a closing program would close with it.
    if (Closing()) {
      look_again_.start();
      return;
    }
    AnswerHeld();
    if (Asking()) {
      look_again_.start();
      return;
    }
    if (taken_.empty()) {
      return;
    }
    const QByteArray path = std::move(taken_.front().path);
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
  std::erase_if(taken_, [](Taken& taken) {
    if (taken.answered) {
      return false;
    }
    if (taken.unanswered == nullptr || taken.unanswered->state() != QLocalSocket::ConnectedState) {
      return true;  // its start opens the file itself
    }
    taken.unanswered->write(&kAnswer, 1);
    taken.unanswered->flush();
    taken.unanswered = nullptr;
    taken.answered = true;
    return false;
  });
}

bool IsInstanceRunning(const QString& name) {
  QLocalSocket socket;
  socket.connectToServer(name);
  const bool running = socket.waitForConnected(kConnectTimeoutMs);
  socket.abort();
  return running;
}

bool HandOffFiles(const QString& name, std::vector<std::string>& paths) {
  QLocalSocket socket;
  socket.connectToServer(name);
  if (!socket.waitForConnected(kConnectTimeoutMs)) {
    return false;
  }
  while (!paths.empty()) {
    if (!SendAndWait(socket, QByteArray::fromStdString(paths.front()))) {
      return false;
    }
    paths.erase(paths.begin());
  }
  const bool brought = SendAndWait(socket, QByteArray());
  socket.disconnectFromServer();
  return brought;
}

StartRole SettleStartRole(InstanceLock& lock, const QString& name, bool has_arguments,
                          std::vector<std::string> hand_off_paths,
                          std::chrono::milliseconds patience) {
  if (lock.TryTake()) {
    return StartRole::kRunningInstance;
  }
  if (!has_arguments) {
    return StartRole::kSecondInstance;
  }
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (std::chrono::steady_clock::now() < deadline) {
    if (HandOffFiles(name, hand_off_paths)) {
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
