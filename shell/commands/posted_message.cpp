/*
 * Maps the program's window messages onto Qt user event types, posts them as events that Qt queues
 * and deletes after delivery, and picks them out again on receipt.
 */
#include "shell/commands/posted_message.h"

#include <QCoreApplication>

namespace captrix {

PostedMessageEvent::PostedMessageEvent(int message, std::uintptr_t wparam, std::intptr_t lparam)
    : QEvent(TypeOf(message)), message_(message), wparam_(wparam), lparam_(lparam) {}

QEvent::Type PostedMessageEvent::TypeOf(int message) {
  // kWmValueChanged, 1120, becomes type 2120, QEvent::User being 1000.
  return static_cast<QEvent::Type>(QEvent::User + message);
}

void PostMessageTo(QObject* receiver, int message, std::uintptr_t wparam, std::intptr_t lparam) {
  // postEvent takes ownership of the event.
  QCoreApplication::postEvent(receiver, new PostedMessageEvent(message, wparam, lparam));
}

const PostedMessageEvent* AsPostedMessage(const QEvent* event) {
  // Types at or below QEvent::User, every built-in Qt event among them, skip the dynamic_cast;
  // message 0 would map to User itself and be rejected.
  if (static_cast<int>(event->type()) <= QEvent::User) {
    return nullptr;
  }
  return dynamic_cast<const PostedMessageEvent*>(event);
}

}  // namespace captrix
