// The close rule of a region frame, over every combination.
#include "editor/frame/close_decision.h"

#include <gtest/gtest.h>

#include "engine/support/messages.h"

namespace captrix {
namespace {

TEST(CloseDecisionTest, Matrix) {
  const struct {
    bool modified;
    bool save_all;
    int answer;
    CloseStep expected;
  } cases[] = {
      {false, false, mb::kIdCancel, CloseStep::kClose},
      {false, true, mb::kIdYes, CloseStep::kClose},
      {true, false, mb::kIdYes, CloseStep::kSave},
      {true, false, mb::kIdNo, CloseStep::kClose},
      {true, false, mb::kIdCancel, CloseStep::kKeepOpen},
      {true, false, 0, CloseStep::kKeepOpen},  // the box could not be shown
      {true, true, mb::kIdCancel, CloseStep::kSave},
      {true, true, mb::kIdNo, CloseStep::kSave},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecideClose(c.modified, c.save_all, c.answer), c.expected)
        << c.modified << " " << c.save_all << " " << c.answer;
  }
}

}  // namespace
}  // namespace captrix
