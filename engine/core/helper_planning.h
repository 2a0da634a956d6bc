#pragma once

// When a worker pool wakes helpers for the items of a ForEach. The whole
// decision is HelperPlanning's; the pool carries it out (queues the help it
// is told to, wakes whom it is told to) and feeds it what it measures.
//
// 1. At a ForEach's start help is offered, or not at all:
//    - kAllThatFindsWork: always.
//    - kWhereItPays: when one more thread beside the caller pays
//      (WorthWakingAHelper) at the wake-up costs measured. Of the ForEachs
//      refused so, the first asks again, and then one in every
//      kAskAgainEvery, at the assumed costs (WakeCosts::Assumed) instead,
//      and is offered help where those pay.
//      A helper is thus now and then woken where the measured costs say it
//      does not pay: its wake-up is measured anew, so that costs measured
//      at a busy moment do not keep the workers asleep for good.
// 2. Help offered is as few helpers as end the items in as many rounds as
//    all threads would (HelpersFor): 11 items on 8 threads take two rounds,
//    which 6 threads manage too, and the other two cost no wake-up.
// 3. The hand-over wakes one sleeping worker; workers still looking for work
//    find the help by themselves. A worker that takes a queued task wakes
//    the next sleeping one while a queued task still wants a thread
//    (WantsAThread): a submitted task always; help while its items have
//    untaken ones left and, for kWhereItPays, while one more thread pays at
//    the measured costs (nobody asks again here). Help whose items are all
//    taken is spent (Spent): it is dropped unrun and wakes nobody.
//
// One more thread pays when it ends the untaken items sooner by at least
// kSavedPerWakeCost times the processor time waking it costs, given that it
// starts the wake-up's latency later, when the threads taking part have done
// that much more. Items never timed are shared while more are left than
// threads take part.
//
// The other numbers that decide: before any wake-up was measured, and
// whenever a refused ForEach asks again, waking is taken to be a quick
// machine's (WakeCosts::kAssumedLatency until the worker starts,
// kAssumedCall of system calls on each side). What is measured is averaged
// (WakeCosts, ItemTimeLog): a wake-up sample longer than kLongestSample is
// dropped, and one counts as at most kMostTimesAverage times the average;
// the wake-up averages move further toward a quicker sample than toward a
// slower one, so that they come back soon after a busy moment. Item times
// are kept for kind 0 and ItemTimeLog::kKinds other kinds of item; later
// kinds stay untimed, and are shared out as items never timed.

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace captrix {

// How much help a ForEach asks of sleeping workers.
enum class HelpWanted {
  // Every worker that would still find an item: the soonest end, for work
  // someone waits on whole, such as a title's frame.
  kAllThatFindsWork,
  // Only workers that end the items clearly sooner than waking them costs:
  // for work handed out in many small steps, such as a window's repaint
  // band by band, where each wake-up counts.
  kWhereItPays,
};

// A woken thread must end the items sooner by so many times what waking it
// costs the processor; the time a pool spends waiting then stays a small
// share of its work.
inline constexpr std::int64_t kSavedPerWakeCost = 3;
// One ForEach in so many that were refused help asks again at the assumed
// wake-up costs.
inline constexpr std::uint32_t kAskAgainEvery = 16;

// What waking a sleeping thread takes: how long until it starts, and the
// processor time the system calls of both sides cost.
struct WakeEstimate {
  std::chrono::nanoseconds latency{0};
  std::chrono::nanoseconds cost{0};
};

// Running averages of what wake-ups take in one pool, any thread noting
// and reading at once. A wake-up held up by other work counts as at most
// a few usual ones, so that a busy moment does not make waking look dear
// for long.
class WakeCosts {
 public:
  // A quick machine's wake-up: what waking is taken to take before any was
  // measured, and what a refused ForEach asks again at.
  static constexpr std::chrono::nanoseconds kAssumedLatency = std::chrono::microseconds(50);
  // The system calls of each side, waker's and woken's.
  static constexpr std::chrono::nanoseconds kAssumedCall = std::chrono::microseconds(5);
  // A longer sample was no wake-up's: the thread woke for another reason.
  static constexpr std::chrono::nanoseconds kLongestSample = std::chrono::milliseconds(5);
  // A sample counts as at most so many times the average.
  static constexpr std::int64_t kMostTimesAverage = 4;

  // kAssumedLatency, and kAssumedCall for each side.
  static WakeEstimate Assumed();
  // The averages, or what is assumed where nothing was measured yet.
  WakeEstimate Now() const;
  // How long a woken thread took to start.
  void NoteLatency(std::chrono::nanoseconds latency);
  // How long the waking thread's call took; the woken one's are taken to
  // cost as much.
  void NoteWakerCall(std::chrono::nanoseconds call);

 private:
  static void Note(std::atomic<std::int64_t>& average, std::int64_t sample);

  std::atomic<std::int64_t> latency_ns_{0};
  std::atomic<std::int64_t> call_ns_{0};
};

// How long the items of ForEachs took, as a running average per kind of
// item: the bands of a repaint, the glyph masks of a render. A kind is any
// number that tells them apart, such as the hash of the item body's type
// (each place in the code that hands out items has a lambda of its own).
// Any thread may read and record at once. Kind 0 and the first kKinds
// other kinds recorded are timed; a later kind stays untimed.
class ItemTimeLog {
 public:
  static constexpr std::size_t kKinds = 64;

  // The average item time of `kind`; zero when none was recorded.
  std::chrono::nanoseconds At(std::size_t kind) const;
  void Record(std::size_t kind, std::chrono::nanoseconds item_time);

 private:
  struct Entry {
    std::atomic<std::uint64_t> key{0};  // the kind; 0: free
    std::atomic<std::int64_t> nanoseconds{0};
  };

  // The entry of `kind`, claimed when `claim` holds and it has none;
  // null when it has none (or the table is full).
  Entry* Find(std::size_t kind, bool claim) const;

  // Kind 0's entry: in the table, a key of 0 marks a free entry.
  mutable Entry kind_zero_{};
  mutable std::array<Entry, kKinds> entries_{};
};

// What a pool knows of the items of one ForEach when it decides.
struct HelpOutlook {
  std::size_t count = 0;    // the ForEach's items
  std::size_t untaken = 0;  // items nobody has taken yet
  std::size_t taking = 1;   // threads running the items now, or about to
  // How long an item takes here, as last seen; zero when never seen.
  std::chrono::nanoseconds item_time{0};
};

// Whether waking one more thread for the items pays at `wake`'s costs: it
// starts a wake-up later, so the first helpers of a long ForEach end it much
// sooner, while a late one, or one for a few short items, hardly at all.
bool WorthWakingAHelper(const HelpOutlook& outlook, const WakeEstimate& wake);

// As few helpers of the caller as end `count` items in as many rounds as
// `threads` threads (the caller's included) would.
std::size_t HelpersFor(std::size_t count, std::size_t threads);

// Costs given to a pool to plan with in place of those it measures. A seam
// for tests alone: what a pool measures depends on how loaded the machine
// is, so a test of whom the pool wakes gives it the costs its cases are
// about, and it decides alike on any machine. The program never gives any.
struct GivenCosts {
  std::chrono::nanoseconds item_time{0};  // of every kind of item
  WakeEstimate wake;
};

// One pool's decision of when it wakes helpers (see the top of this file),
// with what it measured to decide on. Any thread may use it at once.
class HelperPlanning {
 public:
  // Plans with the costs it is told of.
  HelperPlanning() = default;
  // Plans with `given` costs, whatever it is told: for tests (GivenCosts).
  explicit HelperPlanning(const GivenCosts& given) : given_(given) {}

  // How long an item of `kind` is taken to take; zero when never timed.
  std::chrono::nanoseconds ItemTime(std::size_t kind) const;
  void NoteItemTime(std::size_t kind, std::chrono::nanoseconds item_time);
  void NoteWakeLatency(std::chrono::nanoseconds latency);
  void NoteWakerCall(std::chrono::nanoseconds call);

  // The helpers offered a ForEach of `count` items, `item_time` each, at its
  // start on a pool of `threads` threads: rules 1 and 2.
  std::size_t HelpersToOffer(HelpWanted help, std::size_t count, std::size_t threads,
                             std::chrono::nanoseconds item_time);
  // Whether queued help for items seen as `outlook` wants one more thread
  // woken: rule 3.
  bool WantsAThread(HelpWanted help, const HelpOutlook& outlook) const;
  // Whether help for items seen as `outlook` comes too late to run.
  static bool Spent(const HelpOutlook& outlook) { return outlook.untaken == 0; }

 private:
  WakeEstimate Wake() const { return given_ ? given_->wake : wake_costs_.Now(); }

  const std::optional<GivenCosts> given_;
  WakeCosts wake_costs_;
  ItemTimeLog item_times_;
  std::atomic<std::uint32_t> refusals_{0};  // ForEachs refused help
};

}  // namespace captrix
