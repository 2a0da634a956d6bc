#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace captrix {

// A request from outside to end the program (SIGTERM, SIGINT or SIGHUP),
// turned into a close of the main window on the user-interface thread, so
// that the program ends as when the user closes it.

// Catches the signals from now on; a signal before the notifier exists is
// kept until it does. Call once, first thing.
void CatchTerminationSignals();
// Gives the signals back their default action.
void ReleaseTerminationSignals();

// Calls `on_request` on the user-interface thread for each request.
class TerminationRequests final : public QObject {
 public:
  explicit TerminationRequests(std::function<void()> on_request, QObject* parent = nullptr);

 private:
  std::function<void()> on_request_;
  QSocketNotifier* notifier_ = nullptr;  // a child of this object
};

}  // namespace captrix
