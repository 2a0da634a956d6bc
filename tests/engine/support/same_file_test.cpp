#include "engine/support/same_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "tests/support/case_name.h"
#include "tests/support/scratch_folder.h"

namespace captrix {
namespace {

// Names are written from the scratch folder ("@/...") or, without "@",
// from the current folder, which is the scratch folder's "titles".
struct SameFileCase {
  const char* name;
  const char* path;
  const char* other;
  bool same;
};

void PrintTo(const SameFileCase& c, std::ostream* out) {
  *out << c.path << " vs " << c.other;
}

class SameFileTest : public ::testing::TestWithParam<SameFileCase> {
 protected:
  void SetUp() override {
    const std::filesystem::path titles = folder_ / "titles";
    std::filesystem::create_directories(titles);
    std::ofstream(titles / "a.rgn") << "a";
    std::ofstream(titles / "b.rgn") << "a";  // alike, but another file
    std::filesystem::create_hard_link(titles / "a.rgn", folder_ / "hard.rgn");
    std::filesystem::create_symlink(titles / "a.rgn", folder_ / "link.rgn");
    std::filesystem::create_directory_symlink(titles, folder_ / "shows");
    // Links to files not written yet, which a write through them makes.
    std::filesystem::create_symlink(titles / "new.rgn", folder_ / "dangling.rgn");
    std::filesystem::create_symlink("dangling.rgn", folder_ / "chain.rgn");
    std::filesystem::create_symlink("later.rgn", titles / "ahead.rgn");
    std::filesystem::create_symlink("round2.rgn", folder_ / "round1.rgn");
    std::filesystem::create_symlink("round1.rgn", folder_ / "round2.rgn");
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(titles);
  }
  void TearDown() override { std::filesystem::current_path(previous_); }

  std::string Spelt(const char* path) const {
    const std::string text(path);
    return text.starts_with('@') ? folder_.Path().string() + text.substr(1) : text;
  }

  testing::ScratchFolder folder_{"captrix-same-file"};
  std::filesystem::path previous_;
};

TEST_P(SameFileTest, AnswersWhetherTwoNamesAreOneFile) {
  const SameFileCase& c = GetParam();
  EXPECT_EQ(IsSameFile(Spelt(c.path), Spelt(c.other)), c.same);
  EXPECT_EQ(IsSameFile(Spelt(c.other), Spelt(c.path)), c.same);
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, SameFileTest,
    ::testing::Values(
        SameFileCase{"OneName", "@/titles/a.rgn", "@/titles/a.rgn", true},
        SameFileCase{"ARelativeName", "a.rgn", "@/titles/a.rgn", true},
        SameFileCase{"ADotDotStep", "@/titles/../titles/a.rgn", "@/titles/a.rgn", true},
        SameFileCase{"ADotStepAndDoubleSeparator", "@/titles/.//a.rgn", "a.rgn", true},
        SameFileCase{"ASymbolicLink", "@/link.rgn", "@/titles/a.rgn", true},
        SameFileCase{"AHardLink", "@/hard.rgn", "a.rgn", true},
        SameFileCase{"ALinkedFolder", "@/shows/a.rgn", "../link.rgn", true},
        SameFileCase{"AnotherFileAlike", "@/titles/b.rgn", "@/titles/a.rgn", false},
        SameFileCase{"NotWrittenYetARelativeName", "new.rgn", "@/titles/new.rgn", true},
        SameFileCase{"NotWrittenYetADotDotStep", "@/titles/../titles/new.rgn", "new.rgn", true},
        SameFileCase{"NotWrittenYetALinkedFolder", "@/shows/new.rgn", "@/titles/new.rgn", true},
        SameFileCase{"NotWrittenYetElsewhere", "@/new.rgn", "@/titles/new.rgn", false},
        SameFileCase{"NotWrittenYetAndAFileThere", "new.rgn", "a.rgn", false},
        SameFileCase{"ADanglingLink", "@/dangling.rgn", "@/titles/new.rgn", true},
        SameFileCase{"ALinkToADanglingLink", "@/chain.rgn", "new.rgn", true},
        SameFileCase{"ADanglingLinkInALinkedFolder", "@/shows/ahead.rgn", "later.rgn", true},
        SameFileCase{"ADanglingLinkElsewhere", "@/dangling.rgn", "@/new.rgn", false},
        SameFileCase{"TwoDanglingLinksToOneFile", "@/chain.rgn", "@/dangling.rgn", true},
        SameFileCase{"LinksGoingRound", "@/round1.rgn", "@/round1.rgn", true},
        SameFileCase{"LinksGoingRoundAndAnother", "@/round1.rgn", "@/round2.rgn", false},
        SameFileCase{"NoName", "", "", false}),
    testing::CaseNameField());
;

// A file's place is one text however spelled, there or not yet written:
// what lists of files keep, one entry a file.
TEST_F(SameFileTest, APlaceIsOneTextHoweverSpelt) {
  const std::filesystem::path titles = std::filesystem::canonical(folder_ / "titles");
  for (const char* name : {"a.rgn", "new.rgn"}) {
    const std::string place = (titles / name).string();
    for (const std::string& spelt : {std::string(name), Spelt("@/titles/../titles/") + name,
                                     Spelt("@/shows/") + name, "./" + std::string(name)}) {
      EXPECT_EQ(FilePlace(spelt), place) << spelt;
    }
  }
  // A dangling link's place is the file a write through it makes.
  EXPECT_EQ(FilePlace(Spelt("@/chain.rgn")), (titles / "new.rgn").string());
  EXPECT_EQ(FilePlace(Spelt("@/shows/ahead.rgn")), (titles / "later.rgn").string());
  EXPECT_EQ(FilePlace(""), "");
}

// A picture a file names is found beside that file, wherever the program
// started: in the folder the name leads to, resolved, under its own last
// name (a link keeps its name).
TEST_F(SameFileTest, APictureIsFoundBesideTheFileThatNamesIt) {
  const std::filesystem::path titles = std::filesystem::canonical(folder_ / "titles");
  const std::filesystem::path root = std::filesystem::canonical(folder_.Path());
  const std::string region = Spelt("@/shows/show.rgn");
  EXPECT_EQ(PlaceBeside(region, "bg.png"), (titles / "bg.png").string());
  EXPECT_EQ(PlaceBeside(region, "rel/tex.png"), (titles / "rel/tex.png").string());
  EXPECT_EQ(PlaceBeside(Spelt("@/titles/batch/../a.rgn"), "../bg.png"), (root / "bg.png").string());
  EXPECT_EQ(PlaceBeside(region, "../link.rgn"), (root / "link.rgn").string());
  // From the current folder's own names, and as they are: absolute, empty,
  // or named by a file that has no name yet.
  EXPECT_EQ(PlaceBeside("a.rgn", "./bg.png"), (titles / "bg.png").string());
  EXPECT_EQ(PlaceBeside(region, "/pictures/bg.png"), "/pictures/bg.png");
  EXPECT_EQ(PlaceBeside(region, ""), "");
  EXPECT_EQ(PlaceBeside("", "bg.png"), "bg.png");
}

}  // namespace
}  // namespace captrix
