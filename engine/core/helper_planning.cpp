#include "engine/core/helper_planning.h"

#include <algorithm>
#include <limits>

namespace captrix {
namespace {

// a * b for counts and times, saturating far below overflow.
std::int64_t Times(std::int64_t a, std::int64_t b) {
  constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 4;
  if (a <= 0 || b <= 0) {
    return 0;
  }
  return a > kLimit / b ? kLimit : a * b;
}

}  // namespace

WakeEstimate WakeCosts::Assumed() {
  return {kAssumedLatency, 2 * kAssumedCall};
}

WakeEstimate WakeCosts::Now() const {
  const std::int64_t latency = latency_ns_.load(std::memory_order_relaxed);
  const std::int64_t call = call_ns_.load(std::memory_order_relaxed);
  return {latency > 0 ? std::chrono::nanoseconds(latency) : kAssumedLatency,
          2 * (call > 0 ? std::chrono::nanoseconds(call) : kAssumedCall)};
}

void WakeCosts::NoteLatency(std::chrono::nanoseconds latency) {
  Note(latency_ns_, latency.count());
}

void WakeCosts::NoteWakerCall(std::chrono::nanoseconds call) {
  Note(call_ns_, call.count());
}

void WakeCosts::Note(std::atomic<std::int64_t>& average, std::int64_t sample) {
  if (sample <= 0 || sample > kLongestSample.count()) {
    return;
  }
  // Races between noters lose a sample, which an average can afford.
  const std::int64_t seen = average.load(std::memory_order_relaxed);
  if (seen == 0) {
    average.store(sample, std::memory_order_relaxed);
    return;
  }
  // A wake-up held up by other work counts as at most a few usual ones,
  // and a quicker one twice as much as a slower one, so that the average
  // comes back soon after a busy moment.
  const std::int64_t counted = std::min(sample, kMostTimesAverage * seen);
  average.store(seen + (counted - seen) / (counted < seen ? 4 : 8), std::memory_order_relaxed);
}

bool WorthWakingAHelper(const HelpOutlook& outlook, const WakeEstimate& wake) {
  // Counts as signed numbers, however large they come.
  constexpr auto kMostCount = static_cast<std::size_t>(std::numeric_limits<std::int64_t>::max());
  const auto taking =
      static_cast<std::int64_t>(std::clamp<std::size_t>(outlook.taking, 1, kMostCount));
  const auto untaken =
      static_cast<std::int64_t>(std::min({outlook.untaken, outlook.count, kMostCount}));
  if (untaken <= taking) {
    return false;
  }
  const std::int64_t item = outlook.item_time.count();
  if (item <= 0) {
    return true;
  }
  const std::int64_t latency = std::max<std::int64_t>(wake.latency.count(), 0);
  // The threads taking part end the untaken items after `rest / taking`;
  // a thread woken now starts `latency` later, when they have done that
  // much more, and shares what is left with them: the items end sooner by
  // (rest / taking - latency) / (taking + 1).
  const std::int64_t rest = Times(untaken, item);
  const std::int64_t sooner = (rest / taking - latency) / (taking + 1);
  return sooner >= Times(kSavedPerWakeCost, wake.cost.count());
}

std::size_t HelpersFor(std::size_t count, std::size_t threads) {
  if (count == 0 || threads <= 1) {
    return 0;
  }
  const std::size_t rounds = (count - 1) / threads + 1;
  return (count - 1) / rounds;
}

std::chrono::nanoseconds HelperPlanning::ItemTime(std::size_t kind) const {
  return given_ ? given_->item_time : item_times_.At(kind);
}

void HelperPlanning::NoteItemTime(std::size_t kind, std::chrono::nanoseconds item_time) {
  item_times_.Record(kind, item_time);
}

void HelperPlanning::NoteWakeLatency(std::chrono::nanoseconds latency) {
  wake_costs_.NoteLatency(latency);
}

void HelperPlanning::NoteWakerCall(std::chrono::nanoseconds call) {
  wake_costs_.NoteWakerCall(call);
}

std::size_t HelperPlanning::HelpersToOffer(HelpWanted help, std::size_t count, std::size_t threads,
                                           std::chrono::nanoseconds item_time) {
  const HelpOutlook outlook{count, count, 1, item_time};
  if (help == HelpWanted::kWhereItPays && !WorthWakingAHelper(outlook, Wake()) &&
      (refusals_.fetch_add(1, std::memory_order_relaxed) % kAskAgainEvery != 0 ||
       !WorthWakingAHelper(outlook, WakeCosts::Assumed()))) {
    return 0;
  }
  return HelpersFor(count, threads);
}

bool HelperPlanning::WantsAThread(HelpWanted help, const HelpOutlook& outlook) const {
  return help == HelpWanted::kWhereItPays ? WorthWakingAHelper(outlook, Wake())
                                          : outlook.untaken > 0;
}

ItemTimeLog::Entry* ItemTimeLog::Find(std::size_t kind, bool claim) const {
  if (kind == 0) {
    return &kind_zero_;
  }
  const std::uint64_t key = kind;
  for (std::size_t probe = 0; probe < kKinds; ++probe) {
    Entry& entry = entries_[(key + probe) % kKinds];
    std::uint64_t held = entry.key.load(std::memory_order_acquire);
    if (held == 0 && claim) {
      // Another thread may claim it first, for this kind or another.
      entry.key.compare_exchange_strong(held, key, std::memory_order_acq_rel);
      held = entry.key.load(std::memory_order_acquire);
    }
    if (held == key) {
      return &entry;
    }
    if (held == 0) {
      return nullptr;
    }
  }
  return nullptr;
}

std::chrono::nanoseconds ItemTimeLog::At(std::size_t kind) const {
  const Entry* entry = Find(kind, false);
  return std::chrono::nanoseconds(
      entry != nullptr ? entry->nanoseconds.load(std::memory_order_relaxed) : 0);
}

void ItemTimeLog::Record(std::size_t kind, std::chrono::nanoseconds item_time) {
  Entry* entry = Find(kind, true);
  if (entry == nullptr || item_time.count() <= 0) {
    return;
  }
  // A running average that follows a change within a few rounds; races
  // between recorders lose a sample, which only an estimate can afford.
  const std::int64_t seen = entry->nanoseconds.load(std::memory_order_relaxed);
  const std::int64_t sample = item_time.count();
  entry->nanoseconds.store(seen == 0 ? sample : seen + (sample - seen) / 4,
                           std::memory_order_relaxed);
}

}  // namespace captrix
