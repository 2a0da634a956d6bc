#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/services/ui_hooks.h"

namespace captrix::testing {

// Records everything the program asks of the user interface and answers
// message boxes with a chosen button. Installs itself for its lifetime.
class RecordingUiHooks final : public UiHooks {
 public:
  struct MessageBoxCall {
    WindowHandle owner;
    std::string text;
    std::string caption;
    unsigned style;
  };
  struct WindowPositionCall {
    WindowHandle window;
    int x, y, width, height;
    unsigned flags;
  };

  RecordingUiHooks() { InstallUiHooks(this); }
  ~RecordingUiHooks() override { InstallUiHooks(nullptr); }
  RecordingUiHooks(const RecordingUiHooks&) = delete;
  RecordingUiHooks& operator=(const RecordingUiHooks&) = delete;

  int ShowMessageBox(WindowHandle owner, std::string_view text, std::string_view caption,
                     unsigned style) override {
    message_boxes.push_back({owner, std::string(text), std::string(caption), style});
    if (while_message_box_up) {
      while_message_box_up();
    }
    if (!answers.empty()) {
      const int next = answers.front();
      answers.pop_front();
      return next;
    }
    return answer != 0 ? answer : mb::DefaultButton(style);
  }
  void Beep(unsigned kind) override { beeps.push_back(kind); }
  void ShowStatusText(std::string_view text) override {
    status_texts.emplace_back(text);
    whole_status_text.clear();
  }
  void ShowWholeStatusText(std::string_view whole) override { whole_status_text = whole; }
  void SetWaitCursor(bool waiting) override { wait_cursor_calls.push_back(waiting); }
  // Any thread may post (a worker's load reports).
  void PostToUiThread(std::function<void()> task) override {
    const std::lock_guard hold(posted_lock_);
    posted.push_back(std::move(task));
  }
  void SetWindowPosition(WindowHandle window, int x, int y, int width, int height,
                         unsigned flags) override {
    window_positions.push_back({window, x, y, width, height, flags});
  }

  bool IsKeyHeld(unsigned key) override { return held_keys.contains(key); }

  // Runs the tasks posted so far, as the user-interface thread would.
  void RunPosted() {
    std::vector<std::function<void()>> tasks;
    {
      const std::lock_guard hold(posted_lock_);
      tasks = std::move(posted);
      posted.clear();
    }
    for (auto& task : tasks) {
      task();
    }
  }

  // How many tasks wait, while a worker may post.
  std::size_t PostedCount() {
    const std::lock_guard hold(posted_lock_);
    return posted.size();
  }

  std::deque<int> answers;  // the next boxes' answers, in turn
  int answer = 0;           // then this one; 0: each box's default button
  std::vector<MessageBoxCall> message_boxes;
  // Runs as each box shows, to look at the program while it is up.
  std::function<void()> while_message_box_up;
  std::vector<unsigned> beeps;
  std::vector<std::string> status_texts;
  std::string whole_status_text;  // of the last status text; empty: it was whole
  std::vector<bool> wait_cursor_calls;
  std::vector<std::function<void()>> posted;
  std::vector<WindowPositionCall> window_positions;
  std::set<unsigned> held_keys;  // vk:: codes IsKeyHeld answers true for

 private:
  std::mutex posted_lock_;
};

}  // namespace captrix::testing
