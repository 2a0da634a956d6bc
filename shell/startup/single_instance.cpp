#include "shell/startup/single_instance.h"

#include <QDir>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <array>

namespace captrix {
namespace {

constexpr int kConnectTimeoutMs = 1000;
constexpr char kAnswer = 1;
// The buffered bytes of a connection, and whether a message is being
// handled (a handler may run a nested event loop).
constexpr char kBufferProperty[] = "captrix.handoff.buffer";
constexpr char kBusyProperty[] = "captrix.handoff.busy";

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
}

InstanceServer::~InstanceServer() {
  server_.close();
}

bool InstanceServer::Listen(const QString& name) {
  // Listening with options replaces a socket file of the same name, so the
  // instance that answers on it is looked for first.
  if (IsInstanceRunning(name)) {
    return false;
  }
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

void InstanceServer::ReadMessages(QLocalSocket* connection) {
  // A handler may run a nested event loop in which the connection goes.
  const QPointer<QLocalSocket> socket(connection);
  QByteArray buffer = socket->property(kBufferProperty).toByteArray() + socket->readAll();
  socket->setProperty(kBufferProperty, buffer);
  if (socket->property(kBusyProperty).toBool()) {
    return;  // the message in hand reads the rest when it is done
  }
  socket->setProperty(kBusyProperty, true);
  while (true) {
    buffer = socket->property(kBufferProperty).toByteArray() + socket->readAll();
    if (buffer.size() < 4) {
      socket->setProperty(kBufferProperty, buffer);
      break;
    }
    const std::uint32_t length = LengthOf(buffer);
    if (length > kMaxHandOffPath) {
      socket->setProperty(kBufferProperty, QByteArray());
      socket->abort();
      break;
    }
    if (buffer.size() < 4 + static_cast<qsizetype>(length)) {
      socket->setProperty(kBufferProperty, buffer);
      break;
    }
    const QByteArray payload = buffer.mid(4, length);
    socket->setProperty(kBufferProperty, buffer.mid(4 + length));
    if (length == 0) {
      if (handlers_.bring_to_front) {
        handlers_.bring_to_front();
      }
    } else if (handlers_.file_handed_over) {
      handlers_.file_handed_over(payload.toStdString());
    }
    if (!socket || socket->state() != QLocalSocket::ConnectedState) {
      return;
    }
    socket->write(&kAnswer, 1);
    socket->flush();
  }
  socket->setProperty(kBusyProperty, false);
}

bool IsInstanceRunning(const QString& name) {
  QLocalSocket socket;
  socket.connectToServer(name);
  const bool running = socket.waitForConnected(kConnectTimeoutMs);
  socket.abort();
  return running;
}

bool HandOffFiles(const QString& name, const std::vector<std::string>& paths) {
  QLocalSocket socket;
  socket.connectToServer(name);
  if (!socket.waitForConnected(kConnectTimeoutMs)) {
    return false;
  }
  for (const std::string& path : paths) {
    if (!SendAndWait(socket, QByteArray::fromStdString(path))) {
      return false;
    }
  }
  const bool brought = SendAndWait(socket, QByteArray());
  socket.disconnectFromServer();
  return brought;
}

}  // namespace captrix
