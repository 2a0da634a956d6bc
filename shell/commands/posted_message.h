#pragma once

#include <QEvent>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

class QObject;

namespace captrix {

// The first number of the program's own window messages.
inline constexpr int kWmUser = 0x400;

// A command: a menu item, a button or a control's notice, with the command
// or control id in the first parameter.
inline constexpr int kWmCommand = 0x0111;

// The program's own posted messages: every kWmUser + n has its home here.
// A new one takes kNextFreePostedMessage's number, which then moves on by
// one, and its place in kPostedMessages.
//
// A numeric edit's value changed: the edit's id in the first parameter; the
// receiver reads the value from the edit.
inline constexpr int kWmValueChanged = kWmUser + 96;
// A colour swatch was pressed: the first parameter is its id, the second
// the swatch itself; the receiver reads the colour it shows.
inline constexpr int kWmColorBoxClicked = kWmUser + 98;
// The main screen's deferred start-up step (see kDeferredStartupPasses).
inline constexpr int kWmDeferredStartup = kWmUser + 99;
// The tool windows' change notices, both parameters 0.
inline constexpr int kWmSunChanged = kWmUser + 100;
inline constexpr int kWmColorChanged = kWmUser + 101;
inline constexpr int kWmFlatGradientChanged = kWmUser + 102;
inline constexpr int kWmLinearGradientChanged = kWmUser + 103;
inline constexpr int kWmTextureChanged = kWmUser + 104;
// The notices a tool dialog posts to its clients; the first parameter is
// the dialog's resource id.
//
// Closed: the second parameter is 1 after OK, 0 after Cancel, the title
// bar's Close or hiding.
inline constexpr int kWmToolDialogClosed = kWmUser + 105;
// Apply was pressed; the second parameter is 0.
inline constexpr int kWmToolDialogApply = kWmUser + 106;
// The texture load report the texture preview posts to its parent: first
// parameter 1, second the load's result (0 or its failure code).
inline constexpr int kWmTextureLoaded = kWmUser + 107;

// Every posted message above, so that no two share a number.
inline constexpr int kPostedMessages[] = {
    kWmValueChanged,     kWmColorBoxClicked,     kWmDeferredStartup,       kWmSunChanged,
    kWmColorChanged,     kWmFlatGradientChanged, kWmLinearGradientChanged, kWmTextureChanged,
    kWmToolDialogClosed, kWmToolDialogApply,     kWmTextureLoaded,
};

// The number the next posted message takes: above every one in use.
inline constexpr int kNextFreePostedMessage = kWmUser + 108;

constexpr bool PostedMessagesDiffer() {
  for (std::size_t i = 0; i < std::size(kPostedMessages); ++i) {
    for (std::size_t j = i + 1; j < std::size(kPostedMessages); ++j) {
      if (kPostedMessages[i] == kPostedMessages[j]) {
        return false;
      }
    }
  }
  return true;
}
static_assert(PostedMessagesDiffer(), "two posted messages share a number");
static_assert(std::ranges::all_of(kPostedMessages,
                                  [](int message) {
                                    return message >= kWmUser && message < kNextFreePostedMessage;
                                  }),
              "a posted message is not below kNextFreePostedMessage");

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
