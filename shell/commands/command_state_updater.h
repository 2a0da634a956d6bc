#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <optional>

namespace captrix {

class CommandActions;

// Keeps the states of the command actions current with no menu opened, as
// the window library does when the program goes idle: the accelerators are
// asked about at the very key press that may run one, and every action,
// the toolbar buttons' included, once the events of an input, a focus or
// window change, or a Schedule call (a command dispatched, a document
// activated) have been handled (one zero-time timer gathers any number of
// them into one pass). Besides a menu about to show, which asks for its
// own items, this is the one place the states are refreshed.
// User-interface thread only.
class CommandStateUpdater final : public QObject {
 public:
  // A child of `actions`; watches the whole application's events.
  explicit CommandStateUpdater(CommandActions& actions);
  ~CommandStateUpdater() override;
  CommandStateUpdater(const CommandStateUpdater&) = delete;
  CommandStateUpdater& operator=(const CommandStateUpdater&) = delete;

  // Updates every action once the events now queued have been handled.
  void Schedule();
  bool Pending() const { return timer_.isActive(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A key press as its shortcut override names it.
  struct KeySeen {
    int key = 0;
    unsigned modifiers = 0;
    std::uint32_t scan_code = 0;
    std::uint64_t timestamp = 0;
    bool operator==(const KeySeen&) const = default;
  };

  CommandActions& actions_;
  QTimer timer_;
  // The key press whose override has asked the accelerators' states.
  std::optional<KeySeen> asked_for_;
};

}  // namespace captrix
