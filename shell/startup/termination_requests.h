#pragma once

#include <QObject>
#include <functional>
#include <string>
#include <thread>

class QSocketNotifier;

namespace captrix {

// Requests from outside to end the program: SIGTERM, SIGINT or SIGHUP.
// In the window a request becomes a close of the main window on the
// user-interface thread, so that the program ends as when the user closes
// it (with the save question). That thread may be busy or the question
// unanswered: a second request within a few seconds of the one before
// ends the program at once, with exit status 128 + the signal's number.

// Holds the signals off from the program's very first step: one that comes
// while the program starts waits for CatchTerminationSignals instead of
// ending the process unreported. The program calls it before its
// libraries' constructors run; only the system's loader comes before.
void HoldTerminationSignals();
// Catches the signals from now on, those held off by HoldTerminationSignals
// included; a signal before the notifier exists is kept until it does. One
// request is handled at a time. In a batch run (TreatRequestsAsBatchRun
// first) a thread of its own takes them and every other thread holds them
// off, so that the first one caught is the one the run ends on, whatever
// comes after. Call once, first thing.
void CatchTerminationSignals();
// Gives the signals back their default action, and lets a held one act.
void ReleaseTerminationSignals();
// Whether the requests end a batch run (see BatchTermination) rather than
// close the window; settled once, as soon as the command line tells, so
// that requests during the start are taken as the run will take them. In a
// batch run a second request does not end the program at once: the first
// is being carried out.
void TreatRequestsAsBatchRun(bool batch);

// While it lives, a request ends the process at once with exit status 128 +
// the signal's number, a request already caught too: a start that waits
// on another program has nothing of its own to ask about or keep. Made
// and destroyed on one thread, after CatchTerminationSignals.
class TerminationEndsAtOnce {
 public:
  TerminationEndsAtOnce();
  ~TerminationEndsAtOnce();
  TerminationEndsAtOnce(const TerminationEndsAtOnce&) = delete;
  TerminationEndsAtOnce& operator=(const TerminationEndsAtOnce&) = delete;
};

// Calls `on_request` on the user-interface thread for each request.
class TerminationRequests final : public QObject {
 public:
  explicit TerminationRequests(std::function<void()> on_request, QObject* parent = nullptr);

 private:
  std::function<void()> on_request_;
  QSocketNotifier* notifier_ = nullptr;  // a child of this object
};

// While it lives, in a batch run, where no one answers and the
// user-interface thread is busy with the titles: the first request ends the
// run from a thread of its own, once the image files being written are
// complete (none starts after), with exit status 128 + the signal's
// number, and says so last on standard error, in the line "`name`: run
// stopped by signal N". Made before the run and destroyed at its very end,
// after the windows are gone: a request that comes later still, while the
// program ends, ends it so too. A request that came before it was made is
// taken when it is. Made and destroyed on one thread, after
// TreatRequestsAsBatchRun(true); it takes the requests instead of a
// TerminationRequests.
class BatchTermination {
 public:
  explicit BatchTermination(const std::string& name);
  ~BatchTermination();
  BatchTermination(const BatchTermination&) = delete;
  BatchTermination& operator=(const BatchTermination&) = delete;

 private:
  static void Watch();
  [[noreturn]] static void EndRun(int signal_number);

  std::thread watcher_;
};

}  // namespace captrix
