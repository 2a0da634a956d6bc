#include "board/sharing/dbus_velmora_messagers.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

namespace captrix {
namespace {

QString Latin1QString(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The bus names of the listeners, in name order; none when the bus does
// not answer within `timeout_ms`.
QStringList ListenerNames(const QDBusConnection& bus, int timeout_ms) {
  const QDBusMessage list = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListNames"));
  const QDBusMessage reply = bus.call(list, QDBus::Block, timeout_ms);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
    return {};
  }
  const QString prefix = Latin1QString(kVelmoraMessagerPrefix) + QLatin1Char('.');
  QStringList names;
  for (const QString& name : reply.arguments().front().toStringList()) {
    if (name.startsWith(prefix)) {
      names.push_back(name);
    }
  }
  names.sort();
  return names;
}

}  // namespace

DBusVelmoraMessagers::DBusVelmoraMessagers(std::chrono::milliseconds timeout)
    : timeout_ms_(static_cast<int>(timeout.count())) {}

DBusVelmoraMessagers::DBusVelmoraMessagers(const QDBusConnection& bus,
                                           std::chrono::milliseconds timeout)
    : bus_(bus), timeout_ms_(static_cast<int>(timeout.count())) {}

void DBusVelmoraMessagers::Broadcast(std::uint32_t code, std::uint32_t bits) {
  const QDBusConnection bus = bus_ ? *bus_ : QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    return;  // no session bus: nobody to tell
  }
  // Every listener is asked at once and each call carries its own timeout,
  // so the wait below ends one timeout after the calls went out at most.
  std::vector<std::pair<QString, QDBusPendingCall>> calls;
  for (const QString& name : ListenerNames(bus, timeout_ms_)) {
    if (timed_out_.contains(name)) {
      continue;  // it held this command back once already
    }
    QDBusMessage call = QDBusMessage::createMethodCall(name, Latin1QString(kVelmoraMessagerPath),
                                                       Latin1QString(kVelmoraMessagerInterface),
                                                       Latin1QString(kVelmoraMessagerMethod));
    call << static_cast<uint>(code) << static_cast<uint>(bits);
    calls.emplace_back(name, bus.asyncCall(call, timeout_ms_));
  }
  for (auto& [name, call] : calls) {
    call.waitForFinished();
    if (call.isError() && (call.error().type() == QDBusError::NoReply ||
                           call.error().type() == QDBusError::Timeout)) {
      timed_out_.insert(name);
    }
  }
}

void DBusVelmoraMessagers::BeginCommand() {
  timed_out_.clear();
}

}  // namespace captrix
