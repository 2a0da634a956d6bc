#pragma once

#include <QEvent>
#include <cstdint>

class QObject;

namespace captrix {

// The first number of the program's own window messages.
inline constexpr int kWmUser = 0x400;

// A command: a menu item, a button or a control's notice, with the command
// or control id in the first parameter.
inline constexpr int kWmCommand = 0x0111;

// A numeric edit's value changed: the edit's id in the first parameter; the
// receiver reads the value from the edit.
inline constexpr int kWmValueChanged = kWmUser + 96;

// A window message posted between the program's own windows: number
// kWmUser + n with its two parameters, delivered later through the
// receiver's event queue. The event type keeps the message number.
class PostedMessageEvent final : public QEvent {
 public:
  PostedMessageEvent(int message, std::uintptr_t wparam, std::intptr_t lparam);

  int Message() const { return message_; }
  std::uintptr_t WParam() const { return wparam_; }
  std::intptr_t LParam() const { return lparam_; }

  // The event type of message `message`.
  static QEvent::Type TypeOf(int message);

 private:
  int message_;
  std::uintptr_t wparam_;
  std::intptr_t lparam_;
};

// Posts `message` to `receiver`; Qt owns the event until delivery.
void PostMessageTo(QObject* receiver, int message, std::uintptr_t wparam = 0,
                   std::intptr_t lparam = 0);

// The posted message `event` carries, or null for any other event.
const PostedMessageEvent* AsPostedMessage(const QEvent* event);

}  // namespace captrix
