#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

#include "shell/commands/posted_message.h"
#include "shell/tool_dialogs/std_tool_dialog.h"
#include "shell/tool_dialogs/tool_messages.h"

namespace captrix::testing {

// A window that uses a tool dialog: records the notices posted to it and,
// when told to, answers the closing notice by leaving the dialog.
class RecordingClient final : public QWidget {
 public:
  struct Notice {
    int message;
    std::uintptr_t wparam;
    std::intptr_t lparam;
  };

  std::vector<Notice> notices;
  QPointer<TStdToolDialog> leaves_on_close;

  // The message numbers of the notices, in order.
  std::vector<int> Messages() const {
    std::vector<int> messages;
    for (const Notice& notice : notices) {
      messages.push_back(notice.message);
    }
    return messages;
  }

 protected:
  bool event(QEvent* event) override {
    if (const PostedMessageEvent* message = AsPostedMessage(event)) {
      notices.push_back({message->Message(), message->WParam(), message->LParam()});
      if (message->Message() == kWmToolDialogClosed && !leaves_on_close.isNull()) {
        leaves_on_close->RemoveClient(this);
      }
      return true;
    }
    return QWidget::event(event);
  }
};

}  // namespace captrix::testing
