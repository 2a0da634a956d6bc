#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace captrix {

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
  // What waking is taken to take before any was measured: a quick machine.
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

// What a worker pool knows when it decides whether to wake one more thread
// for the items of a ForEach.
struct HelpOutlook {
  std::size_t count = 0;    // the ForEach's items
  std::size_t untaken = 0;  // items nobody has taken yet
  std::size_t taking = 1;   // threads running the items now, or about to
  // How long an item takes here, as last seen; zero when never seen.
  std::chrono::nanoseconds item_time{0};
  WakeEstimate wake;
};

// Whether waking one more thread for the items pays: it starts a wake-up
// later, so the first helpers of a long ForEach end it much sooner, while
// a late one, or one for a few short items, ends it hardly sooner at all.
// It is woken only when it ends the items sooner by three times what
// waking it costs the processor; the time a pool spends waiting then
// stays a small share of its work. Items never timed are shared while
// more are left than threads take part.
bool WorthWakingAHelper(const HelpOutlook& outlook);

// How long the items of ForEachs took, as a running average per kind of
// item: the bands of a repaint, the glyph masks of a render. A kind is any
// number that tells them apart, such as the hash of the item body's type
// (each place in the code that hands out items has a lambda of its own).
// Any thread may read and record at once; a kind the table has no room
// for stays untimed.
class ItemTimeLog {
 public:
  // The average item time of `kind`; zero when none was recorded.
  std::chrono::nanoseconds At(std::size_t kind) const;
  void Record(std::size_t kind, std::chrono::nanoseconds item_time);

 private:
  struct Entry {
    std::atomic<std::uint64_t> key{0};  // 0: free
    std::atomic<std::int64_t> nanoseconds{0};
  };
  static constexpr std::size_t kKinds = 64;

  // The entry of `kind`, claimed when `claim` holds and it has none;
  // null when it has none (or the table is full).
  Entry* Find(std::size_t kind, bool claim) const;

  mutable std::array<Entry, kKinds> entries_{};
};

}  // namespace captrix
