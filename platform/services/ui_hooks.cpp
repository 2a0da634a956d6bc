/*
 * Supplies the user-interface hooks that run when no window is available, and decides which hooks
 * answer each call. Ui() looks first at the calling thread's own hooks, then at the process's
 * installed hooks, and falls back to the headless instance. InstallThreadUiHooks and
 * InstallUiHooks fill those first two slots. The headless hooks print to stderr, answer each
 * message box with its default button and never block.
 */
#include "platform/services/ui_hooks.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace captrix {

int mb::DefaultButton(unsigned style) {
  // The default-button bits sit in 0xF00. For example, style 0x104 (yes/no, second button default)
  // gives index 1 and so kIdNo. An index past the box's own buttons falls back to the first
  // button.
  const unsigned default_index = (style & kDefaultButtonMask) >> 8;
  auto pick = [default_index](std::initializer_list<int> buttons) {
    const auto index = default_index < buttons.size() ? default_index : 0;
    return *(buttons.begin() + index);
  };
  switch (style & kButtonsMask) {
    case kOkCancel:
      return pick({kIdOk, kIdCancel});
    case kAbortRetryIgnore:
      return pick({kIdAbort, kIdRetry, kIdIgnore});
    case kYesNoCancel:
      return pick({kIdYes, kIdNo, kIdCancel});
    case kYesNo:
      return pick({kIdYes, kIdNo});
    case kRetryCancel:
      return pick({kIdRetry, kIdCancel});
    default:
      // kOk, and any button code not listed above, gives a box whose only answer is OK.
      return kIdOk;
  }
}

int HeadlessUiHooks::ShowMessageBox(WindowHandle, std::string_view text, std::string_view caption,
                                    unsigned style) {
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
               static_cast<int>(text.size()), text.data());
  return mb::DefaultButton(style);
}

void HeadlessUiHooks::Beep(unsigned) {}

void HeadlessUiHooks::ShowStatusText(std::string_view text) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

void HeadlessUiHooks::SetWaitCursor(bool) {}

void HeadlessUiHooks::PostToUiThread(std::function<void()> task) {
  // There is no separate user-interface thread here, so the task runs at once on the caller's
  // thread. An empty function is skipped.
  if (task) {
    task();
  }
}

void HeadlessUiHooks::SetWindowPosition(WindowHandle, int, int, int, int, unsigned) {}

namespace {
HeadlessUiHooks g_headless;
std::atomic<UiHooks*> g_installed_hooks{nullptr};
thread_local UiHooks* t_thread_hooks = nullptr;
}  // namespace

UiHooks& Ui() {
  // A thread's own hooks win over the process's, so a worker that installed its own keeps them
  // whatever InstallUiHooks does later.
  if (t_thread_hooks != nullptr) {
    return *t_thread_hooks;
  }
  UiHooks* hooks = g_installed_hooks.load();
  return hooks != nullptr ? *hooks : g_headless;
}

void InstallUiHooks(UiHooks* hooks) {
  g_installed_hooks.store(hooks);
}

UiHooks* InstallThreadUiHooks(UiHooks* hooks) {
  UiHooks* previous = t_thread_hooks;
  t_thread_hooks = hooks;
  return previous;
}

}  // namespace captrix
