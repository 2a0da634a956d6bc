#pragma once

#include <QObject>
#include <QTimer>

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
  CommandActions& actions_;
  QTimer timer_;
};

}  // namespace captrix
