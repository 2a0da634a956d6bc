/*
 * Checks DistinctFileName, which shows a document's path with as many trailing folders as it takes
 * to tell it apart from the other paths given. Each NameCase pairs a path and its rivals with the
 * exact text expected. An empty rival, as for a document with no file yet, or another spelling of
 * the same file, forces no folder to be shown. When the path is the tail of a rival, the whole
 * path with its leading slash is shown.
 */
#include "shell/mdi/document_names.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/case_name.h"

namespace captrix {
namespace {

// `name` labels the instantiated case and `shown` is the exact text DistinctFileName must return.
struct NameCase {
  const char* name;
  const char* path;
  std::vector<std::string> others;
  const char* shown;
};

// Printing only the path keeps a failure message short while naming the case that failed.
void PrintTo(const NameCase& c, std::ostream* out) {
  *out << c.path;
}

class DistinctFileNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(DistinctFileNameTest, ShowsAsMuchOfTheFolderAsTellsTheFilesApart) {
  const NameCase& c = GetParam();
  EXPECT_EQ(DistinctFileName(c.path, c.others), c.shown);
}

// The paths lie where no file is: they are told apart by their names.
INSTANTIATE_TEST_SUITE_P(
    Names, DistinctFileNameTest,
    ::testing::Values(
        NameCase{"Alone", "/nowhere/news/a.rgn", {}, "a.rgn"},
        NameCase{
            "OthersOfOtherNames", "/nowhere/news/a.rgn", {"/nowhere/sport/b.rgn", ""}, "a.rgn"},
        NameCase{"AnotherFolder", "/nowhere/news/a.rgn", {"/nowhere/sport/a.rgn"}, "news/a.rgn"},
        NameCase{"FoldersOfOneName",
                 "/nowhere/early/news/a.rgn",
                 {"/nowhere/late/news/a.rgn"},
                 "early/news/a.rgn"},
        NameCase{"TheFurthestOfSeveral",
                 "/nowhere/early/news/a.rgn",
                 {"/nowhere/late/news/a.rgn", "/nowhere/early/sport/a.rgn", "/nowhere/a.rgn"},
                 "early/news/a.rgn"},
        NameCase{"AFolderInsideTheOther",
                 "/nowhere/a.rgn",
                 {"/elsewhere/nowhere/a.rgn"},
                 "/nowhere/a.rgn"},
        NameCase{"TheOtherInsideIt",
                 "/elsewhere/nowhere/a.rgn",
                 {"/nowhere/a.rgn"},
                 "elsewhere/nowhere/a.rgn"},
        NameCase{"TheSameFileSpeltAnotherWay",
                 "/nowhere/news/a.rgn",
                 {"/nowhere/sport/../news/a.rgn"},
                 "a.rgn"},
        NameCase{"NamesNotYetGiven", "Region1", {"", "Region2"}, "Region1"}),
    testing::CaseNameField());
;

}  // namespace
}  // namespace captrix
