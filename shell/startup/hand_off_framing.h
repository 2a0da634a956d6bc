#pragma once

#include <QByteArray>
#include <cstdint>

namespace captrix {

// The wire framing of the hand-off between a second start and the running
// instance: each message is a 32-bit little-endian length and that many
// bytes of a UTF-8 path (none: the last message, "come to the front"); the
// instance answers each message it takes with one byte,
// kHandOffAnswer.

// The bytes of a message's length, in front of its payload.
inline constexpr qsizetype kHandOffLengthBytes = 4;
// The longest path a message may carry; a longer length ends the
// connection.
inline constexpr std::uint32_t kMaxHandOffPath = 32 * 1024;
// The byte that answers a message taken.
inline constexpr char kHandOffAnswer = 1;

// `payload` as one message on the wire.
inline QByteArray FrameHandOffMessage(const QByteArray& payload) {
  const auto length = static_cast<std::uint32_t>(payload.size());
  QByteArray message;
  for (qsizetype i = 0; i < kHandOffLengthBytes; ++i) {
    message.append(static_cast<char>((length >> (8 * i)) & 0xFF));
  }
  return message + payload;
}

// The payload length a message starting `bytes` announces; `bytes` holds
// at least kHandOffLengthBytes.
inline std::uint32_t HandOffMessageLength(const QByteArray& bytes) {
  std::uint32_t length = 0;
  for (qsizetype i = 0; i < kHandOffLengthBytes; ++i) {
    length |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
  }
  return length;
}

}  // namespace captrix
