#include "engine/core/helper_planning.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <limits>
#include <string>

namespace captrix {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

// A virtual machine's wake-up: 60 us until the worker starts, 48 us of
// system calls; a quick machine's: 5 and 4.
constexpr WakeEstimate kSlowWake{microseconds(60), microseconds(48)};
constexpr WakeEstimate kQuickWake{microseconds(5), microseconds(4)};

TEST(WorthWakingAHelperTest, AHelperIsWokenWhereItEndsTheItemsClearlySooner) {
  const struct {
    std::string what;
    HelpOutlook outlook;
    bool worth;
  } cases[] = {
      {"a repaint band's first helper", {11, 11, 1, microseconds(60), kSlowWake}, true},
      {"its second, when the first arrives", {11, 9, 2, microseconds(60), kSlowWake}, false},
      {"three short items", {3, 3, 1, microseconds(60), kSlowWake}, false},
      {"three short items where waking is quick", {3, 3, 1, microseconds(60), kQuickWake}, true},
      {"glyph masks, a fourth helper", {11, 9, 3, microseconds(250), kSlowWake}, true},
      {"items that end before the helper starts", {8, 8, 1, microseconds(5), kSlowWake}, false},
      {"every item taken", {11, 0, 3, microseconds(60), kQuickWake}, false},
      {"as many items left as threads take part", {11, 3, 3, milliseconds(10), kQuickWake}, false},
      {"items never timed, more than threads", {11, 4, 3, nanoseconds(0), kSlowWake}, true},
      {"items never timed, one a thread", {11, 3, 3, nanoseconds(0), kSlowWake}, false},
      {"more untaken than there are items", {2, 50, 1, microseconds(1), kSlowWake}, false},
      {"huge counts and times saturate",
       {std::numeric_limits<std::size_t>::max(), std::numeric_limits<std::size_t>::max(), 1,
        nanoseconds(std::numeric_limits<std::int64_t>::max()), kSlowWake},
       true},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(WorthWakingAHelper(test.outlook), test.worth) << test.what;
  }
}

TEST(WakeCostsTest, AveragesFollowWakeUpsAndABusyMomentCountsLittle) {
  WakeCosts costs;
  EXPECT_EQ(costs.Now().latency, WakeCosts::Assumed().latency);
  EXPECT_EQ(costs.Now().cost, WakeCosts::Assumed().cost);

  costs.NoteLatency(microseconds(40));
  costs.NoteWakerCall(microseconds(20));
  EXPECT_EQ(costs.Now().latency, microseconds(40)) << "the first is taken whole";
  EXPECT_EQ(costs.Now().cost, microseconds(40)) << "the woken side costs as much again";

  // Nothing, and what no wake-up could take, is no measure.
  costs.NoteLatency(nanoseconds(0));
  costs.NoteLatency(milliseconds(50));
  EXPECT_EQ(costs.Now().latency, microseconds(40));

  // A worker held up for 3 ms counts as four usual wake-ups, an eighth of
  // the way.
  costs.NoteLatency(milliseconds(3));
  EXPECT_EQ(costs.Now().latency, microseconds(40 + (160 - 40) / 8));
  // A run of busy moments, as on a loaded machine, is soon forgotten.
  for (int i = 0; i < 20; ++i) {
    costs.NoteWakerCall(milliseconds(2));
  }
  EXPECT_GT(costs.Now().cost, microseconds(400));
  for (int i = 0; i < 30; ++i) {
    costs.NoteWakerCall(microseconds(20));
  }
  EXPECT_LT(costs.Now().cost, microseconds(41));
}

TEST(ItemTimeLogTest, EachKindKeepsItsOwnAverage) {
  ItemTimeLog log;
  EXPECT_EQ(log.At(7), nanoseconds(0));
  log.Record(7, microseconds(80));
  log.Record(0, microseconds(3));
  EXPECT_EQ(log.At(7), microseconds(80));
  EXPECT_EQ(log.At(0), microseconds(3));
  log.Record(7, microseconds(40));
  EXPECT_EQ(log.At(7), microseconds(70)) << "a quarter of the way to the new time";
  log.Record(7, nanoseconds(0));
  EXPECT_EQ(log.At(7), microseconds(70)) << "no time is no sample";

  // A full table leaves new kinds untimed and keeps the others.
  for (std::size_t kind = 100; kind < 300; ++kind) {
    log.Record(kind, microseconds(1));
  }
  std::size_t timed = 0;
  for (std::size_t kind = 100; kind < 300; ++kind) {
    timed += log.At(kind) != nanoseconds(0) ? 1 : 0;
  }
  EXPECT_EQ(timed, 62U);
  EXPECT_EQ(log.At(7), microseconds(70));
}

}  // namespace
}  // namespace captrix
