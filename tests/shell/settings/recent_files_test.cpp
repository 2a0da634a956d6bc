#include "shell/settings/recent_files.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

namespace captrix {
namespace {

using Files = std::vector<std::string>;

TEST(RecentFilesTest, ChoicesGoToTheTopAreCappedAndStored) {
  const QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString profile = folder.filePath(QString::fromLatin1(kIniFileName));
  {
    TRecentFiles recent(profile, 3);
    for (const char* path : {"a.rgn", "b.rgn", "c.rgn", "a.rgn", "d.rgn"}) {
      recent.SaveMenuChoice(path);
    }
    EXPECT_EQ(recent.Files(), (Files{"d.rgn", "a.rgn", "c.rgn"}));
    EXPECT_EQ(recent.FileOfMenuId(TRecentFiles::kFirstMenuId + 1), "a.rgn");
    EXPECT_EQ(recent.FileOfMenuId(TRecentFiles::kFirstMenuId + 3), std::nullopt);
  }
  EXPECT_EQ(TRecentFiles(profile, 3).Files(), (Files{"d.rgn", "a.rgn", "c.rgn"}));
}

TEST(RecentFilesTest, TheTopFileChosenAgainLeavesTheProfileAlone) {
  const QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString profile = folder.filePath(QString::fromLatin1(kIniFileName));
  TRecentFiles recent(profile);
  recent.SaveMenuChoice("title.rgn");
  ASSERT_TRUE(QFile::remove(profile));
  recent.SaveMenuChoice("title.rgn");
  EXPECT_FALSE(QFile::exists(profile));
  recent.SaveMenuChoice("other.rgn");
  EXPECT_EQ(TRecentFiles(profile).Files(), (Files{"other.rgn", "title.rgn"}));
}

}  // namespace
}  // namespace captrix
