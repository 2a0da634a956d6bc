// The F1 key and the context-help mode as a model: what each sequence of
// keys, menu picks and commands opens, and which commands still run.
#include "shell/help/context_help.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/case_name.h"

namespace captrix {
namespace {

// A sequence and what it must give. Steps:
//   "F1", "Shift+F1"  the key goes down      "up"      it comes up
//   "F1 in N"         the key goes down in a window whose own topic is N
//   "menu N"          F1 on a menu's highlighted command N (0: none)
//   "lost"            the release may not reach the program
//   "Escape"          Escape pressed         "command N"  command N chosen
//   "no help"         help cannot open from now on: it shows a message box,
//                     a modal window, which loses a release that comes
//                     while it is up
// A key step may end in "@T": its key event's time stamp T (none: not
// known). The key held down repeats as "up@T" and "F1@T" at one time T.
// The log: "index", "topic N", "box", "ran N", "mode on", "mode off".
struct F1Case {
  std::string name;
  std::vector<std::string> steps;
  std::vector<std::string> log;
  // What comes while the first box is up, as keys held down go on
  // repeating: the steps run inside it.
  std::vector<std::string> while_the_box_is_up = {};
};

void PrintTo(const F1Case& c, std::ostream* out) {
  *out << c.name;
}

class F1Sequence {
 public:
  F1Sequence()
      : help_({[this] { Opened("index"); },
               [this](unsigned id) { Opened("topic " + std::to_string(id)); },
               [this](bool on) { log_.push_back(on ? "mode on" : "mode off"); }}) {}

  explicit F1Sequence(std::vector<std::string> while_the_box_is_up) : F1Sequence() {
    while_the_box_is_up_ = std::move(while_the_box_is_up);
  }

  void Run(const std::string& timed_step) {
    const std::size_t at = timed_step.find('@');
    const std::string step = timed_step.substr(0, at);
    const unsigned long time = at == std::string::npos ? 0 : std::stoul(timed_step.substr(at + 1));
    if (step == "F1" || step == "Shift+F1") {
      if (help_.NewF1Press(time)) {
        help_.F1Pressed(step == "Shift+F1");
      }
    } else if (step.starts_with("F1 in ")) {
      if (help_.NewF1Press(time)) {
        help_.F1Pressed(false, static_cast<unsigned>(std::stoul(step.substr(6))));
      }
    } else if (step == "up") {
      help_.F1Released(time);
    } else if (step == "lost") {
      help_.F1ReleaseMayBeLost();
    } else if (step == "Escape") {
      help_.EscapePressed();
    } else if (step == "no help") {
      help_missing_ = true;
    } else if (step.starts_with("menu ")) {
      if (help_.NewF1Press(time)) {
        help_.F1PressedInMenu(std::stoi(step.substr(5)));
      }
    } else if (step.starts_with("command ")) {
      const int id = std::stoi(step.substr(8));
      if (!help_.CommandChosen(id)) {
        log_.push_back("ran " + std::to_string(id));
      }
    } else {
      ADD_FAILURE() << "no such step: " << step;
    }
  }

  const std::vector<std::string>& Log() const { return log_; }
  const ContextHelp& Help() const { return help_; }

 private:
  void Opened(const std::string& what) {
    if (!help_missing_) {
      log_.push_back(what);
      return;
    }
    // "Help is not installed.": the box blocks the window the key went to.
    log_.push_back("box");
    help_.F1ReleaseMayBeLost();
    for (const std::string& step : std::exchange(while_the_box_is_up_, {})) {
      Run(step);
    }
  }

