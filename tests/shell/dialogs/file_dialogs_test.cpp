/*
 * Tests FileData's handling of filter texts, extensions and remembered folders, the lookup of a
 * document's family by extension, and the file dialog runners. The runners are driven through the
 * fixture's ScriptedFileDialogs, which hands out the queued answers and records each request it
 * was given. When no answer is queued, a runner reports a cancel and leaves the caller's data as
 * it was.
 */
#include "shell/dialogs/file_dialogs.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "shell/dialogs/file_families.h"
#include "tests/shell/support/scripted_file_dialogs.h"

namespace captrix {
namespace {

// Filter text alternates description and pattern. Both 0 and 1 pick the first filter. Index 2
// picks "*.*", which yields "."; of "*.tga;*.bmp" only the first pattern counts.
TEST(FileDataTest, FilterExtensions) {
  FileData data("Region Files (*.rgn)|*.rgn|All Files (*.*)|*.*|", "rgn");
  EXPECT_EQ(data.GetFilterExtension(), ".rgn") << "index 0 is the first filter";
  data.filter_index = 2;
  EXPECT_EQ(data.GetFilterExtension(), ".");
  FileData images("Targa (*.tga)|*.tga;*.bmp|", "tga");
  EXPECT_EQ(images.GetFilterExtension(), ".tga");
}

// Which document a file opens as goes by its extension alone, in any
// case.
TEST(FileDataTest, DocumentsOpenByTheirFamilysExtension) {
  // Only the last extension of the file name counts, so a dot in a folder name is ignored. A name
  // that is only ".rgn" has no extension.
  const struct {
    const char* path;
    std::optional<FileFamily> family;
  } cases[] = {
      {"/titles/a.rgn", FileFamily::kRegions},
      {"/titles/A.RGN", FileFamily::kRegions},
      {"c:\\titles\\styles.Efc", FileFamily::kCollections},
      {"work.cpx", FileFamily::kSessions},
      {"/titles/a.rgn.txt", std::nullopt},
      {"/titles/notes.txt", std::nullopt},
      {"/titles/rgn", std::nullopt},
      {"/titles.rgn/a", std::nullopt},
      {"/titles/a.rgnx", std::nullopt},
      {"/titles/.rgn", std::nullopt},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(DocumentFamilyOf(test.path), test.family) << test.path;
  }
}

// The folder is everything before the last '/' or '\'. For "/a.rgn" the root "/" is kept rather
// than an empty string.
TEST(FileDataTest, TheFolderKeepsItsCase) {
  FileData data("", "");
  data.RememberFolder("/home/User/Titles/a.rgn");
  EXPECT_EQ(data.folder, "/home/User/Titles");
  data.RememberFolder("c:\\a.rgn");
  EXPECT_EQ(data.folder, "c:");
  data.RememberFolder("/a.rgn");
  EXPECT_EQ(data.folder, "/");
}

// The dot in "my.titles" belongs to the folder, so "title" gains ".rgn". A second call finds that
// extension and adds nothing.
TEST(FileDataTest, DefaultExtensionLooksAtTheNameOnly) {
  FileData data("Region Files (*.rgn)|*.rgn|All Files (*.*)|*.*|", "rgn");
  data.file_name = "/home/my.titles/title";
  data.AddDefaultExtension();
  EXPECT_EQ(data.file_name, "/home/my.titles/title.rgn");
  data.AddDefaultExtension();
  EXPECT_EQ(data.file_name, "/home/my.titles/title.rgn");
  data.filter_index = 2;
  data.file_name = "/home/title";
  data.AddDefaultExtension();
  EXPECT_EQ(data.file_name, "/home/title") << "All Files appends nothing";
}

// Patterns separated by ';' become space-separated in the Qt filter, and "*.*" becomes "*".
TEST(FileDataTest, FilterTextBecomesQtFilters) {
  const auto filters = ParseFilterText(
      "Targa (*.tga)|*.tga|Windows Bitmap (*.bmp)|*.bmp;*.dib|All Files (*.*)|*.*|");
  ASSERT_EQ(filters.size(), 3u);
  EXPECT_EQ(QtNameFilter(filters[0]), "Targa (*.tga)");
  EXPECT_EQ(QtNameFilter(filters[1]), "Windows Bitmap (*.bmp *.dib)");
  EXPECT_EQ(QtNameFilter(filters[2]), "All Files (*)");
}

// The 300-character first field is cut to 259 characters, while the short second field is kept
// whole.
TEST(FileDataTest, PairsAreCutAtTheirFieldSize) {
  const FilePair pair = MakeFilePair(std::string(300, 'a'), "text");
  EXPECT_EQ(pair.first.size(), 259u);
  EXPECT_EQ(pair.second, "text");
}

// Each test gets fresh scripted dialogs and region data with two filters.
class FileDialogsTest : public ::testing::Test {
 protected:
  testing::ScriptedFileDialogs dialogs;
  FileData regions{"Region Files (*.rgn)|*.rgn|All Files (*.*)|*.*|", "rgn"};
};

// The answer's filter index 1 is copied into regions, and its ".rgn" is appended to "title". The
// request proposed the last name without its extension.
TEST_F(FileDialogsTest, SavingTitleWithTheRegionFilterGivesTitleRgn) {
  regions.file_name = "/old/last.rgn";
  regions.folder = "/old";
  dialogs.answers.push_back(FileDialogAnswer{{"/home/User/Titles/title"}, 1});
  ASSERT_TRUE(RunFileSaveDialog(regions, nullptr, "Save Region"));
  EXPECT_EQ(regions.file_name, "/home/User/Titles/title.rgn");
  EXPECT_EQ(regions.folder, "/home/User/Titles");
  EXPECT_EQ(regions.filter_index, 1);
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_EQ(dialogs.requests[0].proposed_name, "/old/last") << "proposed without extension";
  EXPECT_EQ(dialogs.requests[0].folder, "/old");
  EXPECT_EQ(dialogs.requests[0].filter_index, 1);
}

// With no answer queued, the open runner returns false and the folder and filter stay as set.
TEST_F(FileDialogsTest, CancelLeavesFolderAndFilter) {
  regions.folder = "/keep";
  regions.filter_index = 2;
  EXPECT_FALSE(RunFileOpenDialog(regions, nullptr, "Open Region"));
  EXPECT_EQ(regions.folder, "/keep");
  EXPECT_EQ(regions.filter_index, 2);
}

// A single chosen file keeps its path exactly, with no extension added.
TEST_F(FileDialogsTest, MultiOpenWithOneFileKeepsItsPath) {
  dialogs.answers.push_back(FileDialogAnswer{{"/srv/Titles/noext"}, 1});
  std::vector<std::string> files;
  ASSERT_TRUE(RunMultiFileOpenDialog(regions, nullptr, "Open Region", files));
  EXPECT_EQ(files, std::vector<std::string>{"/srv/Titles/noext"});
  EXPECT_EQ(regions.folder, "/srv/Titles");
  EXPECT_EQ(dialogs.requests[0].mode, FileDialogRequest::Mode::kOpenMultiple);
}

// With several files, only those without an extension gain ".rgn". "c.RGN" already has one, so it
// keeps its case.
TEST_F(FileDialogsTest, MultiOpenWithSeveralFilesAddsTheFilterExtension) {
  dialogs.answers.push_back(FileDialogAnswer{{"/srv/t/a.rgn", "/srv/t/b", "/srv/t/c.RGN"}, 1});
  std::vector<std::string> files;
  ASSERT_TRUE(RunMultiFileOpenDialog(regions, nullptr, "Open Region", files));
  EXPECT_EQ(files, (std::vector<std::string>{"/srv/t/a.rgn", "/srv/t/b.rgn", "/srv/t/c.RGN"}));
}

// A cancelled multi-open leaves the caller's list untouched.
TEST_F(FileDialogsTest, MultiOpenCancelLeavesTheList) {
  std::vector<std::string> files = {"untouched"};
  EXPECT_FALSE(RunMultiFileOpenDialog(regions, nullptr, "Open Region", files));
  EXPECT_EQ(files, std::vector<std::string>{"untouched"});
}

// Each family has one shared FileFamilyData, so repeated lookups give the same address and
// different families give different objects.
TEST(FileFamiliesTest, FamiliesCarryTheirFiltersAndExtensions) {
  EXPECT_EQ(FileFamilyData(FileFamily::kRegions).GetFilterExtension(), ".rgn");
  EXPECT_EQ(FileFamilyData(FileFamily::kSessions).DefaultExtension(), "cpx");
  EXPECT_EQ(FileFamilyData(FileFamily::kImages).GetFilterExtension(), ".tga");
  EXPECT_EQ(FileFamilyData(FileFamily::kText).DefaultExtension(), "");
  EXPECT_EQ(&FileFamilyData(FileFamily::kImages), &FileFamilyData(FileFamily::kImages));
  EXPECT_NE(&FileFamilyData(FileFamily::kImages), &FileFamilyData(FileFamily::kBackgrounds));
}

}  // namespace
}  // namespace captrix
