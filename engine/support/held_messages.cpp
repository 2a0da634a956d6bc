/*
 * Redirects the calling thread's user-interface calls into a list while a HoldMessages object
 * lives, and replays that list later. The constructor installs a Hooks object as the thread's
 * hooks and remembers the hooks it replaced; the destructor puts those back. A thread-local count
 * of live holders answers HoldsMessages. Show replays the list in order through whatever hooks are
 * current when it runs.
 */
#include "engine/support/held_messages.h"

#include <utility>

#include "engine/support/status_text.h"

namespace captrix {
namespace {

// A count rather than a flag, so nested holders keep HoldsMessages true until the outermost one is
// gone.
thread_local int t_holding = 0;

}  // namespace

class HoldMessages::Hooks final : public UiHooks {
 public:
  Hooks(HeldMessages& into, UiHooks& outer) : into_(into), outer_(outer) {}

  int ShowMessageBox(WindowHandle, std::string_view text, std::string_view caption,
                     unsigned style) override {
    Hold(HeldMessages::Kind::kBox, text, caption, style);
    // No box is shown, so the caller gets the style's default button as its answer.
    return mb::DefaultButton(style);
  }
  void Beep(unsigned kind) override { Hold(HeldMessages::Kind::kBeep, {}, {}, kind); }
  void ShowStatusText(std::string_view text) override {
    Hold(HeldMessages::Kind::kStatus, text, {}, 0);
  }
  void UpdateStatusBar() override { Hold(HeldMessages::Kind::kStatusBar, {}, {}, 0); }
  // Wait cursors and window moves are dropped rather than held.
  void SetWaitCursor(bool) override {}
  void PostToUiThread(std::function<void()> task) override {
    outer_.PostToUiThread(std::move(task));
  }
  void SetWindowPosition(WindowHandle, int, int, int, int, unsigned) override {}

 private:
  void Hold(HeldMessages::Kind kind, std::string_view text, std::string_view caption,
            unsigned style) {
    into_.messages_.push_back(
        HeldMessages::Message{kind, std::string(text), std::string(caption), style});
  }

  HeldMessages& into_;
  UiHooks& outer_;
};

HoldMessages::HoldMessages(HeldMessages& into)
    : hooks_(std::make_unique<Hooks>(into, Ui())), previous_(InstallThreadUiHooks(hooks_.get())) {
  ++t_holding;
}

HoldMessages::~HoldMessages() {
  --t_holding;
  InstallThreadUiHooks(previous_);
}

bool HoldsMessages() {
  return t_holding > 0;
}

void HeldMessages::Show() const {
  UiHooks& ui = Ui();
  for (const Message& message : messages_) {
    switch (message.kind) {
      case Kind::kBox:
        ui.ShowMessageBox(nullptr, message.text, message.caption, message.style);
        break;
      case Kind::kBeep:
        ui.Beep(message.style);
        break;
      case Kind::kStatus:
        // Passing the text as the argument of %s keeps any percent signs in it from being read as
        // format codes.
        SetStatusText("%s", message.text);
        break;
      case Kind::kStatusBar:
        ui.UpdateStatusBar();
        break;
    }
  }
}

void HeldMessages::Append(const HeldMessages& other) {
  messages_.insert(messages_.end(), other.messages_.begin(), other.messages_.end());
}

}  // namespace captrix