  ContextHelp help_;
  std::vector<std::string> log_;
  std::vector<std::string> while_the_box_is_up_;
  bool help_missing_ = false;
};

class F1Test : public ::testing::TestWithParam<F1Case> {};

TEST_P(F1Test, OpensHelpOnlyWhileHeldOrOnceInTheMode) {
  const F1Case& c = GetParam();
  F1Sequence sequence(c.while_the_box_is_up);
  for (const std::string& step : c.steps) {
    sequence.Run(step);
  }
  EXPECT_EQ(sequence.Log(), c.log);
  EXPECT_FALSE(sequence.Help().InMode()) << "nothing is left pending";
}

INSTANTIATE_TEST_SUITE_P(
    States, F1Test,
    ::testing::Values(F1Case{"Tapped", {"F1", "up", "command 1101"}, {"index", "ran 1101"}},
                      // A window with a topic of its own opens it in place of the index.
                      F1Case{"TappedInAWindowWithItsOwnTopic",
                             {"F1 in 9902", "up", "command 1101"},
                             {"topic 9902", "ran 1101"}},
                      F1Case{"HeldInAWindowWithItsOwnTopic",
                             {"F1 in 9902", "command 1102", "up", "command 1102"},
                             {"topic 9902", "topic 1102", "ran 1102"}},
                      F1Case{"Held",
                             {"F1", "command 1101", "command 1102", "up", "command 1101"},
                             {"index", "topic 1101", "topic 1102", "ran 1101"}},
                      // The release goes to the window the box blocks, which drops it.
                      F1Case{"TappedWhileHelpCannotOpen",
                             {"no help", "F1", "command 1101", "command 1409"},
                             {"box", "ran 1101", "ran 1409"}},
                      F1Case{"HeldWhileHelpCannotOpen",
                             {"no help", "F1", "up", "command 1101"},
                             {"box", "ran 1101"}},
                      F1Case{"ACommandTurnedIntoHelpThatCannotOpen",
                             {"no help", "F1", "command 1101", "Shift+F1", "up", "command 1101",
                              "command 1101"},
                             {"box", "ran 1101", "mode on", "mode off", "box", "ran 1101"}},
                      F1Case{"ShiftF1Once",
                             {"Shift+F1", "up", "command 1102", "command 1102"},
                             {"mode on", "mode off", "topic 1102", "ran 1102"}},
                      F1Case{"F1InTheModeOpensTheIndexAndKeepsTheMode",
                             {"Shift+F1", "up", "F1", "up", "command 1102", "command 1102"},
                             {"mode on", "index", "mode off", "topic 1102", "ran 1102"}},
                      F1Case{"EscapeLeavesTheMode",
                             {"Shift+F1", "up", "Escape", "command 1102"},
                             {"mode on", "mode off", "ran 1102"}},
                      F1Case{"OnAHighlightedMenuItem",
                             {"menu 1102", "up", "command 1101"},
                             {"topic 1102", "ran 1101"}},
                      F1Case{"OnAHighlightedMenuItemTheReleaseLost",
                             {"menu 1102", "lost", "command 1101"},
                             {"topic 1102", "ran 1101"}},
                      F1Case{"InAMenuWithNoCommandHighlighted",
                             {"menu 0", "up", "command 1101"},
                             {"index", "ran 1101"}},
                      F1Case{"OnAMenuItemInTheModeWhichEnds",
                             {"Shift+F1", "up", "menu 1102", "up", "command 1101"},
                             {"mode on", "mode off", "topic 1102", "ran 1101"}},
                      F1Case{"OnAMenuItemWhileHelpCannotOpen",
                             {"no help", "menu 1102", "command 1101"},
                             {"box", "ran 1101"}},
                      // Another program took the keyboard while F1 was down.
                      F1Case{"HeldAsTheProgramLosesTheKeyboard",
                             {"F1", "lost", "command 1101"},
                             {"index", "ran 1101"}},
                      // Held, its repeats seen by the program as releases and
                      // presses: one index, and commands are help until it is up.
                      F1Case{"HeldItsRepeatsSeenAsPresses",
                             {"F1@100", "up@600", "F1@600", "up@640", "F1@640", "command 1101",
                              "up@700", "command 1101"},
                             {"index", "topic 1101", "ran 1101"}},
                      // Help cannot open: one box however long the key is held,
                      // its repeats coming while the box is up and after it.
                      F1Case{"HeldWhileHelpCannotOpenOneBox",
                             {"no help", "F1@100", "up@680", "F1@680", "up@720", "F1@720", "up@800",
                              "command 1101"},
                             {"box", "ran 1101"},
                             {"up@600", "F1@600", "up@640", "F1@640", "F1@660"}},
                      // A new press after the key came up asks again.
                      F1Case{"PressedAgainAfterItCameUp",
                             {"no help", "F1@100", "up@200", "F1@300", "up@400"},
                             {"box", "box"}},
                      // Held over an open menu: its repeats close nothing and
                      // open nothing, the item picked shows its topic and
                      // does not run.
                      F1Case{"HeldOverAnOpenMenu",
                             {"F1@100", "up@700", "menu 0@700", "up@740", "menu 1102@740",
                              "command 1102", "up@800", "command 1101"},
                             {"index", "topic 1102", "ran 1101"}}),
    testing::CaseNameField());

}  // namespace
}  // namespace captrix
