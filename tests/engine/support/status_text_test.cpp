/*
 * Checks the status line's stored text. SetStatusText replaces it, AppendStatusText adds to it and
 * ClearStatusText empties it, and each change is also sent to the recording hooks. The limit is
 * 127 characters throughout.
 */
#include "engine/support/status_text.h"

#include <gtest/gtest.h>

#include "tests/support/recording_ui_hooks.h"

namespace captrix {
namespace {

TEST(StatusTextTest, SetCutsAt127Characters) {
  testing::RecordingUiHooks ui;
  SetStatusText("%s", std::string(200, 'a'));
  EXPECT_EQ(CurrentStatusText(), std::string(127, 'a'));
  ASSERT_EQ(ui.status_texts.size(), 1u);
  EXPECT_EQ(ui.status_texts[0].size(), 127u);
}

// 116 + 10 = 126 characters stays under the limit, so both parts are kept.
TEST(StatusTextTest, AppendingKeepsBothWhileTheTotalStaysUnder127) {
  testing::RecordingUiHooks ui;
  SetStatusText("%s", std::string(116, 'a'));
  AppendStatusText("%s", std::string(10, 'b'));
  EXPECT_EQ(CurrentStatusText(), std::string(116, 'a') + std::string(10, 'b'));
}

// 120 + 11 = 131 characters goes over the limit, so the bar is first blanked with 127 spaces and
// then shows only "12345 items".
TEST(StatusTextTest, AppendingPastTheLimitShowsOnlyTheNewText) {
  testing::RecordingUiHooks ui;
  SetStatusText("%s", std::string(120, 'a'));
  AppendStatusText("%d items", 12345);
  EXPECT_EQ(CurrentStatusText(), "12345 items");
  ASSERT_GE(ui.status_texts.size(), 3u);
  EXPECT_EQ(ui.status_texts[1], std::string(127, ' ')) << "the line is blanked first";
  EXPECT_EQ(ui.status_texts.back(), "12345 items");
}

// Clearing sends 127 spaces to the bar rather than an empty text, while the stored text becomes
// empty.
TEST(StatusTextTest, ClearBlanksTheBarAndEmptiesTheText) {
  testing::RecordingUiHooks ui;
  SetStatusText("busy");
  ClearStatusText();
  EXPECT_EQ(CurrentStatusText(), "");
  EXPECT_EQ(ui.status_texts.back(), std::string(127, ' '));
}

}  // namespace
}  // namespace captrix
