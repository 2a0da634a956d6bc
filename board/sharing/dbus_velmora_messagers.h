#pragma once

#include <QDBusConnection>
#include <QSet>
#include <QString>
#include <chrono>
#include <optional>
#include <string_view>

#include "board/older/velmora_messagers.h"

namespace captrix {

// Where the programs that share the older board listen on the D-Bus
// session bus: each owns a bus name under the prefix (one name a
// program), with an object at the path that answers the method
// Message(uint32 code, uint32 bits) of the interface.
inline constexpr std::string_view kVelmoraMessagerPrefix = "com.marvontzub.TVelmoraMessager";
inline constexpr std::string_view kVelmoraMessagerPath = "/TVelmoraMessager";
inline constexpr std::string_view kVelmoraMessagerInterface = "com.marvontzub.TVelmoraMessager";
inline constexpr std::string_view kVelmoraMessagerMethod = "Message";

// How long a listener has to answer before it is given up.
inline constexpr std::chrono::milliseconds kVelmoraMessagerTimeout{1000};

// The board's broadcast over the D-Bus session bus: the request goes as a
// call to every bus name under the prefix at once, and the broadcast
// returns when each has answered or timed out. A listener that timed out is
// left out of the command's further broadcasts (one for each busy
// resource), so that a hung listener holds the board command back by one
// timeout at most. Without a session bus it reaches nobody and says
// nothing. User-interface thread only (the calls themselves travel on Qt
// D-Bus's own thread).
class DBusVelmoraMessagers final : public VelmoraMessagers {
 public:
  // On the session bus, connected at the first broadcast.
  explicit DBusVelmoraMessagers(std::chrono::milliseconds timeout = kVelmoraMessagerTimeout);
  // On `bus` (a test's private bus).
  DBusVelmoraMessagers(const QDBusConnection& bus, std::chrono::milliseconds timeout);

  void Broadcast(std::uint32_t code, std::uint32_t bits) override;
  void BeginCommand() override;

 private:
  std::optional<QDBusConnection> bus_;
  int timeout_ms_;
  // The bus names that let a broadcast of this command time out.
  QSet<QString> timed_out_;
};

}  // namespace captrix
