#include "engine/support/status_text.h"

#include <utility>

#include "engine/support/held_messages.h"
#include "platform/services/ui_hooks.h"

namespace captrix {
namespace {
// The text the status bar shows; user-interface thread only (a worker that
// holds its messages leaves it alone).
std::string g_status_text;
}  // namespace

void SetStatusTextArgs(std::string_view format, std::span<const FormatArg> args) {
  std::string text = FormatMessageText(format, args, kMaxStatusTextLength);
  if (HoldsMessages()) {
    // A worker's text: the user-interface thread sets it when it shows it.
    Ui().ShowStatusText(text);
    return;
  }
  g_status_text = std::move(text);
  Ui().ShowStatusText(g_status_text);
}

void AppendStatusTextArgs(std::string_view format, std::span<const FormatArg> args) {
  const std::string appended = FormatMessageText(format, args, kMaxStatusTextLength);
  if (g_status_text.size() + appended.size() < kMaxStatusTextLength) {
    g_status_text += appended;
  } else {
    ClearStatusText();
    g_status_text = appended;
  }
  Ui().ShowStatusText(g_status_text);
}

void ClearStatusText() {
  UiHooks& ui = Ui();
  ui.ShowStatusText(std::string(kMaxStatusTextLength, ' '));
  ui.UpdateStatusBar();
  g_status_text.clear();
}

void UpdateStatusBar() {
  Ui().UpdateStatusBar();
}

std::string_view CurrentStatusText() {
  return g_status_text;
}

}  // namespace captrix
