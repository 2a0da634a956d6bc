/*
 * Unit tests for three shell pieces that need no window: the auto-saver's timing and re-entry
 * guard, the F1 and Shift+F1 context-help state machine, and the command router's walk down a
 * chain of command targets. Each piece gets its behaviour from injected callbacks or lambdas, so
 * the tests drive it with plain numbers and ids. They record what ran in local counters and
 * vectors.
 */
#include <gtest/gtest.h>

#include <vector>

#include "resources/command_ids.h"
#include "shell/application/auto_saver.h"
#include "shell/commands/command_router.h"
#include "shell/help/context_help.h"

namespace captrix {
namespace {

TEST(AutoSaverTest, SavesOncePerPeriodWhenOn) {
  int passes = 0;
  AutoSaver saver([&passes] { ++passes; });
  // The third argument to Tick works like minutes on a clock counted in seconds: 5 gives the
  // 300-second period seen here (due at 1000 + 300 = 1300), and 1 gives the 60 seconds of the
  // re-entry test.
  saver.Start(1000);
  EXPECT_FALSE(saver.Tick(1299, true, 5));
  EXPECT_EQ(passes, 0);
  EXPECT_TRUE(saver.Tick(1300, true, 5));
  EXPECT_EQ(passes, 1);
  EXPECT_FALSE(saver.Tick(1599, true, 5)) << "the period starts again at the pass";
  EXPECT_TRUE(saver.Tick(1600, true, 5));
  EXPECT_EQ(passes, 2);
}

TEST(AutoSaverTest, NothingRunsWhenOff) {
  int passes = 0;
  AutoSaver saver([&passes] { ++passes; });
  saver.Start(0);
  // With the switch off, even a huge clock value starts no pass, whatever Start was given.
  EXPECT_FALSE(saver.Tick(1e9, false, 5));
  EXPECT_EQ(passes, 0);
}

TEST(AutoSaverTest, APassNeverStartsInsideAnother) {
  int passes = 0;
  // The pointer is filled in only after construction, because the lambda must reach the saver it
  // is passed to.
  AutoSaver* outer = nullptr;
  AutoSaver saver([&] {
    ++passes;
    // The Save As dialog of a pass idles: the timer ticks inside it.
    EXPECT_FALSE(outer->Tick(5000, true, 1));
  });
  outer = &saver;
  saver.Start(0);
  // The nested Tick at 5000 is far past the period, yet it returns false because a pass is already
  // running; only the outer pass is counted.
  EXPECT_TRUE(saver.Tick(60, true, 1));
  EXPECT_EQ(passes, 1);
}

// Records each callback ContextHelp makes: index openings are counted, topic ids and mode switches
// are kept in call order.
struct HelpLog {
  int index = 0;
  std::vector<unsigned> topics;
  std::vector<bool> modes;
};

// The lambdas capture the log by reference, so the log must outlive the returned ContextHelp.
ContextHelp MakeHelp(HelpLog& log) {
  return ContextHelp({[&log] { ++log.index; }, [&log](unsigned id) { log.topics.push_back(id); },
                      [&log](bool on) { log.modes.push_back(on); }});
}

TEST(ContextHelpTest, ShiftF1ThenACommandOpensItsTopicInsteadOfRunningIt) {
  HelpLog log;
  ContextHelp help = MakeHelp(log);
  // Passing true here enters the one-command help mode once F1 is released; passing false opens
  // the index, as the next test shows.
  help.F1Pressed(true);
  help.F1Released();
  EXPECT_TRUE(help.InMode());
  EXPECT_TRUE(help.CommandChosen(cmd::kOpenRegion));
  EXPECT_FALSE(help.InMode());
  EXPECT_EQ(log.topics, std::vector<unsigned>{cmd::kOpenRegion});
  EXPECT_FALSE(help.CommandChosen(cmd::kOpenRegion)) << "the next command runs";
  EXPECT_EQ(log.modes, (std::vector<bool>{true, false}));
}

TEST(ContextHelpTest, F1OpensTheIndexAndEscapeLeavesTheMode) {
  HelpLog log;
  ContextHelp help = MakeHelp(log);
  help.F1Pressed(false);
  EXPECT_EQ(log.index, 1);
  // Escape is consumed only while the mode is on; outside it, it returns false and is left to
  // others.
  EXPECT_FALSE(help.EscapePressed());
  help.F1Pressed(true);
  EXPECT_TRUE(help.EscapePressed());
  EXPECT_FALSE(help.InMode());
  // The mode has ended, but F1 has not been released since F1Pressed, so the held key still turns
  // the chosen command into help.
  EXPECT_TRUE(help.CommandChosen(cmd::kSettings)) << "a command chosen with F1 held";
  EXPECT_EQ(log.topics, std::vector<unsigned>{cmd::kSettings});
}

// Exposes the protected command table so tests can register handlers and state updaters directly.
class Target : public CommandTarget {
 public:
  CommandTable& Table() { return Commands(); }
};

TEST(CommandRouterTest, TheFirstTargetOfTheChainAnswers) {
  Target child;
  Target frame;
  std::vector<int> ran;
  child.Table().On(10, [&ran] { ran.push_back(1); });
  frame.Table().On(10, [&ran] { ran.push_back(2); });
  frame.Table().On(
      20, [&ran] { ran.push_back(3); }, [](CommandState& state) { state.checked = true; });
  bool greyed = false;
  frame.Table().On(
      30, [&ran] { ran.push_back(4); },
      [&greyed](CommandState& state) { state.enabled = !greyed; });
  // The chain is asked for on every call and is searched from the front, so the child's handler
  // for 10 hides the frame's.
  CommandRouter router([&] { return std::vector<const CommandTarget*>{&child, &frame}; });

  EXPECT_TRUE(router.Dispatch(10));
  EXPECT_TRUE(router.Dispatch(20));
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
  EXPECT_EQ(router.StateOf(20).checked, true);
  EXPECT_FALSE(router.StateOf(99).enabled) << "a command nobody handles is greyed";
  EXPECT_FALSE(router.Dispatch(99));
  greyed = true;
  EXPECT_FALSE(router.Dispatch(30)) << "a greyed command does not run";

  // A filter returning true consumes the command: Dispatch reports it as taken, yet no handler
  // runs.
  router.SetFilter([](int id) { return id == 10; });
  EXPECT_TRUE(router.Dispatch(10));
  EXPECT_EQ(ran, (std::vector<int>{1, 3})) << "the filter consumed it";
}

// The observer is called for handled commands and for those the filter consumes, never for greyed
// or unhandled ones. `last` carries the id because the observer gets no arguments.
TEST(CommandRouterTest, TheObserverHearsOfEveryCommandTakenAndOfNoOther) {
  Target frame;
  bool greyed = false;
  frame.Table().On(10, [] {});
  frame.Table().On(
      20, [] {}, [&greyed](CommandState& state) { state.enabled = !greyed; });
  CommandRouter router([&] { return std::vector<const CommandTarget*>{&frame}; });
  std::vector<int> told;
  int last = 0;
  router.SetDispatchObserver([&] { told.push_back(last); });
  const auto dispatch = [&](int id) {
    last = id;
    return router.Dispatch(id);
  };

  EXPECT_TRUE(dispatch(10));
  EXPECT_TRUE(dispatch(20));
  greyed = true;
  EXPECT_FALSE(dispatch(20)) << "greyed";
  EXPECT_FALSE(dispatch(99)) << "nobody handles it";
  router.SetFilter([](int id) { return id == 30; });
  EXPECT_TRUE(dispatch(30)) << "consumed by the filter";
  EXPECT_EQ(told, (std::vector<int>{10, 20, 30}));
}

}  // namespace
}  // namespace captrix
