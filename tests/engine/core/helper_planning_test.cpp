#include "engine/core/helper_planning.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace captrix {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

// A virtual machine's wake-up: 60 us until the worker starts, 48 us of
// system calls; a quick machine's, as the planning assumes before it
// measures: 50 us and 2 x 5 us.
constexpr WakeEstimate kSlowWake{microseconds(60), microseconds(48)};
const WakeEstimate kQuickWake = WakeCosts::Assumed();

// Each row is named for the term of the rule that decides it.
TEST(WorthWakingAHelperTest, AHelperIsWokenWhereItEndsTheItemsClearlySooner) {
  const struct {
    std::string what;
    HelpOutlook outlook;
    WakeEstimate wake;
    bool worth;
  } cases[] = {
      {"enough left: a repaint band's first helper",
       {11, 11, 1, microseconds(60)},
       kSlowWake,
       true},
      {"enough left: glyph masks, a fourth helper", {11, 9, 3, microseconds(250)}, kSlowWake, true},
      {"enough left where waking is quick: three short items",
       {3, 3, 1, microseconds(60)},
       kQuickWake,
       true},
      // Each saves more than waking costs, but not three times as much.
      {"the cost: a repaint band's second helper, as the first arrives",
       {11, 9, 2, microseconds(60)},
       kSlowWake,
       false},
      {"the cost: three short items", {3, 3, 1, microseconds(60)}, kSlowWake, false},
      {"the cost: eight items that a quick start still leaves too short",
       {8, 8, 1, microseconds(5)},
       {microseconds(1), microseconds(48)},
       false},
      // The thread taking part ends the items as the helper starts.
      {"the latency: items that end before the helper starts",
       {8, 8, 1, microseconds(125)},
       {milliseconds(1), microseconds(1)},
       false},
      {"the threads: every item taken", {11, 0, 3, microseconds(60)}, kQuickWake, false},
      {"the threads: as many items left as threads take part",
       {11, 3, 3, milliseconds(10)},
       kQuickWake,
       false},
      {"the threads: items never timed, more than threads",
       {11, 4, 3, nanoseconds(0)},
       kSlowWake,
       true},
      {"the threads: items never timed, one a thread",
       {11, 3, 3, nanoseconds(0)},
       kSlowWake,
       false},
      {"the count: no more untaken than there are items",
       {2, 50, 2, milliseconds(1)},
       kQuickWake,
       false},
      {"huge counts and times saturate",
       {std::numeric_limits<std::size_t>::max(), std::numeric_limits<std::size_t>::max(), 1,
        nanoseconds(std::numeric_limits<std::int64_t>::max())},
       kSlowWake,
       true},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(WorthWakingAHelper(test.outlook, test.wake), test.worth) << test.what;
  }
}

TEST(HelpersForTest, AsFewHelpersAsEndTheItemsInAsManyRounds) {
  const struct {
    std::string what;
    std::size_t count;
    std::size_t threads;
    std::size_t helpers;
  } cases[] = {
      {"11 items on 8 threads: two rounds, which 6 threads manage", 11, 8, 5},
      {"17 items on 8 threads: three rounds, which 6 threads manage", 17, 8, 5},
      {"8 items on 4 threads: two rounds on all four", 8, 4, 3},
      {"as many items as threads: one round", 8, 8, 7},
      {"fewer items than threads: one a thread", 3, 8, 2},
      {"one item: the caller's", 1, 8, 0},
      {"no workers", 10, 1, 0},
      {"no items", 0, 4, 0},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(HelpersFor(test.count, test.threads), test.helpers) << test.what;
  }
}

// Which of `asks` ForEachs of `count` items the planning offers helpers.
std::vector<std::size_t> OfferedOf(HelperPlanning& planning, HelpWanted help, std::size_t count,
                                   nanoseconds item_time, std::size_t asks) {
  std::vector<std::size_t> offered;
  for (std::size_t ask = 0; ask < asks; ++ask) {
    offered.push_back(planning.HelpersToOffer(help, count, 8, item_time));
  }
  return offered;
}

// Help offered at a ForEach's start, on a pool of 8 threads.
TEST(HelperPlanningTest, AForEachIsOfferedHelpWhereWantedAndNowAndThenAsksAgain) {
  const std::vector<std::size_t> every_time(40, 5);
  const std::vector<std::size_t> never(40, 0);
  // Refused at the measured costs, while the assumed ones would pay.
  std::vector<std::size_t> one_in_sixteen(40, 0);
  one_in_sixteen[0] = one_in_sixteen[16] = one_in_sixteen[32] = 2;
  const struct {
    std::string what;
    HelpWanted help;
    std::size_t count;
    nanoseconds item_time;
    std::vector<std::size_t> offered;
  } cases[] = {
      {"all that finds work, however short", HelpWanted::kAllThatFindsWork, 11, nanoseconds(1),
       every_time},
      {"where it pays, long items", HelpWanted::kWhereItPays, 11, microseconds(60), every_time},
      {"where it pays, short items, at any cost", HelpWanted::kWhereItPays, 11, nanoseconds(100),
       never},
      {"where it pays only at the assumed cost: asked again one in sixteen",
       HelpWanted::kWhereItPays, 3, microseconds(60), one_in_sixteen},
  };
  for (const auto& test : cases) {
    HelperPlanning planning(GivenCosts{test.item_time, kSlowWake});
    EXPECT_EQ(OfferedOf(planning, test.help, test.count, test.item_time, 40), test.offered)
        << test.what;
  }
}

