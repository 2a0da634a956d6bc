/*
 * Checks that SplitPath cuts a path into root, folder, name and extension, each given as an offset
 * and a length into the same text, and that FolderOfListedNames gives the folder a listed name is
 * read from. A table of cases drives one parameterised test, which compares each expected piece
 * with the substring its offsets select. A separate test checks that an optional lead-byte
 * predicate stops a double-byte character's second byte from counting as a separator.
 */
#include "engine/support/path_parts.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace captrix {
namespace {

// One table row: name becomes the gtest case name, and the other fields are the expected
// substrings of path.
struct SplitCase {
  const char* name;
  const char* path;
  const char* root;
  const char* folder;
  const char* file;
  const char* extension;
};

// Makes gtest show a failing parameter as its path instead of as raw struct bytes.
void PrintTo(const SplitCase& c, std::ostream* out) {
  *out << c.path;
}

// substr shortens a length that runs past the end, but throws std::out_of_range for an offset past
// the end, so a wild offset fails the test.
std::string Piece(const char* path, int offset, int length) {
  return std::string(path).substr(static_cast<std::size_t>(offset),
                                  static_cast<std::size_t>(length));
}

class SplitPathTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitPathTest, SplitsIntoItsFourParts) {
  const SplitCase& c = GetParam();
  const PathParts parts = SplitPath(c.path);
  // The root starts at offset 0 in every row, including the empty path and paths that have no
  // root.
  EXPECT_EQ(parts.root, 0);
  EXPECT_EQ(Piece(c.path, parts.root, parts.root_length), c.root);
  EXPECT_EQ(Piece(c.path, parts.folder, parts.folder_length), c.folder);
  EXPECT_EQ(Piece(c.path, parts.name, parts.name_length), c.file);
  EXPECT_EQ(Piece(c.path, parts.extension, parts.extension_length), c.extension);
  // end is the whole text's length, for example 6 for "c:file".
  EXPECT_EQ(parts.end, static_cast<int>(std::string(c.path).size()));
}

INSTANTIATE_TEST_SUITE_P(
    Table, SplitPathTest,
    ::testing::Values(
        SplitCase{"Server", "\\\\server\\share\\dir\\file.ext", "\\\\server", "\\share\\dir\\",
                  "file", ".ext"},
        SplitCase{"DriveRelative", "c:file", "c:", "", "file", ""},
        SplitCase{"DriveFolder", "c:\\titles\\a.rgn", "c:", "\\titles\\", "a", ".rgn"},
        SplitCase{"OnlyDotFirst", ".rgn", "", "", ".rgn", ""},
        SplitCase{"NoDot", "/home/user/title", "", "/home/user/", "title", ""},
        SplitCase{"DottedFolder", "/home/my.titles/title", "", "/home/my.titles/", "title", ""},
        SplitCase{"LastDotWins", "/srv/a.b.rgn", "", "/srv/", "a.b", ".rgn"},
        SplitCase{"Empty", "", "", "", "", ""}),
    [](const ::testing::TestParamInfo<SplitCase>& row) { return row.param.name; });

// Bytes of the path: c, colon, backslash, a, 0x81, backslash, b, then .rgn. Byte 5 follows the
// lead byte at 4, so it belongs to that character. The last real separator is therefore at 2, and
// the name starts at 3.
TEST(SplitPathTest, ATrailByteThatLooksLikeASeparatorDoesNotSplit) {
  // 0x81 stands for a lead byte of a double-byte code page.
  const auto lead = [](unsigned char byte) { return byte == 0x81; };
  const std::string path = "c:\\a\x81\\b.rgn";
  const PathParts parts = SplitPath(path, lead);
  EXPECT_EQ(parts.name, 3);
  EXPECT_EQ(Piece(path.c_str(), parts.name, parts.name_length), "a\x81\\b");
  EXPECT_EQ(SplitPath(path).name, 6) << "without the test the trail byte splits";
}

// The folder loses its trailing separator, a file at the top level gives "/", and a bare name
// gives ".".
TEST(PathFolderTest, NamesInAFileAreTakenFromItsFolder) {
  EXPECT_EQ(FolderOfListedNames("/titles/job.txt"), "/titles");
  EXPECT_EQ(FolderOfListedNames("/job.txt"), "/");
  EXPECT_EQ(FolderOfListedNames("jobs/job.txt"), "jobs");
  EXPECT_EQ(FolderOfListedNames("job.txt"), ".");
}

}  // namespace
}  // namespace captrix
