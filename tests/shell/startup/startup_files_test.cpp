/*
 * Checks the startup helpers: how command-line names become the list of files to open, how the
 * program folder and files beside it or in the data folder are found, what problem is named for a
 * name that cannot open, and which names count as absolute. The command-line cases run as one
 * parameterised table, each row named for gtest's output.
 */
#include "shell/startup/startup_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <utility>

#include "tests/support/scratch_folder.h"

namespace captrix {
namespace {

struct StartupCase {
  const char* name;
  std::vector<std::string> args;
  std::vector<std::string> expected;
};

// Prints a row as its name, so a failing case shows which row it is.
void PrintTo(const StartupCase& c, std::ostream* out) {
  *out << c.name;
}

class StartupFilesTest : public ::testing::TestWithParam<StartupCase> {};

TEST_P(StartupFilesTest, CollectsTheCommandLine) {
  // The current folder is passed in, so each expected path is fixed whatever folder the test runs
  // in.
  EXPECT_EQ(CollectStartupFiles(GetParam().args, "/home/user"), GetParam().expected);
}

// Each row is a case, and the last argument names each instance after its row's name. A lone
// "@name" is a batch file, made absolute but not checked, while beside other names it is kept as a
// plain name.
INSTANTIATE_TEST_SUITE_P(
    Table, StartupFilesTest,
    ::testing::Values(
        StartupCase{"RelativeBatchJoinsTheCurrentFolder", {"@jobs.txt"}, {"@/home/user/jobs.txt"}},
        StartupCase{"BatchIsNotTestedForExistence", {"@missing.txt"}, {"@/home/user/missing.txt"}},
        StartupCase{"DriveBatchIsAbsolute", {"@C:\\jobs.txt"}, {"@C:\\jobs.txt"}},
        StartupCase{"ServerBatchIsAbsolute", {"@\\\\srv\\jobs.txt"}, {"@\\\\srv\\jobs.txt"}},
        StartupCase{"RootedBatchIsAbsolute", {"@/srv/jobs.txt"}, {"@/srv/jobs.txt"}},
        StartupCase{"BatchAmongOthersIsAPlainName",
                    {"@jobs.txt", "other.rgn"},
                    {"/home/user/@jobs.txt", "/home/user/other.rgn"}},
        // A missing name is kept: opening it reports it.
        StartupCase{"RelativeNamesJoinedInOrder",
                    {"b.efc", "missing.rgn", "a.rgn"},
                    {"/home/user/b.efc", "/home/user/missing.rgn", "/home/user/a.rgn"}},
        StartupCase{"AbsoluteNamesStayAsTheyAre", {"/srv/titles/c.rgn"}, {"/srv/titles/c.rgn"}},
        // One file, however spelt, is one entry, by its canonical path:
        // it is opened, or reported, once.
        StartupCase{"OneFileNamedThreeWaysIsOneEntry",
                    {"missing.rgn", "./missing.rgn", "/home/user/x/../missing.rgn"},
                    {"/home/user/missing.rgn"}},
        StartupCase{"DotStepsAreDropped",
                    {"sub/../a.rgn", "./b.efc", "c//d.rgn"},
                    {"/home/user/a.rgn", "/home/user/b.efc", "/home/user/c/d.rgn"}},
        // Names of other kinds are kept too: opening them says why not.
        StartupCase{"TextAndMissingNamesAreKept",
                    {"notes.txt", "missing.rgn"},
                    {"/home/user/notes.txt", "/home/user/missing.rgn"}},
        StartupCase{"NothingGivenNothingCollected", {}, {}}),
    [](const ::testing::TestParamInfo<StartupCase>& row) { return row.param.name; });

TEST(StartupFilesTest, ProgramDirectoryCutsTheFileName) {
  EXPECT_EQ(ProgramDirectoryFromModulePath("C:\\Tools\\prog.exe"), "C:\\Tools");
  // A file in the drive's root leaves the drive alone, with no separator after it.
  EXPECT_EQ(ProgramDirectoryFromModulePath("C:\\prog.exe"), "C:");
  EXPECT_EQ(ProgramDirectoryFromModulePath("/usr/lib/captrix/captrix"), "/usr/lib/captrix");
}

// The help lies beside the program in the build tree and in the data
// folder when installed; beside it is where it is looked for first.
TEST(StartupFilesTest, ProgramFilesAreFoundBesideTheProgramOrInTheDataFolder) {
  struct Case {
    std::string folder;
    std::set<std::string> existing;
    std::string expected;
  };
  // The program folder joined with the data folder and the file name, left unreduced.
  const std::string installed = "/usr/bin/../share/captrix/Captrix.hlp";
  const Case cases[] = {
      {"/build/app", {"/build/app/Captrix.hlp"}, "/build/app/Captrix.hlp"},
      {"/usr/bin", {installed}, installed},
      {"/usr/bin", {"/usr/bin/Captrix.hlp", installed}, "/usr/bin/Captrix.hlp"},
      {"/usr/bin", {}, "/usr/bin/Captrix.hlp"},
  };
  // Each case gives a fake existence test; the last finds nothing and falls back to the path
  // beside the program.
  for (const Case& c : cases) {
    const auto exists = [&c](const std::string& name) { return c.existing.contains(name); };
    EXPECT_EQ(ProgramFilePath(c.folder, "../share/captrix", "Captrix.hlp", exists), c.expected);
  }
  EXPECT_EQ(InstalledDataFolder(), "../share/captrix");
}

// What the start says of a name it cannot open.
TEST(StartupFilesTest, AProblemIsNamedForEachKindOfNameThatCannotOpen) {
  const testing::ScratchFolder scratch("captrix-startup-problems");
  const std::filesystem::path& folder = scratch.Path();
  std::filesystem::create_directory(folder / "folder.rgn");
  std::ofstream(folder / "title.rgn") << "x";
  // A named pipe, which exists but is not a regular file.
  ASSERT_EQ(::mkfifo((folder / "pipe.rgn").c_str(), 0600), 0);
  // A link to itself, so following it never ends.
  std::filesystem::create_symlink("loop.rgn", folder / "loop.rgn");
  // 296 letters plus ".rgn" make a 300-character name.
  const std::string long_name = std::string(296, 'n') + ".rgn";
  // A path through a regular file counts as missing, and a file that opens gives an empty problem.
  const std::pair<std::string, std::string> cases[] = {
      {"missing.rgn", "There is no such file."},
      {"title.rgn/x.rgn", "There is no such file."},
      {"folder.rgn", "It is a folder, not a file."},
      {"pipe.rgn", "It is not a regular file."},
      {"title.rgn", ""},
      {long_name, "Its name is too long."},
      {"loop.rgn", "It goes through too many levels of symbolic links."},
  };
  for (const auto& [name, problem] : cases) {
    // The name is added to a failure's message.
    EXPECT_EQ(StartupFileProblem((folder / name).string()), problem) << name;
  }
}

TEST(StartupFilesTest, AbsoluteNames) {
  EXPECT_TRUE(IsAbsoluteName("/a"));
  EXPECT_TRUE(IsAbsoluteName("\\\\srv\\a"));
  // A drive letter makes a name absolute even without a separator, while a lone leading backslash
  // does not, nor does an empty name.
  EXPECT_TRUE(IsAbsoluteName("c:a"));
  EXPECT_FALSE(IsAbsoluteName("a/b"));
  EXPECT_FALSE(IsAbsoluteName("\\a"));
  EXPECT_FALSE(IsAbsoluteName(""));
}

}  // namespace
}  // namespace captrix
