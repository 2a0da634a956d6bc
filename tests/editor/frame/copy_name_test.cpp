// The name a region opened as a copy takes.
#include "editor/frame/copy_name.h"

#include <gtest/gtest.h>

namespace captrix {
namespace {

TEST(CopyNameTest, TheDateAndTimeGoBeforeTheExtension) {
  const LocalMinute seven_march{2024, 3, 7, 14, 5};
  const struct {
    const char* path;
    const char* expected;
  } cases[] = {
      {"title.rgn", "title_20240307_1405.rgn"},
      {"c:\\titles\\title.rgn", "c:\\titles\\title_20240307_1405.rgn"},
      {"/home/ann/title.RGN", "/home/ann/title_20240307_1405.RGN"},
      // Without an extension the whole name takes the date.
      {"/home/ann/title", "/home/ann/title_20240307_1405"},
      // A dot in a folder is not an extension.
      {"/home/ann/v1.2/title", "/home/ann/v1.2/title_20240307_1405"},
      {"/home/ann/v1.2/title.old.rgn", "/home/ann/v1.2/title.old_20240307_1405.rgn"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CopyNameFor(c.path, seven_march), c.expected) << c.path;
  }
}

TEST(CopyNameTest, FieldsArePaddedToTwoDigitsAndPathsAreKeptWhole) {
  EXPECT_EQ(CopyNameFor("a.rgn", LocalMinute{1999, 12, 31, 0, 0}), "a_19991231_0000.rgn");
  const std::string long_folder = "/" + std::string(400, 'f') + "/";
  EXPECT_EQ(CopyNameFor(long_folder + "a.rgn", LocalMinute{2026, 1, 2, 3, 4}),
            long_folder + "a_20260102_0304.rgn");
}

TEST(CopyNameTest, TheLocalTimeIsAPlausibleDate) {
  const LocalMinute now = CurrentLocalMinute();
  EXPECT_GE(now.year, 2020);
  EXPECT_GE(now.month, 1);
  EXPECT_LE(now.month, 12);
  EXPECT_GE(now.day, 1);
  EXPECT_LE(now.day, 31);
  EXPECT_LT(now.hour, 24);
  EXPECT_LT(now.minute, 60);
}

}  // namespace
}  // namespace captrix
