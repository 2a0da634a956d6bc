/*
 * Checks the recent-files list kept in an ini profile inside a temporary folder. A choice moves to
 * the top, a repeated choice replaces its old entry, and the list is capped at the given length.
 * The list survives in the profile when the object is destroyed and a new one is opened on the
 * same path. Choosing the file already on top writes nothing, and every spelling of one file's
 * path collapses to its canonical form.
 */
#include "shell/settings/recent_files.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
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
    // With a cap of 3, choosing a.rgn again moves it up instead of adding a copy, and d.rgn then
    // pushes b.rgn off the end. Menu ids count up from kFirstMenuId, so kFirstMenuId + 3 is past
    // the last of three entries and gives nullopt.
    TRecentFiles recent(profile, 3);
    for (const char* path : {"a.rgn", "b.rgn", "c.rgn", "a.rgn", "d.rgn"}) {
      recent.SaveMenuChoice(path);
    }
    EXPECT_EQ(recent.Files(), (Files{"d.rgn", "a.rgn", "c.rgn"}));
    EXPECT_EQ(recent.FileOfMenuId(TRecentFiles::kFirstMenuId + 1), "a.rgn");
    EXPECT_EQ(recent.FileOfMenuId(TRecentFiles::kFirstMenuId + 3), std::nullopt);
  }
  // The first object is gone at this point, so this reads back only what reached the profile: the
  // same three files in the same order.
  EXPECT_EQ(TRecentFiles(profile, 3).Files(), (Files{"d.rgn", "a.rgn", "c.rgn"}));
}

TEST(RecentFilesTest, TheTopFileChosenAgainLeavesTheProfileAlone) {
  const QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString profile = folder.filePath(QString::fromLatin1(kIniFileName));
  TRecentFiles recent(profile);
  recent.SaveMenuChoice("title.rgn");
  // Deleting the profile shows whether the repeated top choice writes: it must not create the file
  // again. The next, different choice does write, and it stores the whole list.
  ASSERT_TRUE(QFile::remove(profile));
  recent.SaveMenuChoice("title.rgn");
  EXPECT_FALSE(QFile::exists(profile));
  recent.SaveMenuChoice("other.rgn");
  EXPECT_EQ(TRecentFiles(profile).Files(), (Files{"other.rgn", "title.rgn"}));
}

// However a file was named when it was opened, it has one entry, under
// its canonical path.
TEST(RecentFilesTest, EveryNameOfAFileGivesItsOneCanonicalEntry) {
  const QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // The folder is made canonical first because it may itself sit behind a symbolic link; otherwise
  // `canonical` would not match what the list stores.
  const std::filesystem::path root = std::filesystem::canonical(folder.path().toStdString());
  std::filesystem::create_directories(root / "titles");
  std::filesystem::create_directories(root / "batch");
  std::filesystem::create_directory_symlink(root / "titles", root / "link");
  QFile file(QString::fromStdString((root / "titles" / "x.rgn").string()));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const std::string canonical = (root / "titles" / "x.rgn").string();
  const std::string names[] = {
      canonical,
      (root / "batch" / ".." / "titles" / "x.rgn").string(),
      (root / "titles" / "." / "x.rgn").string(),
      root.string() + "//titles/x.rgn",
      (root / "link" / "x.rgn").string(),
  };
  const QString profile = folder.filePath(QString::fromLatin1(kIniFileName));
  TRecentFiles recent(profile);
  for (const std::string& name : names) {
    // other.rgn goes on top before each name, so each name has to move the one existing x.rgn
    // entry back up rather than add a second entry.
    recent.SaveMenuChoice((root / "other.rgn").string());
    recent.SaveMenuChoice(name);
    EXPECT_EQ(recent.Files(), (Files{canonical, (root / "other.rgn").string()})) << name;
  }
  EXPECT_EQ(TRecentFiles(profile).Files(), recent.Files());
}

}  // namespace
}  // namespace captrix
