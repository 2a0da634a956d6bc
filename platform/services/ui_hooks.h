#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace captrix {

// An opaque handle of a top-level or child window of the user interface;
// null stands for "the active window" where a message box needs an owner.
struct OpaqueWindow;
using WindowHandle = OpaqueWindow*;

// Message box styles and results, with the values the program stores and
// compares against.
namespace mb {
inline constexpr unsigned kOk = 0x00;
inline constexpr unsigned kOkCancel = 0x01;
inline constexpr unsigned kAbortRetryIgnore = 0x02;
inline constexpr unsigned kYesNoCancel = 0x03;
inline constexpr unsigned kYesNo = 0x04;
inline constexpr unsigned kRetryCancel = 0x05;
inline constexpr unsigned kButtonsMask = 0x0F;
inline constexpr unsigned kIconError = 0x10;
inline constexpr unsigned kIconQuestion = 0x20;
inline constexpr unsigned kIconExclamation = 0x30;
inline constexpr unsigned kIconInformation = 0x40;
inline constexpr unsigned kIconMask = 0xF0;
inline constexpr unsigned kDefaultButtonMask = 0xF00;

inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdAbort = 3;
inline constexpr int kIdRetry = 4;
inline constexpr int kIdIgnore = 5;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

// The button a box of `style` answers when the user just presses Enter.
int DefaultButton(unsigned style);
}  // namespace mb

// Window placement flags, as the window manager takes them.
namespace swp {
inline constexpr unsigned kNoSize = 0x01;
inline constexpr unsigned kNoMove = 0x02;
inline constexpr unsigned kNoZOrder = 0x04;
inline constexpr unsigned kNoActivate = 0x10;
}  // namespace swp

// Beep kinds (the exclamation beep is the one the program uses for errors).
inline constexpr unsigned kBeepExclamation = 0x30;

// Virtual key codes, as keys reach the program's key handlers.
namespace vk {
inline constexpr unsigned kBack = 8;
inline constexpr unsigned kReturn = 13;
inline constexpr unsigned kShift = 16;
inline constexpr unsigned kControl = 17;
inline constexpr unsigned kSpace = 32;
inline constexpr unsigned kEnd = 35;
inline constexpr unsigned kHome = 36;
inline constexpr unsigned kLeft = 37;
inline constexpr unsigned kUp = 38;
inline constexpr unsigned kRight = 39;
inline constexpr unsigned kDown = 40;
inline constexpr unsigned kDelete = 46;
}  // namespace vk

// What the engine and the document model need of the user interface. The
// application installs its implementation at start-up; until then (and in
// command-line use) a headless one writes to stderr and never blocks.
class UiHooks {
 public:
  virtual ~UiHooks() = default;

  // Shows a modal message box and returns the button pressed. A null owner
  // means the active window.
  virtual int ShowMessageBox(WindowHandle owner, std::string_view text, std::string_view caption,
                             unsigned style) = 0;
  virtual void Beep(unsigned kind) = 0;
  virtual void ShowStatusText(std::string_view text) = 0;
  // The whole of what the status text last shown names in part, for the
  // person to read in full (the status bar's tooltip); empty when the
  // status text is whole. Another status text takes it back.
  virtual void ShowWholeStatusText(std::string_view /*whole*/) {}
  // Repaints the status bar at once, when there is one.
  virtual void UpdateStatusBar() {}
  // Shows or removes the wait cursor (nested calls count).
  virtual void SetWaitCursor(bool waiting) = 0;
  // Runs `task` on the user-interface thread, later.
  virtual void PostToUiThread(std::function<void()> task) = 0;
  // Moves and sizes a window; `flags` are swp:: values.
  virtual void SetWindowPosition(WindowHandle window, int x, int y, int width, int height,
                                 unsigned flags) = 0;
  // Whether the key (vk::kShift or vk::kControl) is held down while the
  // key now handled arrived; without a keyboard, never.
  virtual bool IsKeyHeld(unsigned /*key*/) { return false; }
};

// Writes boxes and status text to stderr, answers each box with its default
// button and runs posted tasks at once.
class HeadlessUiHooks final : public UiHooks {
 public:
  int ShowMessageBox(WindowHandle owner, std::string_view text, std::string_view caption,
                     unsigned style) override;
  void Beep(unsigned kind) override;
  void ShowStatusText(std::string_view text) override;
  void SetWaitCursor(bool waiting) override;
  void PostToUiThread(std::function<void()> task) override;
  void SetWindowPosition(WindowHandle window, int x, int y, int width, int height,
                         unsigned flags) override;
};

// The installed hooks, or the headless ones when none are installed.
UiHooks& Ui();

// Installs `hooks` (null restores the headless ones). The caller keeps
// ownership and keeps them alive while installed.
void InstallUiHooks(UiHooks* hooks);

// Installs `hooks` for the calling thread alone, in place of the process's
// (null gives the process's back): a worker that must not reach the user
// interface holds its messages this way. Returns the thread's hooks before.
UiHooks* InstallThreadUiHooks(UiHooks* hooks);

}  // namespace captrix