// Whether queued help wakes one more sleeping worker: no asking again here.
TEST(HelperPlanningTest, QueuedHelpWantsAThreadWhileItsItemsDo) {
  const struct {
    std::string what;
    HelpWanted help;
    HelpOutlook outlook;
    bool wanted;
    bool spent;
  } cases[] = {
      {"all that finds work: an item left",
       HelpWanted::kAllThatFindsWork,
       {11, 1, 3, microseconds(60)},
       true,
       false},
      {"all that finds work: every item taken",
       HelpWanted::kAllThatFindsWork,
       {11, 0, 3, microseconds(60)},
       false,
       true},
      {"where it pays: enough left",
       HelpWanted::kWhereItPays,
       {11, 11, 1, microseconds(60)},
       true,
       false},
      {"where it pays: not enough left",
       HelpWanted::kWhereItPays,
       {3, 3, 1, microseconds(60)},
       false,
       false},
      {"where it pays: every item taken",
       HelpWanted::kWhereItPays,
       {11, 0, 1, microseconds(60)},
       false,
       true},
  };
  for (const auto& test : cases) {
    const HelperPlanning planning(GivenCosts{test.outlook.item_time, kSlowWake});
    for (int ask = 0; ask < 20; ++ask) {
      EXPECT_EQ(planning.WantsAThread(test.help, test.outlook), test.wanted) << test.what;
    }
    EXPECT_EQ(HelperPlanning::Spent(test.outlook), test.spent) << test.what;
  }
}

// Without costs given, the planning goes by what it was told.
TEST(HelperPlanningTest, ItPlansWithTheCostsItMeasured) {
  HelperPlanning planning;
  EXPECT_EQ(planning.ItemTime(7), nanoseconds(0));
  planning.NoteItemTime(7, microseconds(60));
  EXPECT_EQ(planning.ItemTime(7), microseconds(60));
  const HelpOutlook second_helper{11, 9, 2, microseconds(60)};
  EXPECT_TRUE(planning.WantsAThread(HelpWanted::kWhereItPays, second_helper))
      << "the assumed quick wake-up";
  planning.NoteWakeLatency(kSlowWake.latency);
  planning.NoteWakerCall(kSlowWake.cost / 2);
  EXPECT_FALSE(planning.WantsAThread(HelpWanted::kWhereItPays, second_helper))
      << "a slow wake-up measured";

  const HelperPlanning given(GivenCosts{microseconds(5), kSlowWake});
  EXPECT_EQ(given.ItemTime(7), microseconds(5));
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
  std::size_t first_untimed = 0;
  for (std::size_t kind = 100; kind < 100'000 && first_untimed == 0; ++kind) {
    log.Record(kind, microseconds(1));
    first_untimed = log.At(kind) == nanoseconds(0) ? kind : 0;
  }
  ASSERT_NE(first_untimed, 0U) << "the table has room for a few kinds only";
  for (std::size_t kind = 100; kind < first_untimed; ++kind) {
    EXPECT_EQ(log.At(kind), microseconds(1)) << kind;
  }
  for (std::size_t kind = first_untimed; kind < first_untimed + 100; ++kind) {
    log.Record(kind, microseconds(1));
    EXPECT_EQ(log.At(kind), nanoseconds(0)) << kind;
  }
  EXPECT_EQ(log.At(7), microseconds(70));
  EXPECT_EQ(log.At(0), microseconds(3));
}

// Kinds that are neighbours as numbers, or whose entries would start at one
// place of the table, each read only what was recorded of them.
TEST(ItemTimeLogTest, NeighbouringKindsAreKeptApart) {
  const std::size_t kinds[] = {
      0,
      1,
      2,
      ItemTimeLog::kKinds,
      ItemTimeLog::kKinds + 1,
      std::numeric_limits<std::size_t>::max(),
  };
  ItemTimeLog log;
  std::int64_t micros = 1;
  for (const std::size_t kind : kinds) {
    EXPECT_EQ(log.At(kind), nanoseconds(0)) << kind << ": before its first record";
    log.Record(kind, microseconds(micros));
    micros *= 3;
  }
  micros = 1;
  for (const std::size_t kind : kinds) {
    EXPECT_EQ(log.At(kind), microseconds(micros)) << kind;
    micros *= 3;
  }
}

}  // namespace
}  // namespace captrix
